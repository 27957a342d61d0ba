// A progress dialog for a save or a print that takes longer than half a second.
#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>

// Made as the work starts, told of each step done; a window-modal dialog shows once the work
// has taken 500 ms, and closes when this goes. Before that no event is processed, so a quick
// save runs exactly as without it.
class TWorkProgress {
public:
    TWorkProgress(QWidget* Parent, const QString& Label, int Steps);
    ~TWorkProgress();
    TWorkProgress(const TWorkProgress&) = delete;
    TWorkProgress& operator=(const TWorkProgress&) = delete;

    // One more step of the work done.
    void Step();
    const QProgressDialog& Dialog() const { return FDialog; }

private:
    QProgressDialog FDialog;
    QElapsedTimer FSince;
    int FDone = 0;
};
