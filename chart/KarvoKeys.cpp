// The chart from the keyboard: the current bar and its value tip without a mouse.
#include <karvo/Karvo.h>

#include <algorithm>

namespace karvo {

void TKarvo::MoveCurrentBar(TBarMove Move) {
    const int N = ShownBars();
    if (!FPainted || !FDownBar || N == 0) return;
    const int Current = FCurrentBar;
    int Target = 0;
    switch (Move) {
    case bmPrevious:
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
    PressBar(Target);
}

void TKarvo::PressBar(int Bar) {
    if (!FPainted || Bar < 1 || Bar > ShownBars()) return;
    SetCurrentBar(static_cast<unsigned char>(Bar));
}

bool TKarvo::ShowCurrentValueTip() {
    const int N = ShownBars();
    if (!FPainted || FCurrentBar == 0 || FCurrentBar > N) return false;
    const TPoint At = Slots().Centre(FCurrentBar);
    MouseDown(mbRight, 0, At.X, At.Y);
    FKeyTip = At;
    return true;
}

void TKarvo::HideValueTip() {
    if (!FKeyTip) return;
    const TPoint At = *FKeyTip;
    FKeyTip.reset();
    MouseUp(mbRight, 0, At.X, At.Y);
}

} // namespace karvo
