/*
 * Paints a 578 x 279 chart and reads its pixels back to see where the ticks, grid lines, title and
 * other texts land around the plot. The fixture paints before each test; the tests then work out
 * the expected places with the geometry functions and compare. Texts are found by looking for ink
 * in their expected cell, not by their exact glyphs. A test that changes the chart has to paint it
 * again before it reads pixels.
 */
#include "ChartFixture.h"
#include <karvo/KarvoGeometry.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace karvo;

// The 578 x 279 chart with its legend: L = 67, T = 50, W = 207, H = 179.
constexpr int L = 67, T = 50, W = 207, H = 179, B = T + H;

class KarvoScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        S.Chart.SetTitle("Title Mm");
        S.Chart.SetCaption("Caption Mm");
        ASSERT_TRUE(S.Paint());
        // A mismatch here ends the test before its body runs, so a moved plot is reported once and
        // not as many wrong pixels. W and H are not compared here.
        ASSERT_EQ(S.Chart.PlotLeft(), L);
        ASSERT_EQ(S.Chart.PlotTop(), T);
    }
    TChartOnScreen S{578, 279};
};

TEST_F(KarvoScaleTest, TicksStandBelowTheSlotCentres) {
    for (int I = 1; I <= 12; ++I) {
        const int X = int(Round(SlotCentre(L, W, 12, I)));
        EXPECT_EQ(S.Pixel(X, B + 1), clBlack) << I;
        EXPECT_EQ(S.Pixel(X, B + 2), clBlack) << I;
        // One neighbour on each side, in different rows, shows that the tick is a single column
        // wide.
        EXPECT_EQ(S.Pixel(X - 1, B + 1), TestPaper) << I;
        EXPECT_EQ(S.Pixel(X + 1, B + 2), TestPaper) << I;
    }
}

TEST_F(KarvoScaleTest, AxisNumbersSitBelowTheTicks) {
    const TPoint Size = ArialTextSize("12", ScaledFontSize(8, W), fsItalic);
    ASSERT_GT(Size.X, 0);
    // The cell starts at B + 3, directly under the tick's two rows B + 1 and B + 2.
    const int Left = int(Round(SlotCentre(L, W, 12, 12) - Extended(Size.X) / 2));
    EXPECT_TRUE(S.AnyPixelBut(Rect(Left, B + 3, Left + Size.X, B + 3 + Size.Y), TestPaper));
}

TEST_F(KarvoScaleTest, GridLinesReachBeyondThePlot) {
    const int O = ScaleOverhang(ArialTextSize("1", ScaledFontSize(8, W), fsItalic).Y);
    const int BetweenSlots = SlotEdge(L, W, 12, 1); // a column no bar covers
    // Multiples of 179 / 10 = 17.9, rounded: 17.9 gives 18, 35.8 gives 36. The fifth, 89.5, is
    // expected on row 89, which is why row 90 must be paper below.
    for (int Row : {18, 36, 54, 72, 89, 107, 125, 143, 161}) {
        EXPECT_EQ(S.Pixel(BetweenSlots, T + Row), clBlack) << Row;
        EXPECT_EQ(S.Pixel(L - O, T + Row), clBlack) << Row;
        // The line covers columns L - O to L + W + O - 1, so it reaches O columns past the plot on
        // both sides.
        EXPECT_EQ(S.Pixel(L + W + O - 1, T + Row), clBlack) << Row;
        EXPECT_EQ(S.Pixel(L + W + O, T + Row), TestPaper) << Row;
        EXPECT_EQ(S.Pixel(L - O - 1, T + Row), TestPaper) << Row;
    }
    EXPECT_EQ(S.Pixel(BetweenSlots, T + 90), TestPaper);
}

TEST_F(KarvoScaleTest, LabelsEndTwoColumnsBeforeTheirLines) {
    const int Size = ScaledFontSize(8, W);
    const int O = ScaleOverhang(ArialTextSize("1", Size, fsItalic).Y);
    const double Step = ScaleStep(H);
    for (int I = 1; I <= 9; ++I) {
        const TPoint Text = ArialTextSize(ScaleLabel(100, I), Size, fsItalic);
        const int Top = T + int(Round(Extended(I) * Step - Extended(Text.Y) / 2));
        // The cell ends before column L - O - 2, which leaves two free columns before the line
        // starts at L - O.
        const int Left = L - Text.X - O - 2;
        EXPECT_TRUE(S.AnyPixelBut(Rect(Left, Top, Left + Text.X, Top + Text.Y), TestPaper)) << I;
        EXPECT_FALSE(S.AnyPixelBut(Rect(Left - 4, Top, Left - 1, Top + Text.Y), TestPaper)) << I;
    }
}

TEST_F(KarvoScaleTest, TitleAndCaptionAreCentredOverAndUnderThePlot) {
    struct Case {
        std::string Text;
        int Size, Top;
    };
    const TPoint Title = ArialTextSize("Title Mm", ScaledFontSize(10, W));
    const TPoint Caption = ArialTextSize("Caption Mm", ScaledFontSize(8, W));
    ASSERT_EQ(ScaledFontSize(10, W), 7);
    // The title's cell ends one text height above the plot; the caption's starts two text heights
    // below it.
    const Case Cases[] = {{"Title Mm", ScaledFontSize(10, W), T - 2 * Title.Y},
                          {"Caption Mm", ScaledFontSize(8, W), B + 2 * Caption.Y}};
    for (const Case& C : Cases) {
        const TPoint Size = ArialTextSize(C.Text, C.Size);
        const int Left = CentredTextLeft(L, W, Size.X);
        const TRect Cell = Rect(Left, C.Top, Left + Size.X, C.Top + Size.Y);
        EXPECT_TRUE(S.AnyPixelBut(Cell, TestPaper)) << C.Text;
        EXPECT_FALSE(S.AnyPixelBut(Rect(Left - 3, C.Top, Left, Cell.Bottom), TestPaper)) << C.Text;
        EXPECT_FALSE(S.AnyPixelBut(Rect(Cell.Right, C.Top, Cell.Right + 3, Cell.Bottom), TestPaper))
            << C.Text;
    }
}

TEST_F(KarvoScaleTest, NoBarsNoTicks) {
    S.Chart.SetBars(0);
    // SetUp has already painted this chart with bars, so a tick left over from that picture would
    // fail here too.
    ASSERT_TRUE(S.Paint());
    EXPECT_EQ(S.Chart.LegendWidth(), 236); // still reserved
    // Row B + 1 under the plot, and the plot's inside off the grid rows, are bare paper.
    EXPECT_FALSE(S.AnyPixelBut(Rect(L, B + 1, L + W, B + 3), TestPaper));
    EXPECT_FALSE(S.AnyPixelBut(Rect(L + 1, T + 90, L + W - 1, T + 107), TestPaper));
}
