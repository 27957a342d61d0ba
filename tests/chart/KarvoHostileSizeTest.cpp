// Sizes that no bitmap can take or that the layout's arithmetic cannot lay out, and handlers
// that unassign themselves: each fails or survives cleanly, and the chart paints again after.
#include "ChartFixture.h"
#include "tests/support/LifeProbe.h"
#include "tests/support/PixelPicture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace karvo;

namespace {

// A chart whose host keeps its reports for the test, writing them nowhere.
struct TReportingChart {
    TReportingChart() : Host(Chart, nullptr) {}
    std::vector<TColor> Screen() { return PixelPicture::Colours(Host.Screen()); }
    // A left press on the middle of bar 3 of twelve.
    void PressBar3() {
        const int X = Chart.PlotLeft() + Chart.PlotWidth() * 5 / 24;
        Chart.MouseDown(mbLeft, 0, X, Chart.PlotTop() + Chart.PlotHeight() / 2);
    }

    TKarvo Chart{nullptr};
    THeadlessHost Host;
};

} // namespace

// 100000 x 100000 is beyond TBitmap's limits (32767 a side, 2^27 pixels): every paint of it
// fails before any pixel memory is had, is reported once, and shows nothing; the chart paints
// normally once it is small again.
TEST(KarvoHostileSizeTest, HugeSizeFailsEachPaintAndRecovers) {
    TReportingChart R;
    ASSERT_TRUE(R.Host.ProcessPaint(true));
    const std::vector<TColor> Before = R.Screen();

    R.Chart.SetBounds(0, 0, 100000, 100000);
    for (int Attempt = 0; Attempt < 2; ++Attempt) {
        EXPECT_FALSE(R.Host.ProcessPaint(true)) << Attempt;
        EXPECT_FALSE(R.Chart.Painted()) << Attempt;
        EXPECT_EQ(R.Screen(), Before) << Attempt;
    }
    EXPECT_EQ(R.Host.Errors().Count(), 2);
    EXPECT_EQ(R.Host.Errors().Reported(), std::vector<std::string>{"Out of system resources"});

    R.PressBar3(); // ignored: the last paint failed
    EXPECT_EQ(R.Chart.CurrentBar(), 0);

    R.Chart.SetBounds(0, 0, 385, 260);
    EXPECT_TRUE(R.Host.ProcessPaint(true));
    EXPECT_TRUE(R.Chart.Painted());
    EXPECT_EQ(R.Screen(), Before);
    R.PressBar3();
    EXPECT_EQ(R.Chart.CurrentBar(), 3);
}

// At a tiny device ratio a chart near the end of the int range both ways is a few device
// pixels, so it paints: the bars' arithmetic must hold there too (a bar's arrow once summed its
// slot's two edges in an int, undefined behaviour that UBSan reports).
TEST(KarvoHostileSizeTest, AChartNearTheIntRangeAtATinyRatioPaints) {
    TReportingChart R;
    R.Host.SetDeviceRatio(1e-9);
    R.Chart.SetBounds(0, 0, INT_MAX - 1000, INT_MAX - 1000);
    R.Chart.SetSecondSerieMarks(true);
    for (int I = 0; I < R.Chart.BarList().Count(); ++I) {
        R.Chart.BarList()[I].FirstSerie = I % 2 ? 90 : 10; // arrows up and down
        R.Chart.BarList()[I].SecondSerie = I % 2 ? 10 : 90;
    }
    for (const TValueLabels Labels : {vlNone, vlAuto}) {
        R.Chart.SetValueLabels(Labels);
        EXPECT_TRUE(R.Host.ProcessPaint(true)) << int(Labels);
    }
    R.Chart.MouseDown(mbRight, 0, R.Chart.PlotLeft() + R.Chart.PlotWidth() - 1,
                      R.Chart.PlotTop() + R.Chart.PlotHeight() / 2);
    EXPECT_EQ(R.Host.Errors().Count(), 0);
}

// A rule, not a fault: the legend's width is the square root of the width, which a negative
// width makes an invalid operation; without the legend the same width shows the notice.
TEST(KarvoHostileSizeTest, NegativeWidthFailsOnlyWithTheLegend) {
    for (bool Legend : {true, false}) {
        TReportingChart R;
        R.Chart.SetLegend(Legend);
        R.Chart.SetWidth(-50);
        EXPECT_EQ(R.Host.ProcessPaint(true), !Legend) << Legend;
        EXPECT_EQ(R.Chart.Painted(), !Legend) << Legend;
        R.Chart.SetWidth(385);
        EXPECT_TRUE(R.Host.ProcessPaint(true)) << Legend;
    }
}

// The fault: BarDown called the stored OnBarDown in place, so a handler that cleared it
// destroyed the state it was still running on.
TEST(KarvoHostileSizeTest, BarDownHandlerThatUnassignsItselfKeepsItsState) {
    TKarvo Chart(nullptr);
    bool Destroyed = false;
    bool AliveAfterUnassign = false;
    Chart.OnBarDown = [&, Probe = TLifeProbe::Make(Destroyed)](TObject*) {
        Chart.OnBarDown = nullptr;
        AliveAfterUnassign = !Destroyed;
    };
    Chart.SetCurrentBar(2);
    EXPECT_TRUE(AliveAfterUnassign);
    EXPECT_TRUE(Destroyed);
}
