// Font description of a canvas. The faces themselves are found by fontconfig and rendered by
// FreeType, cached for the life of the process.
#pragma once

#include "Types.h"

#include <cstdint>
#include <string>

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

// Pixels per inch at which point sizes become pixel sizes.
constexpr int ScreenPixelsPerInch = 96;

struct TFont {
    // "Arial" is drawn with Liberation Sans; "MS Sans Serif", the default, with a sans face of
    // the same size.
    std::string Name = "MS Sans Serif";
    int Size = 8; // points
    TFontStyles Style = 0;
    TColor Color = clWindowText;
};
