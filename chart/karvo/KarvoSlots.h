// Where each shown bar is: one answer for the drawing, the hit test, the keyboard's value tip
// and an assistive tool. Pure arithmetic on a layout, checked without pixels.
#pragma once

#include <karvo/KarvoLayout.h>
#include <karvo/platform/Numerics.h>
#include <karvo/platform/Types.h>

#include <array>
#include <cstdint>

namespace karvo {

constexpr int MaxSlots = 16;

/// The slots of Count bars (0 to MaxSlots; std::out_of_range otherwise) side by side across
/// the plot. Bars are numbered 1 to Count; slot I lies between drawn edges I - 1 and I.
class TSlots {
public:
    TSlots() = default;
    /// Slot, Drawn and Centre raise EInvalidOp where a coordinate does not fit an int.
    TSlots(const TKarvoLayout& Layout, int Count);

    int Count() const { return FCount; } ///< the bars, 0 to MaxSlots
    /// The slot between its two drawn edges (the right edge excluded), the plot's full height.
    TRect Slot(int Bar) const;
    /// The pixels the drawn bar covers, its one-pixel outline included: one column inside each
    /// edge, from the plot's top row to its bottom row (both included).
    TRect Drawn(int Bar) const;
    /// The points a press hits: more than one pixel inside the unrounded edges, more than one
    /// row inside the plot's top and bottom.
    TRect Hit(int Bar) const;
    /// Where the keyboard's value tip is held: the slot's unrounded centre rounded, ties to
    /// even, at half the plot's height.
    TPoint Centre(int Bar) const;
    /// The bar whose hit rectangle holds (X, Y); 0 for none. Never raises.
    int HitBar(int X, int Y) const;

private:
    TKarvoLayout FLayout;
    int FCount = 0;
    /// Edge K (0 to Count) unrounded, and as drawn.
    std::array<Extended, MaxSlots + 1> FBoundaries{};
    std::array<std::int64_t, MaxSlots + 1> FEdges{};
};

} // namespace karvo
