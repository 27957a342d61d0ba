// How every host delivers the mouse to its control, whatever puts the control on a screen (a
// Qt widget, the headless host): the rules live here so that all hosts keep them alike.
#pragma once

#include <karvo/platform/GraphicControl.h>
#include <karvo/platform/Types.h>

namespace karvo {

/// The flag of a button among the held buttons of a TShiftState.
TShiftState ButtonShift(TMouseButton Button);

/// Delivers a press of Button at (X, Y) to the control, the button itself held among Shift's
/// buttons. What the control raises reaches the caller.
void DeliverPress(TGraphicControl& Control, TMouseButton Button, TShiftState Shift, int X, int Y);

/// Whether a release reaches the control: a left press captures the mouse, so its release
/// always does; any other release only when the pointer is over the control.
bool ReleaseReachesControl(TMouseButton Button, bool Inside);

/// Delivers a release of Button at (X, Y) when it reaches the control; false when it does not.
/// What the control raises reaches the caller.
bool DeliverRelease(TGraphicControl& Control, TMouseButton Button, TShiftState Shift, int X, int Y);

} // namespace karvo
