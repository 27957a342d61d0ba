/*
 * Maps Qt key presses and releases to the chart's keys, keeping no state between them. A press is
 * judged by key and modifiers, a release by key alone.
 */
#include "KeyInput.h"

namespace karvo {

TFaceKey FaceKeyOf(const QKeyEvent& Event) {
    // False with any modifier held, so Ctrl+Left becomes fkOther and moves nothing.
    const bool Plain = Event.modifiers() == Qt::NoModifier;
    switch (Event.key()) {
    case Qt::Key_Left:
        return Plain ? fkPrevious : fkOther;
    case Qt::Key_Right:
        return Plain ? fkNext : fkOther;
    case Qt::Key_Home:
        return Plain ? fkFirst : fkOther;
    case Qt::Key_End:
        return Plain ? fkLast : fkOther;
    case Qt::Key_Menu:
        return fkTip;
    case Qt::Key_F10:
        return Event.modifiers() == Qt::ShiftModifier ? fkTip : fkOther;
    case Qt::Key_S:
        return Plain ? fkPlay : fkOther;
    case Qt::Key_Escape:
        return fkEscape;
    default:
        return fkOther;
    }
}

TFaceKey ReleasedFaceKeyOf(const QKeyEvent& Event) {
    // Modifiers are left out because Shift may go up before F10, and the tip must still end.
    return Event.key() == Qt::Key_Menu || Event.key() == Qt::Key_F10 ? fkTip : fkOther;
}

} // namespace karvo
