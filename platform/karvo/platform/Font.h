// Font description of a canvas. The faces themselves are found by fontconfig and rendered by
// FreeType, cached for the life of the process.
#pragma once

#include <karvo/platform/Types.h>

#include <cstdint>
#include <string>

namespace karvo {

/// Flags of TFont::Style, combined with |.
enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

/// Pixels per inch at which point sizes become pixel sizes.
constexpr int ScreenPixelsPerInch = 96;

/// The font a canvas writes and measures text in.
struct TFont {
    /// "Arial" is drawn with Liberation Sans; "MS Sans Serif", the default, with Liberation Sans
    /// too; any other name with fontconfig's match for it. Bold and italic choose the face;
    /// underline and strike-out are drawn as lines across the cell.
    std::string Name = "MS Sans Serif";
    /// Points; the em size in pixels is MulDiv(|Size|, ScreenPixelsPerInch, 72) rounded half
    /// away from zero (7 -> 9, 8 -> 11, 10 -> 13), at least 1 and at most 1024.
    int Size = 8;
    TFontStyles Style = 0;       ///< TFontStyle flags
    TColor Color = clWindowText; ///< of the glyphs
};

} // namespace karvo
