/*
 * Paints charts on a headless screen and compares single pixels or whole pictures with the look
 * the bars must have. Most tests set the first bar's two values through PaintWith and then check
 * pixels through Expect, so their coordinates lie in or right beside slot 1. The chart S keeps its
 * settings from one paint to the next within a test, so later steps build on earlier ones. The
 * pressed-bar test compares pictures with each other instead, and the last two tests build charts
 * of their own for bar counts and extreme values.
 */
#include "ChartFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace karvo;

namespace {

// Slot 1 of the 578 x 279 chart with twelve bars: columns 68 to 83, rows 50 to 229. Grid
// lines cross it at rows 68, 86, 104, 122, 139, 157, 175, 193 and 211.
constexpr int Lb = 68, Rb = 83, Tb = 50, Bb = 229;
constexpr TColor BarColor = clRed;

struct TExpectedPixel {
    int X, Y;
    TColor Color;
};

class KarvoBarsTest : public ::testing::Test {
protected:
    // Marks start switched on, so a test that wants to see the body alone has to turn them off.
    // Record 0 belongs to bar 1.
    void SetUp() override {
        S.Chart.SetSecondSerieMarks(true);
        S.Chart.BarList()[0].Color = BarColor;
    }
    // The fixed coordinates hold only while the plot starts at column 67, so that is checked after
    // each paint. A failing ASSERT returns from this helper alone; the calling test still goes on
    // to its Expect.
    void PaintWith(float First, float Second) {
        S.Chart.BarList()[0].FirstSerie = First;
        S.Chart.BarList()[0].SecondSerie = Second;
        ASSERT_TRUE(S.Paint());
        ASSERT_EQ(S.Chart.PlotLeft(), 67);
    }
    // Expected colours pass through Rgb, so a test can name a symbolic colour such as clBtnShadow
    // and still compare it with what the screen holds.
    void Expect(std::initializer_list<TExpectedPixel> Pixels) {
        for (const TExpectedPixel& P : Pixels)
            EXPECT_EQ(S.Pixel(P.X, P.Y), Rgb(P.Color)) << "(" << P.X << ", " << P.Y << ")";
    }
    std::vector<TColor> PlotPixels() {
        std::vector<TColor> Pixels;
        for (int Y = 0; Y < S.Chart.Height(); ++Y)
            for (int X = 0; X <= 274; ++X) // up to the plot's right edge, short of the legend
                Pixels.push_back(S.Pixel(X, Y));
        return Pixels;
    }
    TChartOnScreen S{578, 279};
};

} // namespace

TEST_F(KarvoBarsTest, BodyBevelAndOutlineOfARaisedBar) {
    PaintWith(50, 75);
    Expect({
        {Lb, 200, clBlack},
        {Rb, 200, clBlack},
        {76, Tb, clBlack},
        {76, Bb, clBlack}, // outline on the slot's edges
        {69, 200, clBtnHighlight},
        {71, 200, clBtnHighlight},
        {76, 51, clBtnHighlight},
        {76, 52, clBtnHighlight}, // light top and left
        {80, 200, clBtnShadow},
        {82, 200, clBtnShadow},
        {76, 226, clBtnShadow},
        {76, 228, clBtnShadow}, // dark bottom and right
        {72, 140, BarColor},
        {79, 225, BarColor},
        {76, 200, BarColor}, // body
        {73, 120, clSilver},
        {84, 200, TestPaper}, // empty part; between slots
    });
}

TEST_F(KarvoBarsTest, MarkAndArrowPointDownOntoALowerBar) {
    PaintWith(50, 75); // hb = 90, hm = 134, d = 45
    // Heights count upwards from row 229: the body's top is 229 - 90 = 139 and the mark's centre
    // 229 - 134 = 95, which makes rows 94 to 96 black. The shaft is column 75 alone, and the head
    // narrows from row 136 to its tip at row 137.
    Expect({
        {72, 94, clBlack},
        {79, 96, clBlack},
        {72, 93, clSilver},
        {72, 97, clSilver}, // mark
        {75, 110, clBlack},
        {74, 110, clSilver},
        {76, 110, clSilver}, // shaft
        {72, 136, clBlack},
        {79, 136, clBlack},
        {75, 137, clBlack}, // head
        {72, 137, clSilver},
        {79, 137, clSilver},
        {72, 141, BarColor},
    });
}

