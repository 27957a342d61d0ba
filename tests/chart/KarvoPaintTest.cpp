/*
 * Paints a chart through a host and checks both what the paint stores and which pixels it leaves
 * on the screen. Each test sets properties, calls S.Paint() and then reads the layout or the
 * pixels, because plot position and size are worked out by the paint and not by the writers. Whole
 * pictures are compared through Snapshot, single features through chosen pixels. The last test
 * makes a paint fail and shows that the previous picture stays until a paint succeeds.
 */
#include "ChartFixture.h"
#include <karvo/KarvoGeometry.h>

#include <gtest/gtest.h>

#include <vector>

using namespace karvo;

namespace {

// Reads row by row, so pixel (X, Y) lands at index Y * Width + X. The size is the chart's at the
// time of the call; two snapshots match pixel for pixel only while it stays the same.
std::vector<TColor> Snapshot(TChartOnScreen& S) {
    std::vector<TColor> Pixels;
    for (int Y = 0; Y < S.Chart.Height(); ++Y)
        for (int X = 0; X < S.Chart.Width(); ++X)
            Pixels.push_back(S.Pixel(X, Y));
    return Pixels;
}

} // namespace

TEST(KarvoPaintTest, StoresTheLayoutAndSetsPainted) {
    TChartOnScreen S(578, 279);
    EXPECT_FALSE(S.Chart.Painted());
    ASSERT_TRUE(S.Paint());
    EXPECT_TRUE(S.Chart.Painted());
    EXPECT_EQ(S.Chart.PlotLeft(), 67);
    EXPECT_EQ(S.Chart.PlotTop(), 50);
    EXPECT_EQ(S.Chart.PlotWidth(), 207);
    EXPECT_EQ(S.Chart.PlotHeight(), 179);
    EXPECT_EQ(S.Chart.LegendWidth(), 236);
}

TEST(KarvoPaintTest, CoversEveryPixelOfTheControl) {
    TChartOnScreen S(385, 260);
    ASSERT_TRUE(S.Paint());
    // Lime is painted over the finished picture, so any pixel the second paint misses keeps that
    // colour and is found below.
    S.Host.Screen().Canvas().Brush.Color = clLime;
    S.Host.Screen().Canvas().FillRect(Rect(0, 0, 385, 260));
    ASSERT_TRUE(S.Paint());
    for (TColor C : Snapshot(S))
        ASSERT_NE(C, clLime);
}

TEST(KarvoPaintTest, BorderLeavesABlackRing) {
    for (bool Border : {true, false}) {
        TChartOnScreen S(300, 200);
        S.Chart.SetBorder(Border);
        ASSERT_TRUE(S.Paint());
        const TColor Ring = Border ? clBlack : TestPaper;
        // 0 and 299 are the first and last columns of a chart 300 wide; 199 is likewise the last
        // row of 200.
        for (int X : {0, 150, 299}) {
            EXPECT_EQ(S.Pixel(X, 0), Ring) << Border << " x " << X;
            EXPECT_EQ(S.Pixel(X, 199), Ring) << Border << " x " << X;
        }
        for (int Y : {0, 100, 199}) {
            EXPECT_EQ(S.Pixel(0, Y), Ring) << Border << " y " << Y;
            EXPECT_EQ(S.Pixel(299, Y), Ring) << Border << " y " << Y;
        }
        // One pixel further in is paper with or without the border, so the ring is exactly one
        // pixel wide at these corners.
        EXPECT_EQ(S.Pixel(1, 1), TestPaper);
        EXPECT_EQ(S.Pixel(298, 198), TestPaper);
    }
}

TEST(KarvoPaintTest, PlotWidthThresholds) {
    struct Case {
        int Width;
        bool Notice, Frame, Elements;
    };
    // Without the legend the plot is 100 narrower than the chart, so these widths give plots of
    // 119, 120, 121 and -10. At 120 the notice and the elements appear together but the frame does
    // not; from 121 the frame replaces the notice.
    const Case Cases[] = {
        {219, true, false, false},
        {220, true, false, true},
        {221, false, true, true},
        {90, true, false, false}, // no room at all: negative plot sizes
    };
    // Measuring the notice's text keeps the searched box as large as the text itself, whatever the
    // font's metrics are.
    const TPoint Notice = [] {
        TBitmap Scratch; // the canvas's default font
        return TPoint{Scratch.Canvas().TextWidth("Enlarge Me.."),
                      Scratch.Canvas().TextHeight("Enlarge Me..")};
    }();
    for (const Case& C : Cases) {
        TChartOnScreen S(C.Width, 300);
        S.Chart.SetLegend(false);
        ASSERT_TRUE(S.Paint()) << C.Width;
        const int L = S.Chart.PlotLeft(), T = S.Chart.PlotTop(), W = S.Chart.PlotWidth();
        EXPECT_EQ(S.AnyPixelBut(Rect(4, 4, 4 + Notice.X, 4 + Notice.Y), TestPaper), C.Notice)
            << C.Width;
        // The frame's left edge, between the first two grid lines.
        EXPECT_EQ(S.Pixel(L - 1, T + 3) == clBlack, C.Frame) << C.Width;
        // The first grid line across the middle of the plot.
        const int GridRow = T + GridLineOffset(ScaleStep(S.Chart.PlotHeight()), 1);
        EXPECT_EQ(S.Pixel(L + W / 2, GridRow) == clBlack, C.Elements) << C.Width;
    }
}

TEST(KarvoPaintTest, AFailedPaintLeavesTheScreenAndIsReported) {
    TChartOnScreen S(385, 260);
    ASSERT_TRUE(S.Paint());
    const std::vector<TColor> Before = Snapshot(S);

    S.Chart.SetUpperLimit(0.0f); // bar heights divide by it
    // The new title would change the picture, so an unchanged screen proves that nothing of the
    // failed paint reached it.
    S.Chart.SetTitle("changed");
    EXPECT_FALSE(S.Paint());
    EXPECT_FALSE(S.Chart.Painted());
    EXPECT_EQ(S.Host.Errors().Count(), 1);
    EXPECT_EQ(Snapshot(S), Before);

    S.Chart.SetUpperLimit(100.0f);
    EXPECT_TRUE(S.Paint());
    EXPECT_TRUE(S.Chart.Painted());
    EXPECT_NE(Snapshot(S), Before); // the new title
}
