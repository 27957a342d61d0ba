// The chart's layout, computed from its size alone.
#pragma once

namespace karvo {

struct TKarvoLayout {
    int PlotWidth = 0;
    int PlotHeight = 0;
    int LegendWidth = 0;
    int PlotLeft = 0;
    int PlotTop = 0;
};

// Plot and legend room for a chart of the given size: the plot as large as fits after a
// 100-pixel margin and the legend, in the proportion sqrt(3)/2, centred.
TKarvoLayout CalcKarvoLayout(int Width, int Height, bool Legend);

// The legend's width for a chart of the given width, before the 240-pixel cap.
int UncappedLegendWidth(int Width);

// Font size in points of the chart's texts for a plot of the given width, at most Cap.
int ScaledFontSize(int Cap, int PlotWidth);

} // namespace karvo
