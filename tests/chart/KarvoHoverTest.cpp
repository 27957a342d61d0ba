// Value tips on hover through the headless host's timer: shown after the delay as a right press
// shows them, moved, hidden.
#include "tests/support/PixelPicture.h"
#include <karvo/Karvo.h>
#include <karvo/KarvoFigure.h>
#include <karvo/platform/HeadlessHost.h>
#include <karvo/platform/MouseDelivery.h>

#include <gtest/gtest.h>

#include <vector>

using namespace karvo;

namespace {

using PixelPicture::Colours;

// Five bars on the 578 x 279 chart; a point in the middle of bar 2's and bar 3's slots.
struct THoverChart {
    explicit THoverChart(bool Hover = true) {
        Chart.SetWidth(578);
        Chart.SetHeight(279);
        Chart.SetBars(5);
        Chart.SetHoverTips(Hover);
        Host.ProcessPaint(true);
    }
    TPoint Over(int Bar) const { return Chart.Slots().Centre(Bar); }
    void Move(TPoint P, TShiftState Shift = 0) {
        Chart.MouseMove(Shift, P.X, P.Y);
        Host.ProcessPaint();
    }
    void Rest() {
        Host.ElapseTimer();
        Host.ProcessPaint();
    }
    std::vector<TColor> Picture() { return Colours(Host.Screen()); }

