// KarvoWidget from the keyboard: the face core's keys.
#include "KarvoWidget_p.h"

#include "KarvoAccessible_p.h"
#include "KeyInput.h"

#include <QKeyEvent>

namespace karvo {

void KarvoWidget::keyPressEvent(QKeyEvent* event) {
    const TKeyOutcome Outcome = d->FFace.PressKey(FaceKeyOf(*event), event->isAutoRepeat());
    if (!Outcome.Taken) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (Outcome.TipShown) AnnounceValueTip(*this);
    if (Outcome.Play) playBars();
    update(); // what the key drew on the screen shows without a paint
}

void KarvoWidget::keyReleaseEvent(QKeyEvent* event) {
    if (d->FFace.ReleaseKey(ReleasedFaceKeyOf(*event), event->isAutoRepeat())) update();
    QWidget::keyReleaseEvent(event);
}

void KarvoWidget::focusInEvent(QFocusEvent* event) {
    chart().Invalidate(); // the focus indicator
    QWidget::focusInEvent(event);
}

void KarvoWidget::focusOutEvent(QFocusEvent* event) {
    d->FFace.FocusOut();
    QWidget::focusOutEvent(event);
}

} // namespace karvo
