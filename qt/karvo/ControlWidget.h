// A Qt widget that puts one windowless control on the screen: it keeps the control's screen
// image, paints the control when it asked for it, and delivers the mouse to it.
#pragma once

#include <karvo/platform/Bitmap.h>
#include <karvo/platform/ExceptionReporter.h>
#include <karvo/platform/GraphicControl.h>

#include <QImage>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace karvo {

class TControlWidget : public QWidget, public TControlHost {
public:
    // An empty host (a placeholder of a form description); SetControl gives it its control.
    explicit TControlWidget(QWidget* Parent = nullptr);
    // Hosts Control at the control's size.
    explicit TControlWidget(TGraphicControl& Control, QWidget* Parent = nullptr,
                            std::FILE* ErrorOut = stderr);
    ~TControlWidget() override;

    // Makes this widget the control's host and takes the control's size; nullptr detaches the
    // current control. Either may be destroyed first: each tells the other.
    void SetControl(TGraphicControl* Control);
    TGraphicControl* Control() const { return FControl; }

    bool RepaintPending() const { return FPending; }
    // Runs the control's Paint now if a repaint is pending, as the next paint event would.
    void PaintPending();
    int Paints() const { return FPaints; }
    const TExceptionReporter& Errors() const { return FReporter; }
    // A copy of the screen image as it is shown (0x00RRGGBB pixels), at the screen's device
    // pixel ratio.
    QImage ScreenImage();

    void RequestRepaint() override;
    TCanvas& ScreenCanvas() override;
    TColor HintColor() const override { return clInfoBk; }
    void HandleException(const std::exception& E) override;
    void ControlDestroyed(TGraphicControl& Control) override;
    bool Focused() const override { return hasFocus(); }
    // A single-shot QTimer; its timeout calls the control's TimerElapsed.
    void StartTimer(int Milliseconds) override;
    void StopTimer() override;

protected:
    // Called after each paint of the control, whether or not it succeeded.
    virtual void Painted() {}
    // Runs Action; what escapes it goes to the default handler, never through Qt.
    template <typename F> void Guarded(F&& Action) {
        try {
            Action();
        } catch (const std::exception& E) {
            HandleException(E);
        }
    }

    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    // Gives the screen image the control's size.
    void EnsureScreen();
    // The screen's pixels as an image that refers to them, valid until the screen next changes.
    QImage ScreenPixels();
    void HandlePress(QMouseEvent* Event, TShiftState Extra);

    TGraphicControl* FControl = nullptr;
    // The screen is a bitmap, so that a paint's last bitmap can become it without a copy.
    TBitmap FScreen;
    QSize FScreenSize{-1, -1}; // the size last asked of it
    double FScreenRatio = 1;   // the device pixel ratio last asked of it
    TExceptionReporter FReporter;
    bool FPending = true;
    int FPaints = 0;
    QTimer FTimer;
};

} // namespace karvo