TEST_F(KarvoBarsTest, MarkAndArrowPointUpInsideAHigherBar) {
    PaintWith(75, 50); // hb = 134, hm = 90
    // With the values exchanged the body's top is row 95 and the mark covers rows 138 to 140. The
    // head's tip is at row 97, and row 94 staying silver shows that the arrow does not leave the
    // bar.
    Expect({
        {72, 138, clBlack},
        {79, 140, clBlack},
        {72, 137, BarColor},
        {72, 141, BarColor},
        {75, 120, clBlack},
        {74, 120, BarColor},
        {76, 120, BarColor},
        {72, 98, clBlack},
        {79, 98, clBlack},
        {75, 97, clBlack},
        {72, 97, BarColor},
        {79, 97, BarColor},
        {75, 94, clSilver},
    });
}

TEST_F(KarvoBarsTest, ArrowNeedsMoreThanAQuarterSlotPlusTwo) {
    // a = 15 div 4 = 3: 50 against 53 gives d = 5, against 54 d = 7.
    PaintWith(50, 53);
    // An arrow needs d above 3 + 2 = 5, so d = 5 just misses. The plot is 179 high: 53 gives
    // 94.87, rounded to 95, and a mark on row 134; 54 gives 96.66, rounded to 97, and row 132. Row
    // 137 lies between mark and body, so it is black only when there is a shaft.
    Expect({{75, 137, clSilver}, {72, 134, clBlack}});
    PaintWith(50, 54);
    Expect({{75, 137, clBlack}, {72, 132, clBlack}});
}

TEST_F(KarvoBarsTest, NoMarksNoArrows) {
    S.Chart.SetSecondSerieMarks(false);
    PaintWith(50, 75);
    // The first three points are where the mark, shaft and head are black for the same values with
    // marks on.
    Expect({{72, 95, clSilver}, {75, 110, clSilver}, {75, 137, clSilver}, {72, 140, BarColor}});
}

TEST_F(KarvoBarsTest, HeightsAreClamped) {
    PaintWith(0, 0); // minimum body: the single row Bb - 4, the mark centred on it
    Expect({{76, Bb - 4, clBlack}, {76, Bb - 6, clSilver}});
    // The mark covers the single body row, so it must go before that row's own colour can be seen.
    S.Chart.SetSecondSerieMarks(false);
    PaintWith(0, 0);
    Expect({{76, Bb - 4, BarColor}, {76, Bb - 5, clSilver}});
    PaintWith(100, 0); // full height: top on row T + 3, not T
    Expect({{76, Tb + 3, BarColor}, {76, Tb + 2, clBtnHighlight}});
    // Values far outside the scale must land on the same rows as 0 and 100.
    PaintWith(-1e15f, 0);
    Expect({{76, Bb - 4, BarColor}, {76, Bb - 5, clSilver}});
    PaintWith(1e15f, 0);
    Expect({{76, Tb + 3, BarColor}});
}

TEST_F(KarvoBarsTest, PressedBarDiffersOnlyInTheBevel) {
    PaintWith(50, 75);
    const std::vector<TColor> Raised = PlotPixels();
    const TColor Light = Rgb(clBtnHighlight), Dark = Rgb(clBtnShadow);
    // Bar 1 has to come last: the Expect after the loop looks at slot 1 and needs it still
    // pressed.
    for (const int Bar : {12, 1}) { // the last shown bar and the first
        SCOPED_TRACE(Bar);
        S.Chart.SetCurrentBar(static_cast<unsigned char>(Bar));
        ASSERT_TRUE(S.Paint());
        const std::vector<TColor> Pressed = PlotPixels();
        int Swapped = 0;
        for (std::size_t I = 0; I < Raised.size(); ++I) {
            if (Raised[I] == Pressed[I]) continue;
            ++Swapped;
            EXPECT_TRUE((Raised[I] == Light && Pressed[I] == Dark) ||
                        (Raised[I] == Dark && Pressed[I] == Light))
                << "pixel " << I % 275 << ", " << I / 275;
        }
        // Without this the loop would also pass if pressing changed no pixel at all.
        EXPECT_GT(Swapped, 0);
    }
    Expect({{71, 200, clBtnShadow}, {81, 200, clBtnHighlight}, {76, 227, clBtnHighlight}});

    // Not pressed: DownBar off, or a current bar beyond the shown bars.
    S.Chart.SetDownBar(false);
    // The current bar is still 1 here, so only DownBar keeps it raised.
    ASSERT_TRUE(S.Paint());
    EXPECT_EQ(PlotPixels(), Raised);
    S.Chart.SetDownBar(true);
    // With DownBar on again bar 1 would be pressed, so the current bar moves past the twelve shown
    // before the paint.
    S.Chart.SetCurrentBar(14);
    ASSERT_TRUE(S.Paint());
    EXPECT_EQ(PlotPixels(), Raised);
}

