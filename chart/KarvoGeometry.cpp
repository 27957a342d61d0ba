/*
 * Pure arithmetic from values and slot numbers to pixels. Fractions are carried in Extended and
 * rounded at the end, so bars and grid lines do not gather rounding errors.
 */
#include <karvo/KarvoGeometry.h>
#include <karvo/platform/Assert.h>

#include <algorithm>
#include <charconv>

namespace karvo {

Extended SlotBoundary(int Left, int Width, int N, int K) {
    return (Extended(Width) / N) * K + Left;
}

// Edge K closes slot K and opens slot K + 1, so neighbours share it. Left 10, width 260 and 12
// slots put edge 1 at 31.67, rounded to 32.
int SlotEdge(int Left, int Width, int N, int K) {
    return ToInteger(Round(SlotBoundary(Left, Width, N, K)));
}

Extended SlotCentre(int Left, int Width, int N, int I) {
    KARVO_ASSERT(1 <= I && I <= N);
    return ((Extended(Width) / N) * I + Left) - Extended(Width) / (2 * std::int64_t(N));
}

int CentredTextLeft(int PlotLeft, int PlotWidth, int TextWidth) {
    // Negative when the text is wider than the plot, which then overhangs both sides evenly.
    const std::int64_t Spare = std::int64_t(PlotWidth) - TextWidth;
    return ToInteger(Round(Extended(Spare) / 2) + PlotLeft);
}

double ScaleStep(int PlotHeight) {
    return ToDouble(Extended(PlotHeight) / 10);
}

int GridLineOffset(double Step, int I) {
    KARVO_ASSERT(1 <= I && I <= 9);
    return ToInteger(Round(Extended(I) * Step));
}

int ScaleOverhang(int TextHeight) {
    return ToInteger(Round(Extended(TextHeight) / 2 - 2));
}

std::int64_t ScaleLabelValue(float UpperLimit, int I) {
    const Extended U(UpperLimit);
    return Round(U - Extended(I) * (U / 10));
}

std::string ScaleLabel(float UpperLimit, int I) {
    char Text[24];
    const auto Result = std::to_chars(Text, Text + sizeof Text, ScaleLabelValue(UpperLimit, I));
    return std::string(Text, Result.ptr);
}

int BarHeight(float Value, float UpperLimit, int PlotHeight) {
    std::int64_t Height = Round(Extended(Value) / UpperLimit * PlotHeight);
    Height = std::max<std::int64_t>(Height, 4);
    // The cap comes last and wins in a tiny plot. At 220 rows and limit 100, value 0 gives 4 and
    // 100 gives 217.
    Height = std::min<std::int64_t>(Height, std::int64_t(PlotHeight) - 3);
    return ToInteger(Height);
}

std::int64_t ValueDistance(float A, float B, float UpperLimit, int PlotHeight) {
    return Round(Abs(Extended(A) - B) / UpperLimit * PlotHeight);
}

} // namespace karvo
