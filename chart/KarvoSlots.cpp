#include <karvo/KarvoSlots.h>

#include <karvo/KarvoGeometry.h>
#include <karvo/platform/Assert.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace karvo {

namespace {

// The largest integer not above X, and the smallest not below it.
std::int64_t Floor(Extended X) {
    const std::int64_t T = Trunc(X);
    return X < Extended(T) ? T - 1 : T;
}

std::int64_t Ceil(Extended X) {
    const std::int64_t T = Trunc(X);
    return X > Extended(T) ? T + 1 : T;
}

int ToInt(std::int64_t X) {
    return int(std::clamp<std::int64_t>(X, INT_MIN, INT_MAX));
}

} // namespace

TSlots::TSlots(const TKarvoLayout& Layout, int Count) : FLayout(Layout), FCount(Count) {
    if (Count < 0 || Count > MaxSlots)
        throw std::out_of_range("TSlots: " + std::to_string(Count) + " slots");
    if (Count == 0) return;
    for (int K = 0; K <= Count; ++K) {
        FBoundaries[std::size_t(K)] = SlotBoundary(Layout.PlotLeft, Layout.PlotWidth, Count, K);
        FEdges[std::size_t(K)] = Round(FBoundaries[std::size_t(K)]);
    }
}

TRect TSlots::Slot(int Bar) const {
    KARVO_ASSERT(1 <= Bar && Bar <= FCount);
    const int Top = FLayout.PlotTop;
    return {ToInteger(FEdges[std::size_t(Bar - 1)]), Top, ToInteger(FEdges[std::size_t(Bar)]),
            ToInteger(std::int64_t(Top) + FLayout.PlotHeight)};
}

TRect TSlots::Drawn(int Bar) const {
    KARVO_ASSERT(1 <= Bar && Bar <= FCount);
    const int Top = FLayout.PlotTop;
    return {ToInteger(FEdges[std::size_t(Bar - 1)] + 1), Top, ToInteger(FEdges[std::size_t(Bar)]),
            ToInteger(std::int64_t(Top) + FLayout.PlotHeight + 1)};
}

TRect TSlots::Hit(int Bar) const {
    KARVO_ASSERT(1 <= Bar && Bar <= FCount);
    // A press hits when L + 1 < X < R - 1 and T + 1 < Y < T + H - 1, L and R unrounded.
    // Clamped, not checked: no int press lies beyond an int's range anyway.
    const std::int64_t Top = FLayout.PlotTop;
    return {ToInt(Floor(FBoundaries[std::size_t(Bar - 1)] + 1) + 1), ToInt(Top + 2),
            ToInt(Ceil(FBoundaries[std::size_t(Bar)] - 1)), ToInt(Top + FLayout.PlotHeight - 1)};
}

TPoint TSlots::Centre(int Bar) const {
    KARVO_ASSERT(1 <= Bar && Bar <= FCount);
    // ((W / n) * i + L) - W / (2 * n), as SlotCentre has it.
    const Extended X =
        FBoundaries[std::size_t(Bar)] - Extended(FLayout.PlotWidth) / (2 * std::int64_t(FCount));
    return {ToInteger(Round(X)), ToInteger(std::int64_t(FLayout.PlotTop) + FLayout.PlotHeight / 2)};
}

int TSlots::HitBar(int X, int Y) const {
    for (int I = 1; I <= FCount; ++I) {
        const TRect R = Hit(I);
        if (R.Left <= X && X < R.Right && R.Top <= Y && Y < R.Bottom) return I;
    }
    return 0;
}

} // namespace karvo