TEST_F(KarvoBarsTest, BarsBeyondTheRecordsAreNotShown) {
    // Two hundred bars look exactly like the sixteen that have records, legend included.
    TChartOnScreen Sixteen(578, 279), TwoHundred(578, 279);
    Sixteen.Chart.SetBars(16);
    TwoHundred.Chart.SetBars(200);
    ASSERT_TRUE(Sixteen.Paint());
    ASSERT_TRUE(TwoHundred.Paint());
    // The property keeps the number written; only the drawing is limited to the records.
    EXPECT_EQ(TwoHundred.Chart.Bars(), 200);
    for (int Y = 0; Y < 279; ++Y)
        for (int X = 0; X < 578; ++X)
            ASSERT_EQ(TwoHundred.Pixel(X, Y), Sixteen.Pixel(X, Y)) << X << ", " << Y;
}

TEST_F(KarvoBarsTest, BadValuesEachPaintOrFailCleanly) {
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const float Inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* What;
        std::function<void(TKarvo&)> Set;
        bool Paints;
    };
    const auto First = [](float V) { return [V](TKarvo& C) { C.BarList()[2].FirstSerie = V; }; };
    // Marks are turned on because a bad SecondSerie fails the paint only when marks are drawn, as
    // the case with marks off shows.
    const auto Second = [](float V) {
        return [V](TKarvo& C) {
            C.SetSecondSerieMarks(true);
            C.BarList()[2].SecondSerie = V;
        };
    };
    // A value may be far off the scale and still paint, as 1e15 does, but the height for 1e30 is
    // about 1.8e30, more than 64 bits hold. A zero limit fails only when there are bars to measure
    // against it.
    const Case Cases[] = {
        {"UpperLimit 0", [](TKarvo& C) { C.SetUpperLimit(0); }, false},
        {"UpperLimit 0 without bars",
         [](TKarvo& C) {
             C.SetUpperLimit(0);
             C.SetBars(0);
         },
         true},
        {"UpperLimit NaN", [NaN](TKarvo& C) { C.SetUpperLimit(NaN); }, false},
        {"UpperLimit inf", [Inf](TKarvo& C) { C.SetUpperLimit(Inf); }, false},
        {"UpperLimit negative", [](TKarvo& C) { C.SetUpperLimit(-100); }, true},
        {"UpperLimit 1e12", [](TKarvo& C) { C.SetUpperLimit(1e12f); }, true},
        {"UpperLimit 3e38", [](TKarvo& C) { C.SetUpperLimit(3e38f); }, false},
        {"UpperLimit denormal", [](TKarvo& C) { C.SetUpperLimit(1e-45f); }, false},
        {"FirstSerie NaN", First(NaN), false},
        {"FirstSerie inf", First(Inf), false},
        {"FirstSerie 1e30", First(1e30f), false},
        {"FirstSerie -3e38", First(-3e38f), false},
        {"FirstSerie 1e15", First(1e15f), true},
        {"SecondSerie NaN, marks off", [NaN](TKarvo& C) { C.BarList()[2].SecondSerie = NaN; },
         true},
        {"SecondSerie NaN", Second(NaN), false},
        {"SecondSerie -inf", Second(-Inf), false},
        {"SecondSerie -1e10", Second(-1e10f), true},
        {"Bars 200", [](TKarvo& C) { C.SetBars(200); }, true},
        {"CurrentBar above Bars", [](TKarvo& C) { C.SetCurrentBar(20); }, true},
        {"CurrentBar without bars",
         [](TKarvo& C) {
             // A current bar fails the paint when there are no bars at all, whereas one merely
             // above the bar count paints.
             C.SetBars(0);
             C.SetCurrentBar(3);
         },
         false},
        {"Width beyond a bitmap", [](TKarvo& C) { C.SetWidth(40000); }, false},
        {"Zero size", [](TKarvo& C) { C.SetBounds(0, 0, 0, 0); }, true},
    };
    for (const Case& C : Cases) {
        // A new chart for each case keeps one bad value from affecting the next and lets the error
        // count start at zero.
        TChartOnScreen Fresh(578, 279);
        C.Set(Fresh.Chart);
        EXPECT_EQ(Fresh.Paint(), C.Paints) << C.What;
        EXPECT_EQ(Fresh.Chart.Painted(), C.Paints) << C.What;
        EXPECT_EQ(Fresh.Host.Errors().Count(), C.Paints ? 0 : 1) << C.What;
    }
}
