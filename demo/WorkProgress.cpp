#include "WorkProgress.h"

TWorkProgress::TWorkProgress(QWidget* Parent, const QString& Label, int Steps)
    : FDialog(Label, QString(), 0, Steps, Parent) {
    FDialog.setWindowModality(Qt::WindowModal);
    FDialog.setMinimumDuration(500);
    FDialog.setAutoClose(true);
    // Left alone the dialog shows itself from a timer, which would need the event loop that
    // the work holds up; it is shown from Step.
    FDialog.reset();
    FDialog.hide();
    FSince.start();
}

TWorkProgress::~TWorkProgress() {
    FDialog.hide();
}

void TWorkProgress::Step() {
    ++FDone;
    if (!FDialog.isVisible() && FSince.elapsed() < FDialog.minimumDuration()) return;
    // Shown, the dialog is window-modal: the events that setValue processes cannot start
    // another command in the window.
    FDialog.show();
    FDialog.setValue(FDone);
}
