// The chart's layout: the plot and the legend's room from the chart's size, and the legend's
// own rectangles from its measures. Pure arithmetic, checked without pixels.
#pragma once

#include <karvo/platform/Types.h>

#include <array>

namespace karvo {

/// Where the plot goes in a chart, and the room kept for the legend right of it.
struct TKarvoLayout {
    int PlotWidth = 0;   ///< the plot's frame, in pixels
    int PlotHeight = 0;  ///< the plot's frame, in pixels
    int LegendWidth = 0; ///< 0 without a legend
    int PlotLeft = 0;    ///< from the chart's left edge
    int PlotTop = 0;     ///< from the chart's top edge
};

/// Plot and legend room for a chart of the given size: the plot as large as fits after a
/// 100-pixel margin and the legend, in the proportion sqrt(3)/2, centred.
TKarvoLayout CalcKarvoLayout(int Width, int Height, bool Legend);

/// The legend's width for a chart of the given width, before the 240-pixel cap.
int UncappedLegendWidth(int Width);

/// Font size in points of the chart's texts for a plot of the given width, at most Cap.
int ScaledFontSize(int Cap, int PlotWidth);

/// What the legend is laid out from: the plot's place, the cell of "H" in the legend's font
/// (Cw wide, Ch high), the width of the widest shown name, and one line per shown bar.
struct TLegendMeasures {
    int PlotLeft = 0;  ///< as TKarvoLayout
    int PlotTop = 0;   ///< as TKarvoLayout
    int PlotWidth = 0; ///< as TKarvoLayout
    int Cw = 0;        ///< the width of "H"
    int Ch = 0;        ///< the height of "H": one line
    int NameWidth = 0; ///< the widest shown name
    int Lines = 0;     ///< the shown bars, 0 to MaxLegendLines
};

/// One line of the legend, for one bar.
struct TLegendLine {
    TPoint Number; ///< top-left of the bar number's cell
    TRect Swatch;  ///< outlined in black, filled with the bar's colour
    TPoint Name;   ///< top-left of the name's cell
    TRect Band;    ///< behind the current bar's name: as wide as the widest name, one line high
    /// Equal when every rectangle and point is.
    friend bool operator==(const TLegendLine&, const TLegendLine&) = default;
};

constexpr int MaxLegendLines = 16;

/// Below this plot width nothing but the paper and a notice is shown. The two tests of it differ
/// on purpose: at exactly 120 the notice shows without the plot's frame (<=) and the bars,
/// scale, legend and texts are drawn all the same (>=), as the chart always has.
constexpr int MinDrawnPlotWidth = 120;

/// The legend's rectangles, from CalcLegendLayout.
struct TLegendLayout {
    TRect Box;          ///< white, outlined in black
    TRect RightShadow;  ///< black, with BottomShadow the box's shadow
    TRect BottomShadow; ///< half a cell right and half a line down
    /// Line K (1 to the measures' Lines) at index K - 1; the rest stay empty.
    std::array<TLegendLine, MaxLegendLines> Lines{};
};

/// The legend right of the plot, its top two lines above the plot's. Every coordinate is
/// computed in 64 bits and handed on through ClipCoordinate. Lines must be 0 to
/// MaxLegendLines; std::out_of_range otherwise.
TLegendLayout CalcLegendLayout(const TLegendMeasures& M);

} // namespace karvo
