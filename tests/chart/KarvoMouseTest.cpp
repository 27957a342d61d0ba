#include "tests/support/PixelPicture.h"
#include <karvo/Karvo.h>
#include <karvo/platform/HeadlessHost.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace karvo;

namespace {

constexpr TColor Hint = 0x00C8F0FF;

using PixelPicture::Colours;

// The 578 x 279 chart with its legend: L = 67, T = 50, W = 207, H = 179.
class KarvoMouseTest : public testing::Test {
protected:
    // Faults of a paint are expected in some tests: their reports go here, not to stderr.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> ErrorSink{std::tmpfile(), &std::fclose};
    TKarvo Chart{nullptr};
    THeadlessHost Host{Chart, ErrorSink.get()};
    std::vector<std::string> Events;

    void SetUp() override {
        Host.HintColorValue = Hint;
        Chart.SetWidth(578);
        Chart.SetHeight(279);
        Chart.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
            Events.push_back("down");
        };
        Chart.OnMouseMove = [this](TObject*, TShiftState, int, int) { Events.push_back("move"); };
        Chart.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
            Events.push_back("up");
        };
        Chart.OnBarDown = [this](TObject* Sender) {
            EXPECT_EQ(Sender, &Chart);
            Events.push_back("bar " + std::to_string(Chart.CurrentBar()));
        };
    }

    void Paint() {
        ASSERT_TRUE(Host.ProcessPaint(true));
        ASSERT_TRUE(Chart.Painted());
    }
    TColor Pixel(int X, int Y) { return Host.Screen().PixelColor(X, Y); }
    // Which bar a left press at (X, Y) selects, starting from no current bar.
    int LeftPressSelects(int X, int Y) {
        Chart.SetCurrentBar(0);
        Chart.MouseDown(mbLeft, 0, X, Y);
        return Chart.CurrentBar();
    }
};

TEST_F(KarvoMouseTest, IgnoresEverythingBeforeTheFirstPaint) {
    ASSERT_FALSE(Chart.Painted());
    const int Requests = Host.RepaintRequests();
    for (TMouseButton Button : {mbLeft, mbRight, mbMiddle}) {
        Chart.MouseDown(Button, 0, 75, 100);
        Chart.MouseMove(0, 75, 100);
        Chart.MouseUp(Button, 0, 75, 100);
    }
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(Chart.CurrentBar(), 0);
    EXPECT_EQ(Host.RepaintRequests(), Requests);
}

TEST_F(KarvoMouseTest, IgnoresEverythingAfterAFailedPaint) {
    Paint();
    Chart.SetUpperLimit(0); // bar heights divide by it: the paint raises
    EXPECT_FALSE(Host.ProcessPaint());
    EXPECT_EQ(Host.Errors().Count(), 1);
    ASSERT_FALSE(Chart.Painted());
    Chart.MouseDown(mbLeft, 0, 75, 100);
    Chart.MouseUp(mbLeft, 0, 75, 100);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(Chart.CurrentBar(), 0);
}

TEST_F(KarvoMouseTest, PassesEveryEventOnOncePainted) {
    Paint();
    Chart.MouseMove(ssShift, 1, 2);
    Chart.MouseDown(mbMiddle, 0, 75, 100);
    Chart.MouseUp(mbMiddle, 0, 75, 100);
    EXPECT_EQ(Events, (std::vector<std::string>{"move", "down", "up"}));
    EXPECT_EQ(Chart.CurrentBar(), 0); // the middle button selects nothing
}

TEST_F(KarvoMouseTest, BandLeavesOutTwoRowsAtTopAndBottom) {
    Paint();
    const int T = Chart.PlotTop(), H = Chart.PlotHeight();
    ASSERT_EQ(T, 50);
    ASSERT_EQ(H, 179);
    EXPECT_EQ(LeftPressSelects(75, T + 1), 0);
    EXPECT_EQ(LeftPressSelects(75, T + 2), 1);
    EXPECT_EQ(LeftPressSelects(75, T + H - 2), 1);
    EXPECT_EQ(LeftPressSelects(75, T + H - 1), 0);
}

TEST_F(KarvoMouseTest, SlotColumnsOfTwelveBars) {
    Paint();
    ASSERT_EQ(Chart.PlotLeft(), 67);
    ASSERT_EQ(Chart.PlotWidth(), 207);
    // W / n = 17.25: bar i answers from floor(u(i - 1)) + 2 to ceil(u(i)) - 2.
    const struct {
        int X, Bar;
    } Cases[] = {{68, 0},  {69, 1},   {83, 1},   {84, 0},  {85, 0},  {86, 2},    {100, 2}, {101, 0},
                 {102, 0}, {103, 3},  {117, 3},  {118, 0}, {119, 0}, {120, 4},   {170, 0}, {171, 0},
                 {257, 0}, {258, 12}, {272, 12}, {273, 0}, {274, 0}, {-1000, 0}, {1000, 0}};
    for (const auto& C : Cases)
        EXPECT_EQ(LeftPressSelects(C.X, 100), C.Bar) << "X = " << C.X;
}