    TKarvo Chart{nullptr};
    THeadlessHost Host{Chart, nullptr};
};

// The screen with a right press's tip held at P.
std::vector<TColor> PressedTipAt(TPoint P) {
    THoverChart Other(false);
    DeliverPress(Other.Chart, mbRight, 0, P.X, P.Y);
    return Other.Picture();
}

TEST(KarvoHoverTest, OffByDefaultAndNothingHappens) {
    THoverChart H(false);
    EXPECT_FALSE(TKarvo(nullptr).HoverTips());
    const std::vector<TColor> Plain = H.Picture();
    H.Move(H.Over(2));
    EXPECT_FALSE(H.Host.TimerPending());
    H.Rest();
    EXPECT_EQ(H.Chart.HoverTipBar(), 0);
    EXPECT_EQ(H.Picture(), Plain);
}

TEST(KarvoHoverTest, RestingShowsTheRightPressTipWhichFollowsToAnotherBar) {
    THoverChart H;
    const std::vector<TColor> Plain = H.Picture();
    const TPoint P = H.Over(2);
    H.Move(P);
    ASSERT_TRUE(H.Host.TimerPending());
    EXPECT_EQ(H.Host.TimerDelay(), 500);
    EXPECT_EQ(H.Picture(), Plain) << "no tip before the delay";
    H.Rest();
    EXPECT_EQ(H.Chart.HoverTipBar(), 2);
    EXPECT_EQ(H.Picture(), PressedTipAt(P));

    // Within the bar the tip stays where it is, without a repaint.
    const int Paints = H.Host.Paints();
    H.Move({P.X + 2, P.Y + 5});
    EXPECT_EQ(H.Host.Paints(), Paints);
    EXPECT_EQ(H.Chart.HoverTipPoint(), P);

    const TPoint Q = H.Over(3);
    H.Move(Q);
    EXPECT_EQ(H.Chart.HoverTipBar(), 3);
    EXPECT_EQ(H.Picture(), PressedTipAt(Q));

    // Off every bar (between the plot's frame and the title): gone.
    H.Move({Q.X, H.Chart.PlotTop() - 5});
    EXPECT_EQ(H.Chart.HoverTipBar(), 0);
    EXPECT_EQ(H.Picture(), Plain);
}

TEST(KarvoHoverTest, MovingBeforeTheDelayRestartsItAndADragIsNoRest) {
    THoverChart H;
    H.Chart.SetHoverDelay(120);
    H.Move(H.Over(1));
    EXPECT_EQ(H.Host.TimerDelay(), 120);
    H.Move({H.Over(1).X, H.Chart.PlotTop() - 5});
    EXPECT_FALSE(H.Host.TimerPending()) << "left the bars before the delay";
    H.Move(H.Over(4), ssLeft);
    EXPECT_FALSE(H.Host.TimerPending());
    H.Rest();
    EXPECT_EQ(H.Chart.HoverTipBar(), 0);
}

// The pointer gone before the delay: the timer is stopped, so no tip shows after the pointer.
TEST(KarvoHoverTest, LeavingBeforeTheDelayStopsTheTimer) {
    THoverChart H;
    const std::vector<TColor> Plain = H.Picture();
    H.Move(H.Over(2));
    ASSERT_TRUE(H.Host.TimerPending());
    H.Chart.MouseLeave();
    H.Host.ProcessPaint();
    EXPECT_FALSE(H.Host.TimerPending());
    H.Rest(); // when the delay would have elapsed
    EXPECT_EQ(H.Chart.HoverTipBar(), 0);
    EXPECT_EQ(H.Picture(), Plain);
}

// Each way of hiding a shown tip leaves the picture without it.
TEST(KarvoHoverTest, LeavingPressKeyAndRepaintsHideIt) {
    struct TCase {
        const char* What;
        void (*Hide)(THoverChart&);
        bool SamePicture; // as before the tip
    };
    const TCase Cases[] = {
        {"the pointer leaves the chart", [](THoverChart& H) { H.Chart.MouseLeave(); }, true},
        {"a key", [](THoverChart& H) { H.Chart.HideHoverTip(); }, true},
        {"a middle press", [](THoverChart& H) { DeliverPress(H.Chart, mbMiddle, 0, 1, 1); }, true},
        {"hover tips turned off", [](THoverChart& H) { H.Chart.SetHoverTips(false); }, true},
        {"a repaint that puts another bar under it", [](THoverChart& H) { H.Chart.SetBars(9); },
         false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        THoverChart H;
        const std::vector<TColor> Plain = H.Picture();
        H.Move(H.Over(2));
        H.Rest();
        ASSERT_EQ(H.Chart.HoverTipBar(), 2);
        C.Hide(H);
        H.Host.ProcessPaint();
        EXPECT_EQ(H.Chart.HoverTipBar(), 0);
        if (C.SamePicture) {
            EXPECT_EQ(H.Picture(), Plain);
        }
        EXPECT_FALSE(H.Host.TimerPending());
    }
}

TEST(KarvoHoverTest, ARepaintThatKeepsTheBarKeepsTheTip) {
    THoverChart H;
    const TPoint P = H.Over(2);
    H.Move(P);
    H.Rest();
    H.Chart.SetTitle("Another title");
    H.Host.ProcessPaint();
    EXPECT_EQ(H.Chart.HoverTipBar(), 2);
    THoverChart Other(false);
    Other.Chart.SetTitle("Another title");
    Other.Host.ProcessPaint();
    DeliverPress(Other.Chart, mbRight, 0, P.X, P.Y);
    EXPECT_EQ(H.Picture(), Other.Picture());
}

TEST(KarvoHoverTest, ARightPressOverAHoverTipShowsOnlyItsOwn) {
    THoverChart H;
    H.Move(H.Over(2));
    H.Rest();
    const TPoint Q = {H.Over(3).X, H.Over(3).Y + 30};
    H.Move(Q); // the hover tip follows to bar 3, then the press takes over
    DeliverPress(H.Chart, mbRight, 0, Q.X, Q.Y);
    EXPECT_FALSE(H.Host.RepaintPending()) << "a repaint would erase the press's tip";
    EXPECT_EQ(H.Picture(), PressedTipAt(Q));
}

TEST(KarvoHoverTest, HoverDelayIsClampedAndComparedAfterwards) {
    const struct {
        int Written, Read;
        int Repaints;
    } Cases[] = {{500, 500, 0},     {-5, 0, 1},        {-7, 0, 0},
                 {20000, 10000, 1}, {10001, 10000, 0}, {250, 250, 1}};
    TKarvo Chart(nullptr);
    THeadlessHost Host(Chart, nullptr);
    for (const auto& C : Cases) {
        const int Before = Host.RepaintRequests();
        Chart.SetHoverDelay(C.Written);
        EXPECT_EQ(Chart.HoverDelay(), C.Read) << C.Written;
        EXPECT_EQ(Host.RepaintRequests() - Before, C.Repaints) << C.Written;
    }
}

TEST(KarvoHoverTest, AFigureLeavesTheHoverTipOut) {
    THoverChart H;
    H.Move(H.Over(2));
    H.Rest();
    THoverChart Plain(false);
    // Through the recording host, which has no timer: the tip stays on the screen's chart.
    EXPECT_EQ(ChartFigure(H.Chart, TFigureFormat::Svg),
              ChartFigure(Plain.Chart, TFigureFormat::Svg));
    EXPECT_EQ(H.Chart.HoverTipBar(), 2);
}

} // namespace
