// The text behind an EPS figure's glyphs: what each glyph of a run stands for, and the fonts'
// GlyphNames2Unicode that carries it past Cairo's names.
#include "platform/vector/EpsText_p.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace karvo;

namespace {

TRecordedText Shaped(std::string Text, std::vector<int> Chars) {
    TRecordedText T;
    T.Text = std::move(Text);
    for (int C : Chars)
        T.Glyphs.push_back({1, 0, 0, C});
    return T;
}

// A cluster's characters go to its glyphs one by one, left to right, so that the glyphs read
// left to right give the text: a vowel sign drawn before its consonant included.
TEST(EpsTextTest, EachGlyphStandsForItsShareOfItsCluster) {
    const struct {
        const char* What;
        TRecordedText Run;
        std::vector<std::string> Texts;
    } Cases[] = {
        {"one to one", Shaped("abc", {0, 1, 2}), {"a", "b", "c"}},
        {"right to left", Shaped("abc", {2, 1, 0}), {"c", "b", "a"}},
        {"a ligature", Shaped("fix", {0, 2}), {"fi", "x"}},
        {"one character, two glyphs", Shaped("\u00E9", {0, 0}), {"\u00E9", ""}},
        {"a vowel sign before its consonant, a conjunct",
         Shaped("\u0939\u093F\u0928\u094D\u0926\u0940", {0, 0, 2, 2, 5}),
         {"\u0939", "\u093F", "\u0928", "\u094D\u0926", "\u0940"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        EXPECT_EQ(GlyphTexts(C.Run), C.Texts);
    }
}

// As Cairo writes an EPS: a font's encoding by glyph name, then text objects on the page.
const std::string Eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BeginProlog\n"
                        "/FontName /CairoFont-0-0 def\n"
                        "/Encoding 256 array def\n"
                        "Encoding 1 /g1 put\nEncoding 2 /uni0939 put\nEncoding 40 /x put\n"
                        "/CharStrings 4 dict dup begin\nend readonly def\n"
                        "%%EndProlog\n"
                        "BT\n/f-0-0 1 Tf\n[<01>-60<02>]TJ\nET\n"
                        "BT\n/f-0-0 1 Tf\n(\\050)Tj\nET\n";

TEST(EpsTextTest, FontsGetTheTextOfTheirShownGlyphs) {
    std::string Out = Eps;
    const std::vector<std::vector<std::string>> Runs = {{"\u0939", "\u093F"}, {"x"}};
    AddGlyphTexts(Out, Runs);
    // Only the glyphs Cairo named by number or by code point; the names in the font's order.
    EXPECT_NE(Out.find("/FontName /CairoFont-0-0 def\n/FontInfo 1 dict dup begin\n"
                       "/GlyphNames2Unicode 2 dict dup begin\n/g1 <0939> def\n"
                       "/uni0939 <093F> def\nend def\nend def\n/Encoding"),
              std::string::npos)
        << Out;
}

// Where the text objects do not match the runs, or a glyph would stand for two texts, the
// EPS keeps Cairo's names for them.
TEST(EpsTextTest, WhatDoesNotMatchKeepsCairosNames) {
    const std::vector<std::vector<std::vector<std::string>>> Unmatched = {
        {{"a", "b"}},               // a run too few
        {{"a"}, {"x"}},             // a glyph too few
        {{"a", "b"}, {"x"}, {"y"}}, // a run too many
    };
    for (const auto& Runs : Unmatched) {
        std::string Out = Eps;
        AddGlyphTexts(Out, Runs);
        EXPECT_EQ(Out, Eps);
    }
    const std::vector<std::vector<std::string>> Twice = {{"a", "b"}, {"x"}};
    std::string Again = Eps;
    Again.replace(Again.find("(\\050)"), 6, "<01>"); // g1 shown again, as "x"
    AddGlyphTexts(Again, Twice);
    EXPECT_EQ(Again.find("/g1 <"), std::string::npos) << Again;
    EXPECT_NE(Again.find("/uni0939 <0062> def"), std::string::npos) << Again;
}

} // namespace
