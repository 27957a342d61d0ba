#include "FontCache_p.h"
#include "TextShaper_p.h"
#include <karvo/platform/Utf8.h>

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace karvo {

namespace {

using i64 = std::int64_t;

// Scripts whose characters the faces draw one by one, without shaping or reordering.
bool DrawnAlone(char32_t C) {
    return C < 0x300 ||                   // Latin, Latin-1, Latin Extended-A and -B, IPA
           (C >= 0x370 && C < 0x483) ||   // Greek, Cyrillic up to its combining marks
           (C >= 0x48A && C < 0x530) ||   // the rest of Cyrillic
           (C >= 0x1E00 && C < 0x200B) || // Latin Ext. Additional, Greek Ext., spaces
           (C >= 0x2010 && C < 0x2028) || // dashes, quotes, bullets; no direction marks
           (C >= 0x2030 && C < 0x205F) || // per mille to the last punctuation
           (C >= 0x20A0 && C < 0x20C1) || // currency signs
           (C >= 0x2100 && C < 0x2190);   // letterlike symbols and number forms
}

bool Neutral(hb_script_t S) {
    return S == HB_SCRIPT_COMMON || S == HB_SCRIPT_INHERITED || S == HB_SCRIPT_UNKNOWN;
}

// A 26.6 position rounded to whole pixels, within int.
int Pixels(i64 V) {
    return static_cast<int>(std::clamp<i64>((V + 32) >> 6, INT32_MIN, INT32_MAX));
}

struct TBufferDeleter {
    void operator()(hb_buffer_t* B) const { hb_buffer_destroy(B); }
};

// The shaper's working memory, kept between calls, and the text it shaped last: a text is
// usually measured and then drawn.
class TShaper {
public:
    const TShapedText& Shape(const TFontFace& F, std::string_view Text) {
        if (FLastFace == &F && FLastText == Text) return FResult;
        FLastFace = nullptr;
        Decode(Text);
        ChooseFacesAndScripts(F);
        Order();
        Place();
        // Only a text of bounded length is remembered.
        if (Text.size() <= 4 * MaxShapedChars) {
            FLastText.assign(Text);
            FLastFace = &F;
        }
        return FResult;
    }

private:
    // Characters of one face, script and embedding level.
    struct TRun {
        std::size_t Start, End;
        const TFontFace* Face;
        hb_script_t Script;
        FriBidiLevel Level;
    };

    void Decode(std::string_view Text) {
        FChars.clear();
        for (std::size_t I = 0; I < Text.size() && FChars.size() < MaxShapedChars;)
            FChars.push_back(NextCodePoint(Text, I));
    }

    // A character is drawn by F when F has it, else by the first fallback face that does;
    // a neutral one (space, punctuation, a combining mark) stays with the face before it when
    // that face has it, so that runs hold together. Neutral characters take the script of
    // the text around them.
    void ChooseFacesAndScripts(const TFontFace& F) {
        const std::size_t N = FChars.size();
        hb_unicode_funcs_t* Unicode = hb_unicode_funcs_get_default();
        FFaces.resize(N);
        FScripts.resize(N);
        const TFontFace* Previous = nullptr;
        hb_script_t Script = HB_SCRIPT_INVALID;
        for (std::size_t I = 0; I < N; ++I) {
            const char32_t C = FChars[I];
            const hb_script_t Own = hb_unicode_script(Unicode, C);
            const TFontFace* Face = nullptr;
            if (Neutral(Own) && Previous && Previous->HasGlyph(C))
                Face = Previous;
            else if (F.HasGlyph(C))
                Face = &F;
            else if (const TFontFace& Fallback = FallbackFace(F, C); Fallback.Valid())
                Face = &Fallback;
            else
                Face = Previous ? Previous : &F; // no face has it: the missing-glyph box
            FFaces[I] = Previous = Face;
            if (!Neutral(Own)) Script = Own;
            FScripts[I] = Script;
        }
        // Leading neutral characters take the first script that follows.
        const auto First = std::find_if(FScripts.begin(), FScripts.end(),
                                        [](hb_script_t S) { return S != HB_SCRIPT_INVALID; });
        std::fill(FScripts.begin(), First, First == FScripts.end() ? HB_SCRIPT_COMMON : *First);
    }

    // Embedding levels by the bidirectional algorithm, then the runs in visual order.
    void Order() {
        const std::size_t N = FChars.size();
        const auto Length = static_cast<FriBidiStrIndex>(N);
        FTypes.resize(N);
        FBrackets.resize(N);
        FLevels.assign(N, 0);
        fribidi_get_bidi_types(FChars.data(), Length, FTypes.data());
        fribidi_get_bracket_types(FChars.data(), Length, FTypes.data(), FBrackets.data());
        FriBidiParType Base = FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(FTypes.data(), FBrackets.data(), Length, &Base,
                                                FLevels.data()) == 0)
            std::fill(FLevels.begin(), FLevels.end(), 0);
        // Trailing white space takes the paragraph's level (rule L1).
        for (std::size_t I = N; I > 0 && (FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(FTypes[I - 1]) ||
                                          FRIBIDI_IS_ISOLATE(FTypes[I - 1]));
             --I)
            FLevels[I - 1] = FRIBIDI_DIR_TO_LEVEL(Base);

        FRuns.clear();
        for (std::size_t I = 0; I < N; ++I) {
            if (!FRuns.empty() && FRuns.back().Face == FFaces[I] &&
                FRuns.back().Script == FScripts[I] && FRuns.back().Level == FLevels[I]) {
                FRuns.back().End = I + 1;
            } else {
                FRuns.push_back({I, I + 1, FFaces[I], FScripts[I], FLevels[I]});
            }
        }
        // Rule L2: from the highest level down to the lowest odd one, reverse every sequence
        // of runs at that level or above.
        FriBidiLevel Highest = 0, LowestOdd = std::numeric_limits<FriBidiLevel>::max();
        for (const TRun& R : FRuns) {
            Highest = std::max(Highest, R.Level);
            if (R.Level % 2) LowestOdd = std::min(LowestOdd, R.Level);
        }
        for (int Level = Highest; Level >= LowestOdd; --Level) {
            for (auto It = FRuns.begin(); It != FRuns.end();) {
                if (It->Level < Level) {
                    ++It;
                    continue;
                }
                const auto End =
                    std::find_if(It, FRuns.end(), [&](const TRun& R) { return R.Level < Level; });
                std::reverse(It, End);
                It = End;
            }
        }
    }

    // Shapes every run, left to right, with the whole text as context.
    void Place() {
        if (!FBuffer) FBuffer.reset(hb_buffer_create());
        hb_buffer_t* B = FBuffer.get();
        FResult.Glyphs.clear();
        i64 Pen = 0;
        for (const TRun& R : FRuns) {
            hb_font_t* Font = R.Face->ShapingFont();
            if (!Font) continue;
            hb_buffer_clear_contents(B);
            hb_buffer_add_utf32(B, FChars.data(), static_cast<int>(FChars.size()),
                                static_cast<unsigned>(R.Start), static_cast<int>(R.End - R.Start));
            hb_buffer_set_direction(B, R.Level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_buffer_set_script(B, R.Script);
            hb_buffer_set_language(B, hb_language_get_default());
            hb_shape(Font, B, nullptr, 0);
            unsigned Count = 0;
            const hb_glyph_info_t* Info = hb_buffer_get_glyph_infos(B, &Count);
            const hb_glyph_position_t* Position = hb_buffer_get_glyph_positions(B, nullptr);
            for (unsigned K = 0; K < Count; ++K) {
                FResult.Glyphs.push_back({R.Face, Info[K].codepoint,
                                          Pixels(Pen + Position[K].x_offset),
                                          Pixels(-i64(Position[K].y_offset)), Info[K].cluster});
                Pen += Position[K].x_advance;
            }
        }
        FResult.Width = std::max(0, Pixels(Pen));
    }

    std::vector<std::uint32_t> FChars;
    std::vector<const TFontFace*> FFaces;
    std::vector<hb_script_t> FScripts;
    std::vector<FriBidiCharType> FTypes;
    std::vector<FriBidiBracketType> FBrackets;
    std::vector<FriBidiLevel> FLevels;
    std::vector<TRun> FRuns;
    std::unique_ptr<hb_buffer_t, TBufferDeleter> FBuffer;
    TShapedText FResult;
    const TFontFace* FLastFace = nullptr;
    std::string FLastText;
};

} // namespace

bool NeedsShaping(const TFontFace& F, char32_t C) {
    // Control characters are drawn as they always were, whatever the face has for them.
    return C >= 0x80 && (!DrawnAlone(C) || (C >= 0xA0 && !F.HasGlyph(C)));
}

const TShapedText& ShapeText(const TFontFace& F, std::string_view Text) {
    thread_local TShaper Shaper; // shapes with this thread's faces
    return Shaper.Shape(F, Text);
}

} // namespace karvo
