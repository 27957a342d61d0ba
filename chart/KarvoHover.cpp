// Value tips on hover: the pointer resting over a bar shows the tip a right press would.
#include <karvo/Karvo.h>
#include <karvo/platform/Recording.h>

#include <algorithm>

namespace karvo {

namespace {

constexpr int MaxHoverDelay = 10000;
constexpr TShiftState HeldButtons = ssLeft | ssRight | ssMiddle;

} // namespace

void TKarvo::SetHoverTips(bool Value) {
    if (Value == FHoverTips) return;
    FHoverTips = Value;
    if (!FHoverTips) StopTimer();
    // The repaint also takes a shown tip away (RedrawHoverTip).
    Invalidate();
}

void TKarvo::SetHoverDelay(int Value) {
    Value = std::clamp(Value, 0, MaxHoverDelay);
    if (Value == FHoverDelay) return;
    FHoverDelay = Value;
    Invalidate();
}

void TKarvo::HoverMove(TShiftState Shift, int X, int Y) {
    FPointer = {X, Y};
    if (!FHoverTips) return;
    // A drag is no rest.
    const int Bar = (Shift & HeldButtons) ? 0 : Slots().HitBar(X, Y);
    if (FHoverBar != 0) {
        // Shown: it stays while the pointer stays on its bar and follows it to another.
        if (Bar == FHoverBar) return;
        FHoverBar = Bar;
        FHoverAt = FPointer;
        Invalidate();
        return;
    }
    if (Bar != 0)
        StartTimer(FHoverDelay);
    else
        StopTimer();
}

void TKarvo::TimerElapsed() {
    const auto Colors = ColorsInUse();
    if (!FHoverTips || !FPainted || FHoverBar != 0) return;
    const int Bar = Slots().HitBar(FPointer.X, FPointer.Y);
    if (Bar == 0) return;
    FHoverBar = Bar;
    FHoverAt = FPointer;
    Invalidate();
}

void TKarvo::MouseLeave() {
    const auto Colors = ColorsInUse();
    StopTimer();
    if (FHoverBar == 0) return;
    FHoverBar = 0;
    Invalidate();
}

void TKarvo::HideHoverTip() {
    const auto Colors = ColorsInUse();
    StopTimer();
    if (FHoverBar == 0) return;
    FHoverBar = 0;
    // Now rather than at the next repaint, which would also erase what the caller draws next.
    Paint();
}

void TKarvo::RedrawHoverTip() {
    if (FHoverBar == 0) return;
    if (!FHoverTips || !FPainted || Slots().HitBar(FHoverAt.X, FHoverAt.Y) != FHoverBar) {
        FHoverBar = 0;
        return;
    }
    // A recorded figure leaves the tip out, as it does a right press's.
    if (RecordingOf(Canvas().Surface())) return;
    DrawValueTip(FHoverBar, FHoverAt.X, FHoverAt.Y);
}

} // namespace karvo
