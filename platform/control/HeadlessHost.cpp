/*
 * Drives a control without a window: the caller pumps ProcessPaint and ElapseTimer in place of an
 * event loop. A repaint request only marks the screen as pending; a later ProcessPaint takes the
 * mark and calls Paint. Standard exceptions from Paint or TimerElapsed go to the reporter instead
 * of the caller.
 */
#include <karvo/platform/HeadlessHost.h>

#include <algorithm>

namespace karvo {

THeadlessHost::THeadlessHost(TGraphicControl& Control, std::FILE* ErrorOut, TRasterKind Kind)
    : FControl(&Control), FScreen(Kind), FReporter(ErrorOut) {
    FViewCanvas.SetBitmapKind(Kind);
    FControl->SetHost(this);
}

THeadlessHost::THeadlessHost(TGraphicControl& Control, TPixmap View, std::FILE* ErrorOut,
                             TRasterKind Kind)
    : THeadlessHost(Control, ErrorOut, Kind) {
    FOnView = true;
    FView.Attach(View);
}

THeadlessHost::~THeadlessHost() {
    // A control since given to another host keeps that one.
    if (FControl && FControl->Host() == this) FControl->SetHost(nullptr);
}

void THeadlessHost::ControlDestroyed(TGraphicControl& Control) {
    if (&Control == FControl) FControl = nullptr;
}

bool THeadlessHost::ProcessPaint(bool Force) {
    // Having nothing to paint counts as success; false means that Paint threw.
    if (!FControl || (!FScreen.RepaintPending() && !Force)) return true;
    // A screen that cannot take the control's size keeps its old one; the control's own
    // bitmaps of that size fail its paint, which reports it.
    if (!FOnView) FScreen.Follow(FControl->Width(), FControl->Height(), FRatio, false);
    // Cleared before Paint, so a request made while painting stays pending for the next call.
    FScreen.TakeRepaint(true);
    try {
        FControl->Paint();
        return true;
    } catch (const std::exception& E) {
        HandleException(E);
        return false;
    }
}

bool THeadlessHost::ElapseTimer() {
    if (!FControl || FTimer < 0) return false;
    FTimer = -1; // one-shot: the control may start the next one from TimerElapsed
    try {
        FControl->TimerElapsed();
    } catch (const std::exception& E) {
        HandleException(E);
    }
    // True means the timer fired, even if its handler threw.
    return true;
}

void THeadlessHost::SetDeviceRatio(double Ratio) {
    Ratio = SaneDeviceRatio(Ratio);
    if (Ratio == FRatio) return;
    FRatio = Ratio;
    // The screen's bitmap takes the new ratio later, when ProcessPaint calls Follow.
    FViewCanvas.SetDeviceRatio(Ratio);
    RequestRepaint();
}

void THeadlessHost::SetSystemColors(const std::optional<TSystemColors>& Colors) {
    if (Colors == FColors) return;
    FColors = Colors;
    RequestRepaint();
}

void THeadlessHost::RequestRepaint() {
    FScreen.RequestRepaint();
    ++FRequests;
}

void THeadlessHost::HandleException(const std::exception& E) {
    FReporter.Report(E);
}

} // namespace karvo
