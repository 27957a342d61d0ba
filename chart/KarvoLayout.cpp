#include <karvo/KarvoCoordinate.h>
#include <karvo/KarvoLayout.h>

#include <karvo/platform/Numerics.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace karvo {

namespace {

constexpr int MaxLegendWidth = 240;
constexpr int Margin = 100;
// sqrt(3) / 2: the plot's height over its width.
constexpr long double Proportion = 0.8660254037844386469L;

// The legend's columns, in cells (widths of "H") right of the plot: the box's left edge, the
// bar numbers, the swatches from and to, the names; the box ends one cell after the widest.
constexpr int BoxColumn = 2;
constexpr int NumberColumn = 3;
constexpr int SwatchColumn = 5;
constexpr int SwatchEndColumn = 7;
constexpr int NameColumn = 8;
constexpr int NameMargin = 1;
// The box's top, in lines (heights of "H") above the plot's; line K is centred K lines below
// it, its swatch 0.45 line above and below the centre, its name's cell half a line above.
constexpr int BoxTopLines = 2;
constexpr long double SwatchHalfHeight = 0.45L;
constexpr long double NameHalfHeight = 0.5L;
// The shadow is the box moved by this many cells right and lines down.
constexpr long double ShadowOffset = 0.5L;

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

TLegendLayout CalcLegendLayout(const TLegendMeasures& M) {
    if (M.Lines < 0 || M.Lines > MaxLegendLines)
        throw std::out_of_range("Legend lines out of range (" + std::to_string(M.Lines) + ")");
    const std::int64_t Cw = M.Cw, Ch = M.Ch, Wn = M.NameWidth;
    const std::int64_t R = std::int64_t(M.PlotLeft) + M.PlotWidth;
    const std::int64_t Y0 = M.PlotTop - BoxTopLines * Ch;
    // Offsets of a fraction of a cell or line, truncated toward zero.
    const auto Columns = [Cw](Extended Cells) { return Trunc(Extended(Cw) * Cells); };
    const auto Rows = [Ch](Extended Lines) { return Trunc(Extended(Ch) * Lines); };
    const auto Clipped = [](std::int64_t Left, std::int64_t Top, std::int64_t Right,
                            std::int64_t Bottom) {
        return Rect(ClipCoordinate(Left), ClipCoordinate(Top), ClipCoordinate(Right),
                    ClipCoordinate(Bottom));
    };
    const auto Point = [](std::int64_t X, std::int64_t Y) {
        return TPoint{ClipCoordinate(X), ClipCoordinate(Y)};
    };

    const std::int64_t BoxLeft = R + BoxColumn * Cw;
    const std::int64_t BoxRight = R + (NameColumn + NameMargin) * Cw + Wn;
    const std::int64_t BoxBottom = Y0 + Ch * (M.Lines + 1);
    const std::int64_t ShadowLeft = BoxLeft + Columns(ShadowOffset);
    const std::int64_t ShadowRight = ShadowLeft + (BoxRight - BoxLeft);
    const std::int64_t ShadowTop = Y0 + Rows(ShadowOffset);
    const std::int64_t ShadowBottom = BoxBottom + Rows(ShadowOffset);

    TLegendLayout L;
    L.Box = Clipped(BoxLeft, Y0, BoxRight, BoxBottom);
    L.RightShadow = Clipped(BoxRight, ShadowTop, ShadowRight, BoxBottom);
    L.BottomShadow = Clipped(ShadowLeft, BoxBottom, ShadowRight, ShadowBottom);
    for (int K = 1; K <= M.Lines; ++K) {
        const std::int64_t Top = Y0 + Rows(Extended(K) - SwatchHalfHeight);
        const std::int64_t Bottom = Y0 + Rows(Extended(K) + SwatchHalfHeight);
        const std::int64_t NameTop = Y0 + Rows(Extended(K) - NameHalfHeight);
        const std::int64_t NameLeft = R + NameColumn * Cw;
        TLegendLine& Line = L.Lines[std::size_t(K - 1)];
        Line.Number = Point(R + NumberColumn * Cw, Top);
        Line.Swatch = Clipped(R + SwatchColumn * Cw, Top, R + SwatchEndColumn * Cw, Bottom);
        Line.Name = Point(NameLeft, NameTop);
        Line.Band = Clipped(NameLeft, NameTop, NameLeft + Wn, NameTop + Ch);
    }
    return L;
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
