// A timer that fires OnTimer every Interval milliseconds while it is enabled.
#pragma once

#include <karvo/platform/Types.h>

#include <QTimer>

class TTimer : public karvo::TObject {
public:
    TTimer();

    bool Enabled() const { return FEnabled; }
    // Starting or stopping; enabling starts a full period. An equal value changes nothing.
    void SetEnabled(bool Value);
    int Interval() const { return FInterval; }
    // A different value starts a new period of the new length (while enabled); an equal value
    // changes nothing. An interval of 0 never fires.
    void SetInterval(int Value);

    karvo::TNotifyEvent OnTimer;

private:
    void Restart();
    void Fire();

    QTimer FTimer;
    bool FEnabled = false;
    int FInterval = 1000;
};
