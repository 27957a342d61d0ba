/*
 * Hosts a probe control in a real Qt widget and checks what passes between the two. Requests,
 * resizes and mouse events go through Qt's event loop, so the tests let it run before they look at
 * the probe's counters, its log or the widget's screen image. The fixture shows the widget and
 * waits for the first paint, which is why paint counts start at 1 in each test.
 */
#include "qt/ControlWidget.h"

#include <karvo/platform/Numerics.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace karvo;

namespace {

// A control that paints itself red (or raises) and logs the mouse events it receives.
class TProbe : public TGraphicControl {
public:
    TProbe() : TGraphicControl(nullptr) { SetBounds(0, 0, 40, 30); }

    int PaintCount = 0;
    int Elapsed = 0;
    int Leaves = 0;
    bool Raise = false;
    void TimerElapsed() override { ++Elapsed; }
    void MouseLeave() override { ++Leaves; }
    std::vector<std::string> Log;

    void Paint() override {
        // Counted before the raise, so a paint that fails counts as well.
        ++PaintCount;
        if (Raise) throw EZeroDivide();
        Canvas().Brush.Color = clRed;
        Canvas().FillRect(ClientRect());
    }
    void MouseDown(TMouseButton Button, TShiftState, int X, int Y) override {
        Log.push_back("down " + Name(Button) + " " + std::to_string(X) + "," + std::to_string(Y));
        // What a value tip does: draw straight on the screen.
        Canvas().Brush.Color = clBlue;
        Canvas().FillRect({X, Y, X + 1, Y + 1});
    }
    void MouseUp(TMouseButton Button, TShiftState, int X, int Y) override {
        Log.push_back("up " + Name(Button) + " " + std::to_string(X) + "," + std::to_string(Y));
    }

private:
    static std::string Name(TMouseButton B) {
        return B == mbLeft ? "left" : B == mbRight ? "right" : "middle";
    }
};

// Handling one event can post another, such as a paint after an update, so one round might not be
// enough.
void Flush() {
    for (int I = 0; I < 3; ++I)
        QCoreApplication::processEvents();
}

class ControlWidgetTest : public testing::Test {
protected:
    void SetUp() override {
        Widget = std::make_unique<TControlWidget>(Probe, nullptr, nullptr);
        Widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget.get()));
        Flush();
    }
    // Declared before Widget, so that the widget is destroyed first, while the control it hosts
    // still exists.
    TProbe Probe;
    std::unique_ptr<TControlWidget> Widget;
};

TEST_F(ControlWidgetTest, HostsTheControlAtItsSize) {
    EXPECT_EQ(Probe.Host(), Widget.get());
    EXPECT_EQ(Widget->size(), QSize(40, 30));
    EXPECT_EQ(Probe.PaintCount, 1);
    // (39, 29) is the last pixel of the 40 by 30 control: red there means the fill reached the far
    // corner.
    EXPECT_EQ(Widget->ScreenImage().pixel(39, 29), qRgb(255, 0, 0));
}

TEST_F(ControlWidgetTest, SeveralInvalidatesCostOnePaint) {
    Probe.Invalidate();
    Flush();
    EXPECT_EQ(Probe.PaintCount, 2);
    Probe.Invalidate();
    Probe.Invalidate();
    Probe.Invalidate();
    // Three requests made before the event loop runs are merged into one paint, which takes the
    // count from 2 to 3.
    Flush();
    EXPECT_EQ(Probe.PaintCount, 3);
    // Showing the widget again without a request does not paint the control.
    Widget->update();
    Flush();
    EXPECT_EQ(Probe.PaintCount, 3);
}

TEST_F(ControlWidgetTest, ResizeGivesTheControlItsNewSize) {
    Widget->resize(70, 50);
    Flush();
    EXPECT_EQ(Probe.Width(), 70);
    EXPECT_EQ(Probe.Height(), 50);
    EXPECT_EQ(Widget->ScreenImage().size(), QSize(70, 50));
    EXPECT_EQ(Widget->ScreenImage().pixel(69, 49), qRgb(255, 0, 0));
}

