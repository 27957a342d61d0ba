/*
 * Turns Qt's mouse buttons, modifiers and held buttons into the control's own types, without
 * state. Buttons other than left, right and middle give no value, or no bit in the mask.
 */
#include "MouseInput.h"

namespace karvo {

std::optional<TMouseButton> ControlButton(Qt::MouseButton Button) {
    switch (Button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

// On a release Qt's buttons() no longer holds the released button, so its bit is absent here.
TShiftState ControlShift(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
    TShiftState Shift = 0;
    if (Modifiers & Qt::ShiftModifier) Shift |= ssShift;
    if (Modifiers & Qt::ControlModifier) Shift |= ssCtrl;
    if (Modifiers & Qt::AltModifier) Shift |= ssAlt;
    if (Buttons & Qt::LeftButton) Shift |= ssLeft;
    if (Buttons & Qt::RightButton) Shift |= ssRight;
    if (Buttons & Qt::MiddleButton) Shift |= ssMiddle;
    return Shift;
}

} // namespace karvo
