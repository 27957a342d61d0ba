#include <karvo/ControlWidget.h>

#include "MouseInput.h"
#include <karvo/platform/MouseDelivery.h>

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace karvo {

TControlWidget::TControlWidget(QWidget* Parent) : QWidget(Parent) {
    // The control paints every pixel of its rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover needs the moves without a button held.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        if (!FControl) return;
        Guarded([this] { FControl->TimerElapsed(); });
        update();
    });
}

TControlWidget::TControlWidget(TGraphicControl& Control, QWidget* Parent, std::FILE* ErrorOut)
    : TControlWidget(Parent) {
    FReporter = TExceptionReporter(ErrorOut);
    SetControl(&Control);
}

TControlWidget::~TControlWidget() {
    SetControl(nullptr);
}

void TControlWidget::SetControl(TGraphicControl* Control) {
    FTimer.stop();
    if (FControl && FControl->Host() == this) FControl->SetHost(nullptr);
    FControl = Control;
    if (!FControl) return;
    FControl->SetHost(this);
    resize(std::max(FControl->Width(), 0), std::max(FControl->Height(), 0));
    EnsureScreen();
    RequestRepaint();
}

void TControlWidget::EnsureScreen() {
    const QSize Size(FControl ? std::max(FControl->Width(), 0) : width(),
                     FControl ? std::max(FControl->Height(), 0) : height());
    // The screen's own ratio (it changes when the window moves to another screen); one Qt
    // should never report is held to a sane one.
    const double Ratio = SaneDeviceRatio(devicePixelRatioF());
    if (Size == FScreenSize && Ratio == FScreenRatio) return;
    FScreenSize = Size;
    FScreenRatio = Ratio;
    try {
        // Emptied first, so that the screen takes the ratio even where its size does not fit.
        if (Ratio != FScreen.DeviceRatio()) {
            FScreen.SetSize(0, 0);
            FScreen.SetDeviceRatio(Ratio);
        }
        FScreen.SetSize(Size.width(), Size.height());
    } catch (const EOutOfResources&) {
        FScreen.SetSize(0, 0); // beyond any screen: nothing is shown
    }
    RequestRepaint();
}

QImage TControlWidget::ScreenPixels() {
    // A colour still recorded is written out before the memory is read.
    const TConstPixmap P = FScreen.Surface().PixelsToRead();
    if (!P.Bits) return QImage();
    QImage Image(reinterpret_cast<const uchar*>(P.Bits), P.Width, P.Height,
                 P.Stride * qsizetype(sizeof(TPixel)), QImage::Format_RGB32);
    // Drawn at its logical size, so Qt puts the device pixels on the screen unscaled.
    Image.setDevicePixelRatio(FScreen.DeviceRatio());
    return Image;
}

QImage TControlWidget::ScreenImage() {
    QImage Image = ScreenPixels().copy();
    Image.setDevicePixelRatio(FScreen.DeviceRatio());
    return Image;
}

void TControlWidget::RequestRepaint() {
    FPending = true;
    update();
}

TCanvas& TControlWidget::ScreenCanvas() {
    EnsureScreen();
    return FScreen.Canvas();
}

void TControlWidget::HandleException(const std::exception& E) {
    FReporter.Report(E);
}

void TControlWidget::StartTimer(int Milliseconds) {
    FTimer.start(std::max(Milliseconds, 0));
}

void TControlWidget::StopTimer() {
    FTimer.stop();
}

void TControlWidget::ControlDestroyed(TGraphicControl& Control) {
    if (&Control != FControl) return;
    FControl = nullptr;
    FTimer.stop();
    update();
}

bool TControlWidget::event(QEvent* Event) {
    // On another screen the ratio may differ: the next paint event sizes the screen for it.
    if (Event->type() == QEvent::ScreenChangeInternal && FControl) EnsureScreen();
    return QWidget::event(Event);
}

void TControlWidget::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    if (!FControl) {
        Painter.fillRect(rect(), palette().window());
        return;
    }
    PaintPending();
    Painter.drawImage(0, 0, ScreenPixels());
}

void TControlWidget::PaintPending() {
    if (!FControl) return;
    EnsureScreen();
    if (!FPending) return;
    FPending = false;
    ++FPaints;
    Guarded([this] { FControl->Paint(); });
    Painted();
}

void TControlWidget::resizeEvent(QResizeEvent*) {
    if (!FControl) return;
    Guarded([this] {
        FControl->SetWidth(width());
        FControl->SetHeight(height());
    });
    EnsureScreen();
}

void TControlWidget::HandlePress(QMouseEvent* Event, TShiftState Extra) {
    const auto Button = ControlButton(Event->button());
    if (!FControl || !Button) return;
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ControlShift(Event->modifiers(), Event->buttons()) | Extra;
    Guarded([&] { DeliverPress(*FControl, *Button, Shift, P.x(), P.y()); });
    // What the press drew on the screen (a value tip) shows without a paint of the control.
    update();
}

void TControlWidget::mousePressEvent(QMouseEvent* Event) {
    HandlePress(Event, 0);
}

void TControlWidget::mouseDoubleClickEvent(QMouseEvent* Event) {
    // The second press of a double click is a press like any other.
    HandlePress(Event, ssDouble);
}

void TControlWidget::mouseMoveEvent(QMouseEvent* Event) {
    if (!FControl) return;
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ControlShift(Event->modifiers(), Event->buttons());
    Guarded([&] { FControl->MouseMove(Shift, P.x(), P.y()); });
}

void TControlWidget::leaveEvent(QEvent* Event) {
    if (FControl) Guarded([this] { FControl->MouseLeave(); });
    QWidget::leaveEvent(Event);
}

void TControlWidget::mouseReleaseEvent(QMouseEvent* Event) {
    const auto Button = ControlButton(Event->button());
    if (!FControl || !Button) return;
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ControlShift(Event->modifiers(), Event->buttons());
    Guarded([&] { DeliverRelease(*FControl, *Button, Shift, P.x(), P.y()); });
}

} // namespace karvo