TEST_F(KarvoMouseTest, LeftPressSelectsThroughTheWriter) {
    Paint();
    Chart.MouseDown(mbLeft, 0, 90, 100);
    EXPECT_EQ(Chart.CurrentBar(), 2);
    EXPECT_EQ(Events, (std::vector<std::string>{"down", "bar 2"}));
    EXPECT_TRUE(Host.RepaintPending());

    // Again on the current bar: only the inherited event.
    Events.clear();
    Chart.MouseDown(mbLeft, 0, 90, 100);
    EXPECT_EQ(Events, (std::vector<std::string>{"down"}));

    // DownBar False drops the write.
    Chart.SetDownBar(false);
    Events.clear();
    Chart.MouseDown(mbLeft, 0, 75, 100);
    EXPECT_EQ(Chart.CurrentBar(), 2);
    EXPECT_EQ(Events, (std::vector<std::string>{"down"}));

    // The release still asks for a repaint, wherever it happens.
    Paint();
    ASSERT_FALSE(Host.RepaintPending());
    Chart.MouseUp(mbLeft, 0, -5000, 99999);
    EXPECT_TRUE(Host.RepaintPending());
    EXPECT_EQ(Events.back(), "up");
}

TEST_F(KarvoMouseTest, BarsWithoutARecordAreNeverHit) {
    Chart.SetBars(200);
    Paint();
    // The plot is divided among the sixteen bars that have records: W / 16 = 12.9375.
    EXPECT_EQ(LeftPressSelects(75, 100), 1);
    EXPECT_EQ(LeftPressSelects(272, 100), 16);
    Chart.SetBars(0);
    Paint();
    EXPECT_EQ(LeftPressSelects(75, 100), 0);
    Chart.MouseDown(mbRight, 0, 75, 100);
}

TEST_F(KarvoMouseTest, UndrawnSlotsOfASmallChartStillAnswer) {
    Chart.SetLegend(false);
    Chart.SetWidth(200);
    Chart.SetHeight(200);
    Paint();
    ASSERT_EQ(Chart.PlotWidth(), 100); // below 120: only the notice is drawn
    ASSERT_EQ(Chart.PlotLeft(), 50);
    const int Y = Chart.PlotTop() + Chart.PlotHeight() / 2;
    // W / n = 8.33...: bar 1 answers to X from 52 to 57.
    Chart.MouseDown(mbLeft, 0, 54, Y);
    EXPECT_EQ(Chart.CurrentBar(), 1);
    const std::vector<TColor> Before = Colours(Host.Screen());
    Chart.MouseDown(mbRight, 0, 54, Y);
    EXPECT_EQ(Host.Screen().PixelColor(55, Y - 2), clRed);
    EXPECT_FALSE(Colours(Host.Screen()) == Before);
}

TEST_F(KarvoMouseTest, BadInputNeitherCrashesNorRaises) {
    Chart.SetSecondSerieMarks(true);
    Paint();
    const float Inf = std::numeric_limits<float>::infinity();
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const float Max = std::numeric_limits<float>::max();
    const float Values[][2] = {{NaN, 1},    {1, NaN},  {Inf, Inf},       {-Inf, Inf},
                               {Max, -Max}, {-Max, 0}, {1e-30f, -1e-30f}};
    // Records change in place without a repaint; the tip reads them as they are.
    for (int K = 0; K < 7; ++K) {
        Chart.BarList()[K].FirstSerie = Values[K][0];
        Chart.BarList()[K].SecondSerie = Values[K][1];
    }
    const int Coordinates[] = {INT_MIN, INT_MIN + 1, -1, 0, 100, 160, INT_MAX - 1, INT_MAX};
    for (int Mask = -1; Mask <= 9; ++Mask) {
        Chart.SetValueMask(Mask);
        for (int K = 1; K <= 12; ++K)
            Chart.MouseDown(mbRight, 0, 67 + (207 * (2 * K - 1)) / 24, 100);
    }
    for (TMouseButton Button : {mbLeft, mbRight, mbMiddle})
        for (int X : Coordinates)
            for (int Y : Coordinates) {
                Chart.MouseDown(Button, 0, X, Y);
                Chart.MouseMove(0, X, Y);
                Chart.MouseUp(Button, 0, X, Y);
            }
    EXPECT_EQ(Chart.CurrentBar(), 6); // the last left press on a bar, at (160, 100)
    for (int K = 0; K < 7; ++K) {
        Chart.BarList()[K].FirstSerie = 50;
        Chart.BarList()[K].SecondSerie = 75;
    }
    EXPECT_TRUE(Host.ProcessPaint());
}

} // namespace
