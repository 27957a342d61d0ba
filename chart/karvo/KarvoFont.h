// The font of every text the chart draws.
#pragma once

#include <karvo/platform/Font.h>

#include <string_view>

namespace karvo {

/// Largest sizes, in points, of the texts scaled to the plot (ScaledFontSize): the title's and
/// that of every other text beside the plot.
constexpr int TitleFontCap = 10;
constexpr int TextFontCap = 8;
/// The value tip's size, whatever the plot.
constexpr int TipFontSize = 8;
/// The least size of a value label: below it the glyphs' stems are too thin for their ink to
/// reach full contrast.
constexpr int MinLabelFontSize = 7;

/// The chart's own family, unless its host gives it another (TKarvo::FontName).
constexpr std::string_view ChartFontName = "Arial";

/// Name ("Arial" unless given) in Color (black unless the text is on a dark background), Size
/// points, in Style.
inline TFont ChartFont(int Size, TFontStyles Style = 0, TColor Color = clBlack,
                       std::string_view Name = ChartFontName) {
    TFont Font;
    Font.Name = Name;
    Font.Size = Size;
    Font.Style = Style;
    Font.Color = Color;
    return Font;
}

} // namespace karvo
