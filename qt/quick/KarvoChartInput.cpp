// KarvoChart from the mouse and the keyboard, as KarvoWidget takes them.
#include "KarvoChart.h"

#include "../KeyInput.h"
#include "../MouseInput.h"
#include "KarvoChartLog.h"

#include <karvo/Karvo.h>
#include <karvo/platform/MouseDelivery.h>

#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace karvo {

Q_LOGGING_CATEGORY(lcKarvoQuick, "karvo")

void KarvoChart::HandlePress(QMouseEvent* Event, TShiftState Extra) {
    const auto Button = ControlButton(Event->button());
    if (!Button) {
        Event->ignore();
        return;
    }
    if (!hasActiveFocus()) {
        forceActiveFocus(Qt::MouseFocusReason);
        // The focus indicator is painted first, so that it does not paint over what the
        // press draws (a value tip).
        PaintPending();
    }
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ControlShift(Event->modifiers(), Event->buttons()) | Extra;
    FFace.AsUser([&] { DeliverPress(chart(), *Button, Shift, P.x(), P.y()); });
    // What the press drew on the screen shows without a paint of the chart.
    polish();
}

void KarvoChart::mousePressEvent(QMouseEvent* Event) {
    HandlePress(Event, 0);
}

void KarvoChart::mouseDoubleClickEvent(QMouseEvent* Event) {
    // The second press of a double click is a press like any other.
    HandlePress(Event, ssDouble);
}

void KarvoChart::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ControlShift(Event->modifiers(), Event->buttons());
    Guarded([&] { chart().MouseMove(Shift, P.x(), P.y()); });
}

void KarvoChart::hoverMoveEvent(QHoverEvent* Event) {
    // The widget's mouse tracking: moves without a button held.
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ControlShift(Event->modifiers(), Qt::NoButton);
    Guarded([&] { chart().MouseMove(Shift, P.x(), P.y()); });
}

void KarvoChart::hoverLeaveEvent(QHoverEvent* Event) {
    Guarded([&] { chart().MouseLeave(); });
    polish(); // a hover tip taken away
    QQuickItem::hoverLeaveEvent(Event);
}

void KarvoChart::mouseReleaseEvent(QMouseEvent* Event) {
    const auto Button = ControlButton(Event->button());
    if (!Button) return;
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ControlShift(Event->modifiers(), Event->buttons());
    Guarded([&] { DeliverRelease(chart(), *Button, Shift, P.x(), P.y()); });
    polish(); // a tip taken away
}

void KarvoChart::keyPressEvent(QKeyEvent* Event) {
    const TKeyOutcome Outcome = FFace.PressKey(FaceKeyOf(*Event), Event->isAutoRepeat());
    polish(); // a hover tip taken away, and what the key drew, show without a paint
    if (!Outcome.Taken) {
        Event->ignore();
        return;
    }
    if (Outcome.TipShown) AnnounceValueTip();
    if (Outcome.Play) playBars();
}

void KarvoChart::keyReleaseEvent(QKeyEvent* Event) {
    if (FFace.ReleaseKey(ReleasedFaceKeyOf(*Event), Event->isAutoRepeat()))
        polish();
    else
        Event->ignore();
}

void KarvoChart::focusInEvent(QFocusEvent* Event) {
    chart().Invalidate(); // the focus indicator
    QQuickItem::focusInEvent(Event);
    // Entering the chart tells the bar the keyboard is on.
    AnnounceFocusedBar(chart().FocusedBar());
}

void KarvoChart::focusOutEvent(QFocusEvent* Event) {
    FFace.FocusOut();
    QQuickItem::focusOutEvent(Event);
}

} // namespace karvo