TEST_F(ControlWidgetTest, RaisingPaintIsReportedOnceAndTheWidgetKeepsWorking) {
    Probe.Raise = true;
    Probe.Invalidate();
    Flush();
    Probe.Invalidate();
    Flush();
    // The first paint worked and the two after it raised, giving 3. Both errors are counted, but
    // the same message is reported once.
    EXPECT_EQ(Probe.PaintCount, 3);
    EXPECT_EQ(Widget->Errors().Count(), 2);
    EXPECT_EQ(Widget->Errors().Reported(),
              std::vector<std::string>{"Floating point division by zero"});

    Probe.Raise = false;
    // The new size alone brings the fourth paint; no Invalidate is needed after the failures.
    Widget->resize(50, 40);
    Flush();
    EXPECT_EQ(Probe.PaintCount, 4);
    EXPECT_EQ(Widget->ScreenImage().pixel(49, 39), qRgb(255, 0, 0));
}

TEST_F(ControlWidgetTest, WhatAPressDrawsShowsWithoutAPaint) {
    // The probe sets one blue pixel where it is pressed, outside Paint. It must show on the widget
    // while the pixel next to it stays red and the paint count stays at 1.
    QTest::mousePress(Widget.get(), Qt::RightButton, {}, QPoint(10, 12));
    Flush();
    EXPECT_EQ(Probe.PaintCount, 1);
    const QImage Shown = Widget->grab().toImage();
    EXPECT_EQ(QColor(Shown.pixel(10, 12)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(Shown.pixel(11, 12)), QColor(255, 0, 0));
}

TEST_F(ControlWidgetTest, TheHostTimerElapsesOnceAfterTheDelayUnlessStopped) {
    Probe.StartTimer(20);
    EXPECT_EQ(Probe.Elapsed, 0);
    QTest::qWait(100);
    EXPECT_EQ(Probe.Elapsed, 1);
    QTest::qWait(60);
    EXPECT_EQ(Probe.Elapsed, 1) << "one-shot";
    Probe.StartTimer(20);
    Probe.StartTimer(60); // replaces the first
    // The first timer would have elapsed after 20 ms and the second is not due before 60, so an
    // unchanged count at 40 shows that the restart replaced the first.
    QTest::qWait(40);
    EXPECT_EQ(Probe.Elapsed, 1);
    Probe.StopTimer();
    QTest::qWait(80);
    EXPECT_EQ(Probe.Elapsed, 1);
    // A control gone: its pending timer goes with it.
    Probe.StartTimer(10);
    Widget->SetControl(nullptr);
    QTest::qWait(40);
    EXPECT_EQ(Probe.Elapsed, 1);
}

TEST_F(ControlWidgetTest, LeavingTheWidgetTellsTheControl) {
    // Sent by hand, so the test does not depend on where the real pointer is.
    QEvent Leave(QEvent::Leave);
    QCoreApplication::sendEvent(Widget.get(), &Leave);
    EXPECT_EQ(Probe.Leaves, 1);
}

// A left release reaches the control wherever it happens, with coordinates that may be negative or
// past the edge. Right and middle releases arrive just from inside the 40 by 30 area: x from 0 to
// 39, y from 0 to 29. So (39, 29) is logged, while (40, 29) and (0, 30) are not.
TEST_F(ControlWidgetTest, ReleasesFollowTheCaptureRule) {
    struct TCase {
        Qt::MouseButton Button;
        QPoint ReleaseAt;
        std::vector<std::string> Expected;
    };
    const TCase Cases[] = {
        {Qt::LeftButton, {-20, 300}, {"down left 5,6", "up left -20,300"}},
        {Qt::LeftButton, {7, 8}, {"down left 5,6", "up left 7,8"}},
        {Qt::RightButton, {-20, 300}, {"down right 5,6"}},
        {Qt::RightButton, {40, 29}, {"down right 5,6"}},
        {Qt::RightButton, {39, 29}, {"down right 5,6", "up right 39,29"}},
        {Qt::MiddleButton, {0, 30}, {"down middle 5,6"}},
        {Qt::MiddleButton, {1, 0}, {"down middle 5,6", "up middle 1,0"}},
    };
    for (const TCase& C : Cases) {
        Probe.Log.clear();
        QTest::mousePress(Widget.get(), C.Button, {}, QPoint(5, 6));
        QTest::mouseRelease(Widget.get(), C.Button, {}, C.ReleaseAt);
        EXPECT_EQ(Probe.Log, C.Expected) << C.ReleaseAt.x() << "," << C.ReleaseAt.y();
    }
}

} // namespace
