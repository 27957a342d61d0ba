/*
 * Forwards a widget's Qt events to the TWidgetHost it also is, which does the work for the hosted
 * control.
 */
#include "ControlWidget.h"

#include <QEvent>

namespace karvo {

// QWidget is the first base and so is already constructed when the host takes a reference to it.
TControlWidget::TControlWidget(QWidget* Parent)
    : QWidget(Parent), TWidgetHost(static_cast<QWidget&>(*this)) {
    PrepareHostWidget(*this);
}

TControlWidget::TControlWidget(TGraphicControl& Control, QWidget* Parent, std::FILE* ErrorOut)
    : QWidget(Parent), TWidgetHost(static_cast<QWidget&>(*this), ErrorOut) {
    PrepareHostWidget(*this);
    SetControl(&Control);
}

bool TControlWidget::event(QEvent* Event) {
    // The event still goes on to QWidget, which hands it out to the handlers below.
    if (Event->type() == QEvent::ScreenChangeInternal) ScreenChanged();
    return QWidget::event(Event);
}

void TControlWidget::paintEvent(QPaintEvent*) {
    Paint();
}

void TControlWidget::resizeEvent(QResizeEvent*) {
    Resized();
}

void TControlWidget::mousePressEvent(QMouseEvent* Event) {
    MousePress(Event, false);
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so it is passed
// on as a press with the flag set.
void TControlWidget::mouseDoubleClickEvent(QMouseEvent* Event) {
    MousePress(Event, true);
}

void TControlWidget::mouseMoveEvent(QMouseEvent* Event) {
    MouseMove(Event);
}

void TControlWidget::mouseReleaseEvent(QMouseEvent* Event) {
    MouseRelease(Event);
}

void TControlWidget::leaveEvent(QEvent* Event) {
    MouseLeave();
    QWidget::leaveEvent(Event);
}

} // namespace karvo
