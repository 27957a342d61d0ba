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
    if (FControl && FControl->Host() == this) FControl->SetHost(nullptr);
}

void THeadlessHost::ControlDestroyed(TGraphicControl& Control) {
    if (&Control == FControl) FControl = nullptr;
}

bool THeadlessHost::ProcessPaint(bool Force) {
    if (!FControl || (!FPending && !Force)) return true;
    FPending = false;
    try {
        // A screen that cannot take the control's size keeps its old one; the control's own
        // bitmaps of that size fail its paint, which reports it.
        if (!FOnView) {
            if (FScreen.DeviceRatio() != FRatio) {
                // Emptied first, so that the screen takes the ratio even where its size does
                // not fit at it.
                FScreen.SetSize(0, 0);
                FScreen.SetDeviceRatio(FRatio);
            }
            FScreen.SetSize(std::max(FControl->Width(), 0), std::max(FControl->Height(), 0));
        }
    } catch (const std::exception&) {
    }
    ++FPaints;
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
    return true;
}

void THeadlessHost::SetDeviceRatio(double Ratio) {
    Ratio = SaneDeviceRatio(Ratio);
    if (Ratio == FRatio) return;
    FRatio = Ratio;
    FViewCanvas.SetDeviceRatio(Ratio);
    RequestRepaint();
}

void THeadlessHost::RequestRepaint() {
    FPending = true;
    ++FRequests;
}

void THeadlessHost::HandleException(const std::exception& E) {
    FReporter.Report(E);
}

} // namespace karvo
