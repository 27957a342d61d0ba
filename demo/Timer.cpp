/*
 * Calls OnTimer from a QTimer, restarts the period on each real change, and reports a handler's
 * std::exception before it reaches Qt's event loop.
 */
#include "Timer.h"

#include "ApplicationErrors.h"

using namespace karvo;

TTimer::TTimer() {
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Fire(); });
}

void TTimer::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    Restart();
}

void TTimer::SetInterval(int Value) {
    if (Value == FInterval) return;
    FInterval = Value;
    Restart();
}

void TTimer::Restart() {
    FTimer.stop();
    // QTimer takes 0 as "whenever the event loop is idle", so 0 must not reach it.
    if (FEnabled && FInterval > 0) FTimer.start(FInterval);
}

void TTimer::Fire() {
    if (!OnTimer) return;
    try {
        OnTimer(this);
    } catch (const std::exception& E) {
        ApplicationErrors().Report(E);
    }
}
