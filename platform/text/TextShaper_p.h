// Private to the canvas: text that the faces' glyphs cannot draw one by one. Characters that
// the chart's face lacks come from fallback faces (FallbackFace), right-to-left text is
// ordered by the Unicode bidirectional algorithm (FriBidi), and each run of one face, script
// and direction is shaped (HarfBuzz), so that joined and reordered scripts read as they should.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace karvo {

class TFontFace;

// One glyph of shaped text, placed relative to the start of the text's baseline.
struct TPlacedGlyph {
    const TFontFace* Face = nullptr;
    unsigned Index = 0;     // glyph index in Face
    int X = 0;              // pen position plus the glyph's offset, whole pixels
    int Y = 0;              // rows below the baseline (negative: above)
    std::size_t Source = 0; // the character it was shaped from, counted in code points
};

// Glyphs in visual order, left to right, and the advance width of the whole text.
struct TShapedText {
    int Width = 0;
    std::vector<TPlacedGlyph> Glyphs;
};

// Characters past this count are not shaped, measured or drawn.
constexpr std::size_t MaxShapedChars = std::size_t(1) << 16;

// Whether text holding character C needs shaping in face F: C is neither ASCII nor of a script
// that is drawn glyph by glyph (Latin, Greek, Cyrillic, common punctuation), or F lacks its
// glyph. Text without such a character is drawn by the face's glyphs one by one.
bool NeedsShaping(const TFontFace& F, char32_t C);

// Text shaped in face F and its fallbacks. The paragraph direction is that of the first
// strongly directed character, left to right when there is none; UTF-8 is read by the one
// decoder (DecodeUtf8). The result stays valid until the next call.
const TShapedText& ShapeText(const TFontFace& F, std::string_view Text);

} // namespace karvo
