// KarvoWidget from the keyboard.
#include "KarvoWidget_p.h"

#include "KarvoAccessible_p.h"
#include "KeyInput.h"

#include <QKeyEvent>

#include <optional>

namespace karvo {

void KarvoWidget::keyPressEvent(QKeyEvent* event) {
    d->FHost.Guarded([&] { d->FChart->HideHoverTip(); });
    if (const auto Move = BarMoveOf(event->key()); Move && event->modifiers() == Qt::NoModifier) {
        d->AsUser([&] { d->FChart->MoveFocusedBar(*Move); });
    } else if (IsTipKey(*event)) {
        // A held key repeats its press; the tip is shown once.
        if (!event->isAutoRepeat()) {
            bool Shown = false;
            d->FHost.Guarded([&] { Shown = d->FChart->ShowFocusedValueTip(); });
            if (Shown) AnnounceValueTip(*this);
        }
        update(); // what the press drew on the screen shows without a paint
    } else if (event->key() == Qt::Key_S && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat()) playBars();
    } else if (event->key() == Qt::Key_Escape) {
        d->FHost.Guarded([&] { d->FChart->HideValueTip(); });
    } else {
        QWidget::keyPressEvent(event);
    }
}

void KarvoWidget::keyReleaseEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Menu || event->key() == Qt::Key_F10) && !event->isAutoRepeat())
        d->FHost.Guarded([&] { d->FChart->HideValueTip(); });
    QWidget::keyReleaseEvent(event);
}

void KarvoWidget::focusInEvent(QFocusEvent* event) {
    d->FChart->Invalidate(); // the focus indicator
    QWidget::focusInEvent(event);
}

void KarvoWidget::focusOutEvent(QFocusEvent* event) {
    d->FHost.Guarded([&] { d->FChart->HideValueTip(); });
    d->FChart->Invalidate();
    QWidget::focusOutEvent(event);
}

} // namespace karvo
