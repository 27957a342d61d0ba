#include "SpinEdit.h"

#include <QApplication>
#include <QWheelEvent>

TSpinEdit::TSpinEdit(QWidget* Parent) : QSpinBox(Parent), Beep([] { QApplication::beep(); }) {}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    // The arrows stay live so that a press reaches stepBy, which refuses it audibly.
    if (isReadOnly()) return StepUpEnabled | StepDownEnabled;
    return QSpinBox::stepEnabled();
}

void TSpinEdit::stepBy(int Steps) {
    if (!isReadOnly()) {
        QSpinBox::stepBy(Steps);
        return;
    }
    if (Beep) Beep();
}

void TSpinEdit::wheelEvent(QWheelEvent* Event) {
    if (isReadOnly()) {
        Event->ignore();
        return;
    }
    QSpinBox::wheelEvent(Event);
}
