// Translation of Qt's mouse input into the control's terms.
#pragma once

#include <karvo/platform/Types.h>

#include <QMouseEvent>

#include <optional>

namespace karvo {

// The control's button for a Qt button; none for buttons a control does not know.
std::optional<TMouseButton> ControlButton(Qt::MouseButton Button);
// Modifier keys and held buttons of an event.
TShiftState ControlShift(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
// Whether a release reaches the control: a left press captures the mouse, so its release
// always does; any other release only when the pointer is over the control.
bool ReleaseReachesControl(TMouseButton Button, bool Inside);

} // namespace karvo
