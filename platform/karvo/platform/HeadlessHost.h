// A host without a window: the control's screen is a bitmap (or a view of memory the caller
// owns), repaints run when asked for. Tests, the benchmark, the fuzzers and the render tool put
// their controls on it.
#pragma once

#include <karvo/platform/Bitmap.h>
#include <karvo/platform/ExceptionReporter.h>
#include <karvo/platform/GraphicControl.h>
#include <karvo/platform/Screen.h>

#include <optional>

namespace karvo {

/// A host that draws the control into memory and runs paints and timers only when told to.
class THeadlessHost : public TControlHost {
public:
    /// Attaches itself to the control; the screen takes the control's size at each paint.
    /// Reports go to ErrorOut, or nowhere when it is null; Errors() keeps them either way.
    /// Kind: of the screen bitmap, and so of the bitmaps the control draws in (TCanvas::
    /// BitmapKind); plain for the tests' reference.
    explicit THeadlessHost(TGraphicControl& Control, std::FILE* ErrorOut = stderr,
                           TRasterKind Kind = TRasterKind::Banded);
    /// As above, but the screen is View, someone else's memory of a fixed size, as a window
    /// system's image is: whatever it holds, the control's paint must make it hold the picture.
    THeadlessHost(TGraphicControl& Control, TPixmap View, std::FILE* ErrorOut = stderr,
                  TRasterKind Kind = TRasterKind::Banded);
    ~THeadlessHost() override;
    THeadlessHost(const THeadlessHost&) = delete;
    THeadlessHost& operator=(const THeadlessHost&) = delete;

    /// Runs the control's Paint if a repaint is pending (or always, with Force); false when
    /// the paint raised (the exception went to the default handler). Nothing once the control
    /// is destroyed.
    bool ProcessPaint(bool Force = false);
    /// True from the start and after each request, until ProcessPaint runs the paint.
    bool RepaintPending() const { return FScreen.RepaintPending(); }
    /// The device pixel ratio of the screen (1 by default; taken as SaneDeviceRatio makes it):
    /// the screen bitmap takes it at the next paint, a view's canvas at once. A change asks for
    /// a repaint.
    double DeviceRatio() const { return FRatio; }
    /// Sets DeviceRatio.
    void SetDeviceRatio(double Ratio);
    /// How many times a repaint was asked for, counted whether or not it ran.
    int RepaintRequests() const { return FRequests; }
    /// How many paints ProcessPaint ran, whether or not they raised.
    int Paints() const { return FScreen.Paints(); }

    /// The control's one-shot timer: whether one is pending and after how many milliseconds.
    /// The host has no clock: ElapseTimer makes the pending one elapse now (calls the control's
    /// TimerElapsed, what it raises going to the default handler); false when none is pending.
    bool TimerPending() const { return FTimer >= 0; }
    int TimerDelay() const { return FTimer; } ///< -1 when none is pending
    bool ElapseTimer();                       ///< see TimerPending

    /// The screen bitmap (empty on a host whose screen is a view).
    TBitmap& Screen() { return FScreen.Bitmap(); }
    /// Every exception that reached the default handler.
    const TExceptionReporter& Errors() const { return FReporter; }

    /// What HintColor gives; a test may set another.
    TColor HintColorValue = clInfoBk;
    /// The control's own system colours; none (the default): the process's table.
    void SetSystemColors(const std::optional<TSystemColors>& Colors);

    const TSystemColors* SystemColors() const override { return FColors ? &*FColors : nullptr; }

    void RequestRepaint() override;
    TCanvas& ScreenCanvas() override { return FOnView ? FViewCanvas : FScreen.Canvas(); }
    TColor HintColor() const override { return HintColorValue; }
    void HandleException(const std::exception& E) override;
    void StartTimer(int Milliseconds) override { FTimer = Milliseconds < 0 ? 0 : Milliseconds; }
    void StopTimer() override { FTimer = -1; }
    void ControlDestroyed(TGraphicControl& Control) override;

private:
    TGraphicControl* FControl; ///< null once the control is destroyed
    double FRatio = 1;
    TScreen FScreen;
    bool FOnView = false;
    TSurface FView;
    TCanvas FViewCanvas{FView};
    TExceptionReporter FReporter;
    int FRequests = 0;
    int FTimer = -1; ///< the pending timer's delay; -1 for none
    std::optional<TSystemColors> FColors;
};

} // namespace karvo
