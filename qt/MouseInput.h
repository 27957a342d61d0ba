// Translation of Qt's mouse input into the control's terms; how it is delivered is the
// platform's (<karvo/platform/MouseDelivery.h>).
#pragma once

#include <karvo/platform/Types.h>

#include <QMouseEvent>

#include <optional>

namespace karvo {

// The control's button for a Qt button; none for buttons a control does not know.
std::optional<TMouseButton> ControlButton(Qt::MouseButton Button);
// Modifier keys and held buttons of an event.
TShiftState ControlShift(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);

} // namespace karvo
