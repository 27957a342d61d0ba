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

#include <optional>

namespace karvo {

Q_LOGGING_CATEGORY(lcKarvoQuick, "karvo.quick")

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
    AsUser([&] { DeliverPress(*FChart, *Button, Shift, P.x(), P.y()); });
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
    Guarded([&] { FChart->MouseMove(Shift, P.x(), P.y()); });
}

void KarvoChart::hoverMoveEvent(QHoverEvent* Event) {
    // The widget's mouse tracking: moves without a button held.
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ControlShift(Event->modifiers(), Qt::NoButton);
    Guarded([&] { FChart->MouseMove(Shift, P.x(), P.y()); });
}

void KarvoChart::hoverLeaveEvent(QHoverEvent* Event) {
    Guarded([&] { FChart->MouseLeave(); });
    polish(); // a hover tip taken away
    QQuickItem::hoverLeaveEvent(Event);
}

void KarvoChart::mouseReleaseEvent(QMouseEvent* Event) {
    const auto Button = ControlButton(Event->button());
    if (!Button) return;
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ControlShift(Event->modifiers(), Event->buttons());
    Guarded([&] { DeliverRelease(*FChart, *Button, Shift, P.x(), P.y()); });
    polish(); // a tip taken away
}

void KarvoChart::keyPressEvent(QKeyEvent* Event) {
    if (const auto Move = BarMoveOf(Event->key()); Move && Event->modifiers() == Qt::NoModifier) {
        AsUser([&] { FChart->MoveFocusedBar(*Move); });
    } else if (IsTipKey(*Event)) {
        // A held key repeats its press; the tip is shown once.
        if (!Event->isAutoRepeat()) Guarded([&] { FChart->ShowFocusedValueTip(); });
        polish(); // what the press drew on the screen shows without a paint
    } else if (Event->key() == Qt::Key_S && Event->modifiers() == Qt::NoModifier) {
        if (!Event->isAutoRepeat()) playBars();
    } else if (Event->key() == Qt::Key_Escape) {
        Guarded([&] { FChart->HideValueTip(); });
        polish();
    } else {
        Event->ignore();
    }
}

void KarvoChart::keyReleaseEvent(QKeyEvent* Event) {
    if ((Event->key() == Qt::Key_Menu || Event->key() == Qt::Key_F10) && !Event->isAutoRepeat()) {
        Guarded([&] { FChart->HideValueTip(); });
        polish();
    } else {
        Event->ignore();
    }
}

void KarvoChart::focusInEvent(QFocusEvent* Event) {
    FChart->Invalidate(); // the focus indicator
    QQuickItem::focusInEvent(Event);
}

void KarvoChart::focusOutEvent(QFocusEvent* Event) {
    Guarded([&] { FChart->HideValueTip(); });
    FChart->Invalidate();
    QQuickItem::focusOutEvent(Event);
}

} // namespace karvo
