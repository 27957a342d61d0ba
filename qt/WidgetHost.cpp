#include "WidgetHost.h"

#include "MouseInput.h"
#include <karvo/platform/MouseDelivery.h>

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <set>

namespace karvo {

namespace {

std::set<TWidgetHost*>& Hosts() {
    static std::set<TWidgetHost*> All;
    return All;
}

} // namespace

void PrepareHostWidget(QWidget& Widget) {
    // The control paints every pixel of its rectangle.
    Widget.setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover needs the moves without a button held.
    Widget.setMouseTracking(true);
    Widget.setFocusPolicy(Qt::NoFocus);
}

void ForEachWidgetHost(const std::function<void(TWidgetHost&)>& Action) {
    // A copy: the action may destroy a widget and its host.
    const std::set<TWidgetHost*> All = Hosts();
    for (TWidgetHost* Host : All)
        if (Hosts().count(Host)) Action(*Host);
}

TWidgetHost::TWidgetHost(QWidget& Widget, std::FILE* ErrorOut)
    : FWidget(Widget), FReporter(ErrorOut) {
    Hosts().insert(this);
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, &FWidget, [this] {
        if (!FControl) return;
        Guarded([this] { FControl->TimerElapsed(); });
        FWidget.update();
    });
}

TWidgetHost::~TWidgetHost() {
    Hosts().erase(this);
    SetControl(nullptr);
}

bool TWidgetHost::Focused() const {
    return FWidget.hasFocus();
}

void TWidgetHost::SetControl(TGraphicControl* Control) {
    FTimer.stop();
    if (FControl && FControl->Host() == this) FControl->SetHost(nullptr);
    FControl = Control;
    if (!FControl) return;
    FControl->SetHost(this);
    FWidget.resize(std::max(FControl->Width(), 0), std::max(FControl->Height(), 0));
    EnsureScreen();
    RequestRepaint();
}

void TWidgetHost::SetSystemColors(std::optional<TSystemColors> Colors) {
    if (Colors == FColors) return;
    FColors = Colors;
    if (FControl) FControl->Invalidate();
}

void TWidgetHost::EnsureScreen() {
    const QSize Size(FControl ? std::max(FControl->Width(), 0) : FWidget.width(),
                     FControl ? std::max(FControl->Height(), 0) : FWidget.height());
    // The screen's own ratio (it changes when the window moves to another screen); one Qt
    // should never report is held to a sane one.
    if (FScreen.Follow(Size.width(), Size.height(), FWidget.devicePixelRatioF())) RequestRepaint();
}

QImage TWidgetHost::ScreenPixels() {
    // A colour still recorded is written out before the memory is read.
    const TConstPixmap P = FScreen.Bitmap().Surface().PixelsToRead();
    if (!P.Bits) return QImage();
    QImage Image(reinterpret_cast<const uchar*>(P.Bits), P.Width, P.Height,
                 P.Stride * qsizetype(sizeof(TPixel)), QImage::Format_RGB32);
    // Drawn at its logical size, so Qt puts the device pixels on the screen unscaled.
    Image.setDevicePixelRatio(FScreen.Bitmap().DeviceRatio());
    return Image;
}

QImage TWidgetHost::ScreenImage() {
    QImage Image = ScreenPixels().copy();
    Image.setDevicePixelRatio(FScreen.Bitmap().DeviceRatio());
    return Image;
}

void TWidgetHost::RequestRepaint() {
    FScreen.RequestRepaint();
    FWidget.update();
}

TCanvas& TWidgetHost::ScreenCanvas() {
    EnsureScreen();
    return FScreen.Canvas();
}

void TWidgetHost::HandleException(const std::exception& E) {
    FReporter.Report(E);
}

void TWidgetHost::ControlDestroyed(TGraphicControl& Control) {
    if (&Control != FControl) return;
    FControl = nullptr;
    FTimer.stop();
    FWidget.update();
}

void TWidgetHost::StartTimer(int Milliseconds) {
    FTimer.start(std::max(Milliseconds, 0));
}

void TWidgetHost::StopTimer() {
    FTimer.stop();
}

void TWidgetHost::ScreenChanged() {
    // On another screen the ratio may differ: the next paint event sizes the screen for it.
    if (FControl) EnsureScreen();
}

void TWidgetHost::Paint() {
    QPainter Painter(&FWidget);
    if (!FControl) {
        Painter.fillRect(FWidget.rect(), FWidget.palette().window());
        return;
    }
    PaintPending();
    Painter.drawImage(0, 0, ScreenPixels());
}

void TWidgetHost::PaintPending() {
    if (!FControl) return;
    EnsureScreen();
    if (!FScreen.TakeRepaint()) return;
    Guarded([this] { FControl->Paint(); });
    Painted();
}

void TWidgetHost::Resized() {
    if (!FControl) return;
    Guarded([this] {
        FControl->SetWidth(FWidget.width());
        FControl->SetHeight(FWidget.height());
    });
    EnsureScreen();
}

void TWidgetHost::MousePress(QMouseEvent* Event, bool Double) {
    const auto Button = ControlButton(Event->button());
    if (!FControl || !Button) return;
    const QPoint P = Event->position().toPoint();
    // The second press of a double click is a press like any other.
    TShiftState Shift = ControlShift(Event->modifiers(), Event->buttons());
    if (Double) Shift = TShiftState(Shift | ssDouble);
    // A repaint the press itself asked for (focus coming in) is done first, so that it does
    // not cover what the press draws on the screen.
    PaintPending();
    Guarded([&] { DeliverPress(*FControl, *Button, Shift, P.x(), P.y()); });
    // What the press drew on the screen (a value tip) shows without a paint of the control.
    FWidget.update();
}

void TWidgetHost::MouseMove(QMouseEvent* Event) {
    if (!FControl) return;
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ControlShift(Event->modifiers(), Event->buttons());
    Guarded([&] { FControl->MouseMove(Shift, P.x(), P.y()); });
}

void TWidgetHost::MouseLeave() {
    if (FControl) Guarded([this] { FControl->MouseLeave(); });
}

void TWidgetHost::MouseRelease(QMouseEvent* Event) {
    const auto Button = ControlButton(Event->button());
    if (!FControl || !Button) return;
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ControlShift(Event->modifiers(), Event->buttons());
    Guarded([&] { DeliverRelease(*FControl, *Button, Shift, P.x(), P.y()); });
}

} // namespace karvo
