// The font of every text the chart draws.
#pragma once

#include <karvo/platform/Font.h>

namespace karvo {

// Largest sizes, in points, of the texts scaled to the plot (ScaledFontSize): the title's and
// that of every other text beside the plot.
constexpr int TitleFontCap = 10;
constexpr int TextFontCap = 8;
// The value tip's size, whatever the plot.
constexpr int TipFontSize = 8;
// The least size of a value label: below it the glyphs' stems are too thin for their ink to
// reach full contrast.
constexpr int MinLabelFontSize = 7;

// "Arial" in Color (black unless the text is on a dark background), Size points, in Style.
inline TFont ChartFont(int Size, TFontStyles Style = 0, TColor Color = clBlack) {
    TFont Font;
    Font.Name = "Arial";
    Font.Size = Size;
    Font.Style = Style;
    Font.Color = Color;
    return Font;
}

} // namespace karvo
