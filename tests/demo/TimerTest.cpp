#include "demo/Timer.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

// Waits for events, however slow the machine, rather than for a set time.
TEST(TimerTest, TicksWhileEnabledAndNotAfter) {
    TTimer Timer;
    EXPECT_FALSE(Timer.Enabled());
    EXPECT_EQ(Timer.Interval(), 1000);
    int Ticks = 0;
    Timer.OnTimer = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Timer);
        ++Ticks;
    };
    Timer.SetInterval(20);
    Timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ticks > 1; }, 30000));
    Timer.SetEnabled(false);
    const int Stopped = Ticks;
    QTest::qWait(60);
    EXPECT_EQ(Ticks, Stopped);
}

} // namespace
