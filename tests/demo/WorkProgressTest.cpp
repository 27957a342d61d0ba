// A save or a print shows a progress dialog only when it takes longer than half a second.
#include "demo/WorkProgress.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(WorkProgressTest, ShownOnlyPastHalfASecondAndClosedAtTheEnd) {
    QWidget Window;
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    {
        QElapsedTimer Clock;
        Clock.start();
        TWorkProgress Quick(&Window, "Saving", 3);
        Quick.Step();
        if (Clock.elapsed() < 400) {
            EXPECT_FALSE(Quick.Dialog().isVisible());
        }
        // Nor later from a timer of its own, once the window's events run again.
        QTest::qWait(700);
        EXPECT_FALSE(Quick.Dialog().isVisible());
    }
    TWorkProgress Slow(&Window, "Saving charts.png", 3);
    Slow.Step();
    QThread::msleep(600);
    Slow.Step();
    EXPECT_TRUE(Slow.Dialog().isVisible());
    EXPECT_TRUE(Slow.Dialog().isModal());
    EXPECT_EQ(Slow.Dialog().value(), 2);
    EXPECT_EQ(Slow.Dialog().labelText(), "Saving charts.png");
    Slow.Step();
    EXPECT_FALSE(Slow.Dialog().isVisible());
}

} // namespace
