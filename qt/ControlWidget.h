// A Qt widget that puts one windowless control on the screen: it keeps the control's screen
// image, paints the control when it asked for it, and delivers the mouse to it.
#pragma once

#include "platform/Canvas.h"
#include "platform/ExceptionReporter.h"
#include "platform/GraphicControl.h"
#include "platform/Surface.h"

#include <QImage>
#include <QWidget>

#include <cstdio>
#include <memory>

class TControlWidget : public QWidget, public TControlHost {
public:
    // An empty host (a placeholder of a form description); SetControl gives it its control.
    explicit TControlWidget(QWidget* Parent = nullptr);
    // Hosts Control at the control's size.
    explicit TControlWidget(TGraphicControl& Control, QWidget* Parent = nullptr,
                            std::FILE* ErrorOut = stderr);
    ~TControlWidget() override;

    // Makes this widget the control's host and takes the control's size; nullptr detaches the
    // current control (which must then not be used through this widget any more).
    void SetControl(TGraphicControl* Control);
    TGraphicControl* Control() const { return FControl; }

    bool RepaintPending() const { return FPending; }
    int Paints() const { return FPaints; }
    const TExceptionReporter& Errors() const { return FReporter; }
    // The screen image as last shown (0x00RRGGBB pixels).
    const QImage& ScreenImage() const { return FImage; }

    void RequestRepaint() override;
    TCanvas& ScreenCanvas() override;
    TColor HintColor() const override { return clInfoBk; }
    void HandleException(const std::exception& E) override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    // Gives the screen image the control's size; true when it was made anew.
    bool EnsureScreen();
    void DeliverPress(QMouseEvent* Event, TShiftState Extra);
    template <typename F> void Guarded(F&& Action);

    TGraphicControl* FControl = nullptr;
    QImage FImage;
    std::unique_ptr<TSurface> FSurface;
    std::unique_ptr<TCanvas> FCanvas;
    TExceptionReporter FReporter;
    bool FPending = true;
    int FPaints = 0;
};
