// Text in any script: fallback faces, shaping and visual order. The binary runs with the fonts
// of tests/golden/fonts-any-script.conf alone, so that every machine finds the same faces.
#include "platform/text/FontCache_p.h"
#include "platform/text/TextShaper_p.h"
#include "tests/support/PixelPicture.h"
#include "tests/support/SentinelSurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace karvo;

namespace {

TFont Arial(int Size) {
    TFont F;
    F.Name = "Arial";
    F.Size = Size;
    F.Color = clBlack;
    return F;
}

std::string Rendered(const std::string& Text) {
    TBitmap B;
    PixelPicture::Prepare(B, 120, 30);
    B.Canvas().Font = Arial(12);
    B.Canvas().Brush.Color = clWhite;
    B.Canvas().TextOut(2, 4, Text);
    return PixelPicture::Of(B);
}

// The glyph of a code point that no font has: the missing-glyph box.
constexpr const char* Box = "\xF4\x8F\xBF\xBD"; // U+10FFFD

struct TScriptCase {
    const char* Script;
    const char* Text;
    int Chars;
};

// Each comes from a fallback face with real glyphs (none is glyph 0, the box), and draws other
// pixels than as many boxes would.
TEST(ScriptTextTest, ScriptsTheChartFaceLacksDrawRealGlyphs) {
    const TFontFace& Chart = FindFontFace(Arial(12));
    const TScriptCase Cases[] = {
        {"CJK", "中文名字", 4}, {"Arabic", "مرحبا", 5}, {"Devanagari", "हिन्दी", 6}};
    for (const TScriptCase& C : Cases) {
        SCOPED_TRACE(C.Script);
        const TShapedText& Shaped = ShapeText(Chart, C.Text);
        ASSERT_FALSE(Shaped.Glyphs.empty());
        for (const TPlacedGlyph& G : Shaped.Glyphs) {
            EXPECT_NE(G.Index, 0u);
            EXPECT_NE(G.Face, &Chart);
        }
        std::string Boxes;
        for (int I = 0; I < C.Chars; ++I)
            Boxes += Box;
        const std::string Picture = Rendered(C.Text);
        EXPECT_NE(Picture.find('#'), std::string::npos) << Picture;
        EXPECT_NE(Picture, Rendered(Boxes)) << Picture;
        EXPECT_EQ(Rendered(C.Text), Picture); // again, from the kept cell or not
    }
}

// Joined letters take their connecting forms, whose advances differ from the isolated ones.
TEST(ScriptTextTest, ArabicLettersJoin) {
    TCanvas C;
    C.Font = Arial(12);
    int Isolated = 0;
    for (const char* Letter : {"ب", "ي", "ت"})
        Isolated += C.TextWidth(Letter);
    EXPECT_GT(C.TextWidth("بيت"), 0);
    EXPECT_NE(C.TextWidth("بيت"), Isolated);
}

// Glyphs come left to right in the order a reader sees them: right-to-left runs reversed,
// numbers left to right within them, the paragraph's direction from its first strong letter.
TEST(ScriptTextTest, MixedDirectionsAreOrderedVisually) {
    struct TCase {
        const char* Text;
        std::vector<std::size_t> Visual; // characters, left to right
    } const Cases[] = {
        {"ab \xD7\x90\xD7\x91\xD7\x92 cd", {0, 1, 2, 5, 4, 3, 6, 7, 8}}, // "ab אבג cd"
        {"\xD7\x90\xD7\x91\xD7\x92 ab", {4, 5, 3, 2, 1, 0}},             // "אבג ab"
        {"\xD7\x90\xD7\x91 12", {3, 4, 2, 1, 0}},                        // "אב 12"
        {"a \xD7\x90\xD7\x91 ", {0, 1, 3, 2, 4}},                        // trailing space last
    };
    const TFontFace& Chart = FindFontFace(Arial(12));
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Text);
        const TShapedText& Shaped = ShapeText(Chart, C.Text);
        std::vector<std::size_t> Visual;
        int LastX = -1;
        for (const TPlacedGlyph& G : Shaped.Glyphs) {
            Visual.push_back(G.Source);
            EXPECT_GE(G.X, LastX);
            LastX = G.X;
        }
        EXPECT_EQ(Visual, C.Visual);
    }
}

// Hostile text draws nothing outside the surface and reads nothing past its end (each text
// lies in memory of exactly its size, for the address sanitizer); an invalid byte keeps its
// Latin-1 meaning in shaped text too.
TEST(ScriptTextTest, HostileTextStaysInsideItsBounds) {
    std::string Marks;
    for (int I = 0; I < 50; ++I)
        Marks += "\xCC\x81"; // U+0301 with no letter to sit on
    const std::pair<const char*, std::string> Cases[] = {
        {"unassigned", "\xCD\xB8\xF3\xA0\x87\xB0\xF4\x8F\xBF\xBF"}, // U+0378 U+E01F0 U+10FFFF
        {"lone surrogates", "\xED\xA0\x80\xED\xBF\xBF\xD8\xA7"},    // and an alef
        {"invalid bytes", "\xD8\xA7\xFF\xFE\xC0\x80\xF8\xE4\xB8"},  // the last one cut short
        {"combining marks", Marks},
        {"mixed directions", "abc \xD7\x90\xD7\x91 12 \xD9\x85\xD8\xB1 (x) \xE0\xA4\xB9\xE0\xA4"
                             "\xBF \xE4\xB8\xAD"},
        {"open embeddings", "\xE2\x80\xAE"
                            "ab \xE2\x81\xA7\xD7\x90 \xE2\x80\xAB"
                            "c"},
    };
    for (const auto& [Name, Text] : Cases) {
        SCOPED_TRACE(Name);
        const auto Exact = std::make_unique<char[]>(Text.size());
        std::memcpy(Exact.get(), Text.data(), Text.size());
        const std::string_view View(Exact.get(), Text.size());
        TSentinelSurface S(40, 14, 3, 0x123456);
        TCanvas C(S.Surface());
        C.Font = Arial(12);
        C.Brush.Color = clWhite;
        // The far ones overflowed the glyph positions once.
        for (const TPoint At : {TPoint{0, 0}, TPoint{-7, 3}, TPoint{30, -5},
                                TPoint{INT32_MAX - 1, INT32_MAX}, TPoint{INT32_MIN, INT32_MIN}})
            C.TextOut(At.X, At.Y, View);
        EXPECT_FALSE(S.FirstWrittenOutside());
    }
    TCanvas C;
    C.Font = Arial(12);
    EXPECT_EQ(C.TextWidth("\xD8\xA7\xE9"), C.TextWidth("\xD8\xA7\xC3\xA9")); // alef é
}

} // namespace
