// A host without a screen: the control's screen is a bitmap, repaints run when asked for.
#pragma once

#include <karvo/platform/Bitmap.h>
#include <karvo/platform/ExceptionReporter.h>
#include <karvo/platform/GraphicControl.h>

namespace karvo {

class THeadlessHost : public TControlHost {
public:
    // Attaches itself to the control; the screen takes the control's size at each paint.
    explicit THeadlessHost(TGraphicControl& Control, std::FILE* ErrorOut = stderr);
    ~THeadlessHost() override;

    // Runs the control's Paint if a repaint is pending (or always, with Force); false when
    // the paint raised (the exception went to the default handler). Nothing once the control
    // is destroyed.
    bool ProcessPaint(bool Force = false);
    bool RepaintPending() const { return FPending; }
    int RepaintRequests() const { return FRequests; }
    int Paints() const { return FPaints; }

    TBitmap& Screen() { return FScreen; }
    const TExceptionReporter& Errors() const { return FReporter; }

    TColor HintColorValue = clInfoBk;

    void RequestRepaint() override;
    TCanvas& ScreenCanvas() override { return FScreen.Canvas(); }
    TColor HintColor() const override { return HintColorValue; }
    void HandleException(const std::exception& E) override;
    void ControlDestroyed(TGraphicControl& Control) override;

private:
    TGraphicControl* FControl; // null once the control is destroyed
    TBitmap FScreen;
    TExceptionReporter FReporter;
    bool FPending = true;
    int FRequests = 0;
    int FPaints = 0;
};

} // namespace karvo
