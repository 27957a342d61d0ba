// The chart from the keyboard: the current bar and its value tip without a mouse.
#include <karvo/Karvo.h>

#include <algorithm>

namespace karvo {

// Steps do not wrap: previous from bar 1 gives 0 and next from bar N gives N + 1, and both
// branches at the end ignore such targets.
void TKarvo::MoveFocusedBar(TBarMove Move) {
    const auto Colors = ColorsInUse();
    const int N = ShownBars();
    if (!FPainted || N == 0) return;
    const int Current = FocusedBar();
    int Target = 0;
    switch (Move) {
    case bmPrevious:
        // With no bar chosen, going back starts at the last one; a current bar beyond the shown
        // ones also lands there.
        Target = Current == 0 ? N : std::min(Current - 1, N);
        break;
    case bmNext:
        Target = Current == 0 ? 1 : Current + 1;
        break;
    case bmFirst:
        Target = 1;
        break;
    case bmLast:
        Target = N;
        break;
    }
    if (FDownBar) {
        PressBar(Target);
    } else if (Target >= 1 && Target <= N && Target != FFocusedBar) {
        FFocusedBar = static_cast<unsigned char>(Target);
        Invalidate();
    }
}

// Adds the range check that SetCurrentBar lacks.
void TKarvo::PressBar(int Bar) {
    const auto Colors = ColorsInUse();
    if (!FPainted || Bar < 1 || Bar > ShownBars()) return;
    SetCurrentBar(static_cast<unsigned char>(Bar));
}

bool TKarvo::ShowFocusedValueTip() {
    const auto Colors = ColorsInUse();
    const int N = ShownBars();
    const int Bar = FocusedBar();
    if (!FPainted || Bar == 0 || Bar > N) return false;
    const TPoint At = Slots().Centre(Bar);
    MouseDown(mbRight, 0, At.X, At.Y);
    // Remembered so that HideValueTip releases the button at the same point.
    FKeyTip = At;
    return true;
}

void TKarvo::HideValueTip() {
    const auto Colors = ColorsInUse();
    if (!FKeyTip) return;
    const TPoint At = *FKeyTip;
    // Cleared before the release, so a nested call finds no tip to hide.
    FKeyTip.reset();
    MouseUp(mbRight, 0, At.X, At.Y);
}

} // namespace karvo
