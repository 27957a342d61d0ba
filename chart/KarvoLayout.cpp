#include <karvo/KarvoLayout.h>

#include <karvo/platform/Numerics.h>

#include <algorithm>
#include <cstdint>

namespace karvo {

namespace {

constexpr int MaxLegendWidth = 240;
constexpr int Margin = 100;
// sqrt(3) / 2: the plot's height over its width.
constexpr long double Proportion = 0.8660254037844386469L;

} // namespace

int UncappedLegendWidth(int Width) {
    return ToInteger(Round(Sqrt(Extended(Width)) * Sqrt(Extended(Width) / 6)));
}

TKarvoLayout CalcKarvoLayout(int Width, int Height, bool Legend) {
    TKarvoLayout Layout;
    Layout.LegendWidth = Legend ? std::min(UncappedLegendWidth(Width), MaxLegendWidth) : 0;

    // 64-bit so that extreme sizes raise in ToInteger rather than wrap.
    std::int64_t PlotWidth = std::int64_t(Width) - Margin - Layout.LegendWidth;
    std::int64_t PlotHeight = std::int64_t(Height) - Margin;
    const Extended K(Proportion);
    if (PlotHeight > Round(Extended(PlotWidth) * K))
        PlotHeight = Round(Extended(PlotWidth) * K);
    else if (PlotWidth > Round(Extended(PlotHeight) / K))
        PlotWidth = Round(Extended(PlotHeight) / K);

    Layout.PlotWidth = ToInteger(PlotWidth);
    Layout.PlotHeight = ToInteger(PlotHeight);
    Layout.PlotLeft = ToInteger((std::int64_t(Width) - PlotWidth - Layout.LegendWidth) / 2);
    Layout.PlotTop = ToInteger((std::int64_t(Height) - PlotHeight) / 2);
    return Layout;
}

int ScaledFontSize(int Cap, int PlotWidth) {
    // Texts are drawn only on plots 120 pixels wide or more; a plot of no width gets the
    // smallest size rather than the square root of a negative number.
    const std::int64_t T = PlotWidth > 0 ? Trunc(Sqrt(Extended(PlotWidth) / 3)) : 0;
    if (T <= 2) return 1;
    if (T <= Cap) return int(T) - 1;
    return Cap;
}

} // namespace karvo
