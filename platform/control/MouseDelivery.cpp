/*
 * Passes mouse events to a control: a press gets its own button's flag added to the shift state, a
 * release must first pass a bounds test.
 */
#include <karvo/platform/MouseDelivery.h>

namespace karvo {

TShiftState ButtonShift(TMouseButton Button) {
    switch (Button) {
    case mbLeft:
        return ssLeft;
    case mbRight:
        return ssRight;
    case mbMiddle:
        return ssMiddle;
    }
    return 0;
}

void DeliverPress(TGraphicControl& Control, TMouseButton Button, TShiftState Shift, int X, int Y) {
    Control.MouseDown(Button, Shift | ButtonShift(Button), X, Y);
}

bool ReleaseReachesControl(TMouseButton Button, bool Inside) {
    // A left release arrives even from outside, so a drag can end there.
    return Button == mbLeft || Inside;
}

bool DeliverRelease(TGraphicControl& Control, TMouseButton Button, TShiftState Shift, int X,
                    int Y) {
    // At width 100, X = 99 is inside and 100 is not.
    const bool Inside = X >= 0 && Y >= 0 && X < Control.Width() && Y < Control.Height();
    if (!ReleaseReachesControl(Button, Inside)) return false;
    Control.MouseUp(Button, Shift, X, Y);
    return true;
}

} // namespace karvo
