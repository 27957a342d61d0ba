// The host machinery of a Qt widget that shows one windowless control: it keeps the control's
// screen image, paints the control when it asked for it, and delivers the mouse to it. The
// widget forwards its events here; this is not part of the installed face.
#pragma once

#include <karvo/platform/Bitmap.h>
#include <karvo/platform/ExceptionReporter.h>
#include <karvo/platform/GraphicControl.h>
#include <karvo/platform/Screen.h>

#include "SystemColors.h"

#include <QImage>
#include <QSize>
#include <QTimer>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

class QEvent;
class QMouseEvent;
class QWidget;

namespace karvo {

class TWidgetHost : public TControlHost {
public:
    explicit TWidgetHost(QWidget& Widget, std::FILE* ErrorOut = stderr);
    ~TWidgetHost() override;
    TWidgetHost(const TWidgetHost&) = delete;
    TWidgetHost& operator=(const TWidgetHost&) = delete;

    // Makes this the control's host and gives the widget the control's size; nullptr detaches
    // the current control. Either may be destroyed first: each tells the other.
    void SetControl(TGraphicControl* Control);
    TGraphicControl* Control() const { return FControl; }

    bool RepaintPending() const { return FScreen.RepaintPending(); }
    // Runs the control's Paint now if a repaint is pending, as the next paint event would.
    void PaintPending();
    int Paints() const { return FScreen.Paints(); }
    const TExceptionReporter& Errors() const { return FReporter; }
    // A copy of the screen image as it is shown (0x00RRGGBB pixels), at the screen's device
    // pixel ratio.
    QImage ScreenImage();

    // The control's own system colours; nothing: the process's table.
    void SetSystemColors(std::optional<TSystemColors> Colors);
    const TSystemColors* SystemColors() const override { return FColors ? &*FColors : nullptr; }

    void RequestRepaint() override;
    TCanvas& ScreenCanvas() override;
    TColor HintColor() const override { return clInfoBk; }
    void HandleException(const std::exception& E) override;
    void ControlDestroyed(TGraphicControl& Control) override;
    bool Focused() const override;
    // A single-shot QTimer; its timeout calls the control's TimerElapsed.
    void StartTimer(int Milliseconds) override;
    void StopTimer() override;

    // Runs Action; what escapes it goes to the default handler, never through Qt.
    template <typename F> void Guarded(F&& Action) { GuardedIn(*this, Action); }

    // The widget's events, forwarded.
    void ScreenChanged();
    void Paint();
    void Resized();
    void MousePress(QMouseEvent* Event, bool Double);
    void MouseMove(QMouseEvent* Event);
    void MouseRelease(QMouseEvent* Event);
    void MouseLeave();

protected:
    // Called after each paint of the control, whether or not it succeeded.
    virtual void Painted() {}

private:
    // Gives the screen image the control's size.
    void EnsureScreen();
    // The screen's pixels as an image that refers to them, valid until the screen next changes.
    QImage ScreenPixels();

    QWidget& FWidget;
    TGraphicControl* FControl = nullptr;
    // A bitmap, so that a paint's last bitmap can become it without a copy.
    TScreen FScreen;
    TExceptionReporter FReporter;
    std::optional<TSystemColors> FColors;
    QTimer FTimer;
};

// Sets up a widget as a host of a control that paints every pixel of its rectangle.
void PrepareHostWidget(QWidget& Widget);

// Runs Action on every host alive (the GUI thread's): a change of the shared colours repaints
// them all.
void ForEachWidgetHost(const std::function<void(TWidgetHost&)>& Action);

} // namespace karvo
