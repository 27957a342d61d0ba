// Ranges drawn as whiskers and said in words, and the logarithmic scale, on a painted chart.
#include "ChartFixture.h"

#include <karvo/KarvoGeometry.h>
#include <karvo/KarvoLayout.h>
#include <karvo/KarvoSound.h>
#include <karvo/KarvoValueScale.h>
#include <karvo/ValueFormat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

using namespace karvo;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Slot 1 of the 578 x 279 chart with twelve bars: columns 68 to 83, rows 50 to 229; the
// whisker's shaft stands on column 75, its caps reach 3 columns either side.
constexpr int Lb = 68, Rb = 83, Bb = 229, Xm = 75;
constexpr TColor BarColor = clRed;

TEST(KarvoUncertaintyTest, ARangeIsBothEndsFiniteAndInOrderOrRefusedWhole) {
    TBarRange Range(51.2f, 55.9f);
    const std::pair<float, float> Refused[] = {{56, 51},  {NaN, 1}, {1, NaN},
                                               {-Inf, 1}, {1, Inf}, {Inf, Inf}};
    for (auto [Low, High] : Refused) {
        EXPECT_THROW(Range.Set(Low, High), std::invalid_argument) << Low << " " << High;
        EXPECT_EQ(Range, TBarRange(51.2f, 55.9f)); // untouched, never half set
    }
    try {
        Range.Set(56, 51);
    } catch (const std::invalid_argument& E) {
        EXPECT_STREQ(E.what(), "a range's low end 56 lies above its high end 51");
    }
    Range.Set(-3, -3); // a single point, below zero: the scale deals with where it lies
    EXPECT_TRUE(Range.Has());
    Range.Clear();
    EXPECT_FALSE(Range.Has());
    EXPECT_FALSE(TBarInfo{}.FirstRange.Has());
}

TEST(KarvoUncertaintyTest, TheRangeIsSaidWhereverTheValueIs) {
    TKarvo Chart(nullptr);
    Chart.SetValueSuffix(" %");
    TBarInfo& Bar = Chart.BarList()[0];
    Bar.Name = "Liquid";
    Bar.FirstSerie = 53.73f;
    Bar.SecondSerie = 48.48f;
    EXPECT_EQ(Chart.ValueText(1), "53.73 %");
    Bar.FirstRange.Set(51.2f, 55.9f);
    // The accessible value and description, and the tip.
    EXPECT_EQ(Chart.ValueText(1), "53.73 (51.20 to 55.90) %");
    EXPECT_EQ(Chart.ValueTipText(1), "Liquid, 53.73 (51.20 to 55.90) %");
    Chart.SetSecondSerieMarks(true);
    Chart.SetValueMask(1);
    EXPECT_EQ(Chart.ValueText(1), "53.7 (51.2 to 55.9) % [+5.3 %]");
    // The value format's own limits hold for the ends as for the value.
    EXPECT_EQ(ValueText(2e10f, 0, false, 0, ",", "", TBarRange(-1e38f, 1e38f)),
              "2,00000000E+10 (-9,99999968E+37 to 9,99999968E+37)");
}

// Pixels that differ between the chart painted without and with a range on bar Bar.
std::set<std::pair<int, int>> WhiskerPixels(int Width, int Height, int Bars, int Bar,
                                            TBarRange Range, bool Log) {
    TChartOnScreen S(Width, Height);
    S.Chart.SetBars(static_cast<unsigned char>(Bars));
    S.Chart.SetLogScale(Log);
    EXPECT_TRUE(S.Paint());
    std::vector<TColor> Plain;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Plain.push_back(S.Pixel(X, Y));
    S.Chart.BarList()[Bar - 1].FirstRange = Range;
    EXPECT_TRUE(S.Paint());
    std::set<std::pair<int, int>> Changed;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            if (S.Pixel(X, Y) != Plain[std::size_t(Y * Width + X)]) Changed.insert({X, Y});
    return Changed;
}

TEST(KarvoUncertaintyTest, AWhiskerStaysWithinItsBarsBodyWhateverItsRange) {
    struct Case {
        int Width, Height, Bars, Bar;
        TBarRange Range;
        bool Log;
    };
    const float Max = std::numeric_limits<float>::max();
    const Case Cases[] = {
        {578, 279, 12, 1, {51.2f, 55.9f}, false},
        {578, 279, 12, 12, {-Max, Max}, false}, // both ends open, the last slot
        {578, 279, 12, 6, {120, 130}, false},   // wholly above the scale
        {385, 260, 16, 16, {10, 60}, false},    // narrow slots
        {440, 300, 16, 1, {1e-30f, 1e30f}, true},
        {578, 279, 3, 2, {0.02f, 0.05f}, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Width << "x" << C.Height << " bar " << C.Bar << " of "
                                        << C.Bars << (C.Log ? " log" : ""));
        TChartOnScreen S(C.Width, C.Height);
        S.Chart.SetBars(static_cast<unsigned char>(C.Bars));
        ASSERT_TRUE(S.Paint());
        const TRect Drawn = S.Chart.Slots().Drawn(C.Bar);
        // The rows a body can take, and its columns; a slot too narrow for a body keeps the
        // whisker inside its outline.
        const int Inset = Drawn.Width() >= 12 ? 4 : 1;
        const TRect Body =
            Rect(Drawn.Left + Inset, S.Chart.PlotTop() + 3, Drawn.Right - Inset, Drawn.Bottom - 4);
        const auto Changed = WhiskerPixels(C.Width, C.Height, C.Bars, C.Bar, C.Range, C.Log);
        EXPECT_FALSE(Changed.empty());
        for (auto [X, Y] : Changed)
            ASSERT_TRUE(Body.Left <= X && X < Body.Right && Body.Top <= Y && Y < Body.Bottom)
                << "(" << X << ", " << Y << ") outside " << Body.Left << ".." << Body.Right - 1
                << " x " << Body.Top << ".." << Body.Bottom - 1;
    }
}

TEST(KarvoUncertaintyTest, CapsCloseAnEndWithinTheScaleAndAChevronMarksOneBeyondIt) {
    TChartOnScreen S(578, 279);
    TBarInfo& Bar = S.Chart.BarList()[0];
    Bar.Color = BarColor;
    Bar.FirstSerie = 50;
    // 51.2 and 55.9 of 100 in 179 rows: heights 92 and 100.
    Bar.FirstRange.Set(51.2f, 55.9f);
    ASSERT_TRUE(S.Paint());
    ASSERT_EQ(S.Chart.Slots().Drawn(1).Left, Lb);
    for (int Row : {Bb - 100, Bb - 92}) {
        for (int X = Xm - 3; X <= Xm + 3; ++X)
            EXPECT_EQ(S.Pixel(X, Row), clBlack) << X << ", " << Row;
        EXPECT_EQ(S.Pixel(Xm + 4, Row), Rgb(clSilver)) << Row; // the body's last column
        EXPECT_NE(S.Pixel(Xm - 4, Row), clBlack) << Row;       // the bevel
    }
    for (int Y = Bb - 100; Y <= Bb - 92; ++Y)
        EXPECT_EQ(S.Pixel(Xm, Y), clBlack) << Y;
    EXPECT_NE(S.Pixel(Xm, Bb - 101), clBlack);
    EXPECT_NE(S.Pixel(Xm, Bb - 91), clBlack);

    // Beyond the top: held to the body's highest row (T + 3), no cap, a chevron pointing up.
    Bar.FirstRange.Set(40, 150);
    ASSERT_TRUE(S.Paint());
    const int Top = Bb - 176;
    EXPECT_EQ(S.Pixel(Xm, Top), clBlack);
    EXPECT_EQ(S.Pixel(Xm - 3, Top + 3), clBlack);
    EXPECT_EQ(S.Pixel(Xm + 3, Top + 3), clBlack);
    EXPECT_NE(S.Pixel(Xm - 3, Top), clBlack);
    EXPECT_NE(S.Pixel(Xm + 3, Top), clBlack);
    EXPECT_NE(S.Pixel(Xm, Top - 1), clBlack);
}

TEST(KarvoUncertaintyTest, ValueLabelsKeepOffTheWhisker) {
    TChartOnScreen S(578, 279);
    S.Chart.SetBars(3); // wide slots, room for a ranged label
    S.Chart.SetValueLabels(vlAuto);
    S.Chart.SetValueMask(0);
    for (int I = 0; I < 3; ++I) {
        S.Chart.BarList()[I].FirstSerie = 50;
        S.Chart.BarList()[I].FirstRange.Set(45, 55);
    }
    ASSERT_TRUE(S.Paint());
    ASSERT_EQ(S.Chart.DrawnLabels().size(), 3u);
    const int H = S.Chart.PlotHeight(), Bottom = S.Chart.PlotTop() + H;
    const TValueScale Scale = TValueScale::Linear(100);
    for (const TValueLabel& L : S.Chart.DrawnLabels()) {
        EXPECT_EQ(L.Text.View(), "50 (45 to 55)");
        const TWhiskerHeights W = WhiskerHeights(Scale, TBarRange(45, 55), H);
        // The label's cell and margin lie wholly above or below the whisker's rows.
        const bool Clear = L.Rect.Bottom + LabelMargin <= Bottom - W.High ||
                           L.Rect.Top - LabelMargin > Bottom - W.Low;
        EXPECT_TRUE(Clear) << L.Bar << ": rows " << L.Rect.Top << ".." << L.Rect.Bottom;
    }
    // In place: a whisker across the bar's top leaves only the foot.
    TLabelSlot Slot;
    Slot.Room = Rect(70, 53, 84, 226);
    Slot.BarTop = 140;
    Slot.WhiskerTop = 120;
    Slot.WhiskerBottom = 160;
    const TLabelPlace Place = PlaceValueLabel(Slot, 6, 10, vlAuto);
    ASSERT_TRUE(Place.Shown);
    EXPECT_TRUE(Place.Inside);
    EXPECT_EQ(Place.Rect.Bottom, 226 - LabelMargin);
    EXPECT_FALSE(PlaceValueLabel(Slot, 6, 10, vlInside).Shown);
    EXPECT_FALSE(PlaceValueLabel(Slot, 6, 10, vlOutside).Shown);
}

// The default limits in the 578 x 279 chart: 0.01 to 100 in 179 rows.
class KarvoLogScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        S.Chart.SetLogScale(true);
        S.Chart.BarList()[0].Color = BarColor;
    }
    // The first row of the bar's colour in the body's first column (off the arrow's), or -1.
    int BodyTop() {
        for (int Y = S.Chart.PlotTop(); Y <= Bb; ++Y)
            if (S.Pixel(Lb + 4, Y) == BarColor) return Y;
        return -1;
    }
    TChartOnScreen S{578, 279};
};

TEST_F(KarvoLogScaleTest, EachDecadeLineStandsOnTheTopRowOfABarOfThatDecade) {
    const int O = ScaleOverhang(ArialTextSize("1", ScaledFontSize(TextFontCap, 207), fsItalic).Y);
    ASSERT_GE(O, 3) << "the overhang must clear the frame's 2-pixel pen";
    for (float Decade : {0.1f, 1.0f, 10.0f}) {
        S.Chart.BarList()[0].FirstSerie = Decade;
        ASSERT_TRUE(S.Paint());
        const int L = S.Chart.PlotLeft(), T = S.Chart.PlotTop();
        // The lines' overhang left of the frame, clear of the numbers: only the inner decades.
        std::set<int> Lines;
        for (int Y = T + 2; Y < Bb - 1; ++Y)
            if (S.Pixel(L - O, Y) == clBlack) Lines.insert(Y);
        EXPECT_EQ(Lines, (std::set<int>{Bb - 134, Bb - 90, Bb - 45}));
        // The line is drawn over the body's top row: black there, the bar's colour below.
        const int Line = BodyTop() - 1;
        EXPECT_TRUE(Lines.count(Line)) << Decade << ": body's top " << Line;
        EXPECT_EQ(S.Pixel(Lb + 4, Line), clBlack) << Decade;
    }
}

TEST_F(KarvoLogScaleTest, AValueAtOrBelowTheLowerLimitIsAnEmptyBarThatStillSaysItsValue) {
    S.Chart.SetValueMask(3);
    S.Chart.SetValueLabels(vlAuto); // its label goes to the foot, NaN included
    TBarInfo& Bar = S.Chart.BarList()[0];
    for (float Empty : {0.005f, 0.01f, 0.0f, -2.0f, NaN}) {
        Bar.FirstSerie = Empty;
        ASSERT_TRUE(S.Paint()) << Empty;
        int Coloured = 0;
        for (int Y = S.Chart.PlotTop(); Y <= Bb; ++Y)
            for (int X = Lb; X <= Rb; ++X)
                Coloured += S.Pixel(X, Y) == BarColor;
        EXPECT_EQ(Coloured, 0) << Empty;
    }
    Bar.FirstSerie = 0.005f;
    EXPECT_EQ(S.Chart.ValueText(1), "0.005");
    // Just above the limit: the body's least height, four rows.
    Bar.FirstSerie = 0.0101f;
    ASSERT_TRUE(S.Paint());
    EXPECT_EQ(BodyTop(), Bb - 4);
    // The press and the slots do not depend on the scale: the empty bar is pressed all the same.
    Bar.FirstSerie = 0.001f;
    ASSERT_TRUE(S.Paint());
    S.Chart.MouseDown(mbLeft, 0, Xm, 200);
    EXPECT_EQ(S.Chart.CurrentBar(), 1);
}

TEST_F(KarvoLogScaleTest, MarksAndArrowsFollowTheScale) {
    S.Chart.SetSecondSerieMarks(true);
    S.Chart.SetCurrentBar(0);
    TBarInfo& Bar = S.Chart.BarList()[0];
    Bar.FirstSerie = 0.2f; // top row Bb - 58, off the decade lines
    Bar.SecondSerie = 10;  // mark centred on row Bb - 134
    ASSERT_TRUE(S.Paint());
    EXPECT_EQ(BodyTop(), Bb - 58);
    for (int Y : {Bb - 135, Bb - 134, Bb - 133})
        EXPECT_EQ(S.Pixel(Lb + 5, Y), clBlack) << Y;
    // The arrow's apex on the body's top, pointing down onto it.
    EXPECT_EQ(S.Pixel(Xm, Bb - 59), clBlack);
}

TEST_F(KarvoLogScaleTest, LimitsWithoutRoomFailThePaintNamingTheUpperLimit) {
    S.Chart.SetUpperLimit(0.001f);
    EXPECT_FALSE(S.Paint());
    EXPECT_EQ(S.Chart.PaintFault().Step, "the logarithmic scale");
    EXPECT_EQ(S.Chart.PaintFault().Causes, std::vector<std::string>{"UpperLimit = 0.001"});
    // The linear scale never reads the lower limit.
    S.Chart.SetUpperLimit(100);
    S.Chart.SetLogScale(false);
    S.Chart.SetLowerLimit(1e30f);
    EXPECT_TRUE(S.Paint());
}

TEST_F(KarvoLogScaleTest, TheSoundsPitchRisesByDecades) {
    S.Chart.SetBars(4);
    const float Values[] = {1, 0.001f, 100, NaN};
    for (int I = 0; I < 4; ++I)
        S.Chart.BarList()[I].FirstSerie = Values[I];
    // Two octaves from the lower limit to the upper: the middle decade an octave up.
    const std::vector<double> Pitches = BarPitches(S.Chart);
    ASSERT_EQ(Pitches.size(), 4u);
    EXPECT_NEAR(Pitches[0], 2 * LowestPitch, 1e-3);
    EXPECT_EQ(Pitches[1], LowestPitch);
    EXPECT_EQ(Pitches[2], 4 * LowestPitch);
    EXPECT_EQ(Pitches[3], 0); // a click
    S.Chart.SetUpperLimit(0.001f);
    EXPECT_EQ(BarPitches(S.Chart), std::vector<double>(4, 0.0));
}

TEST(KarvoScalePropertiesTest, WritersCompareStoreInvalidateAndRefuseABottomWithoutALogarithm) {
    TKarvo Chart(nullptr);
    THeadlessHost Host(Chart, nullptr);
    EXPECT_FALSE(Chart.LogScale());
    EXPECT_EQ(Chart.LowerLimit(), 0.01f);
    const auto Requests = [&](auto Write) {
        const int Before = Host.RepaintRequests();
        Write();
        return Host.RepaintRequests() - Before;
    };
    EXPECT_EQ(Requests([&] { Chart.SetLogScale(false); }), 0);
    EXPECT_EQ(Requests([&] { Chart.SetLogScale(true); }), 1);
    EXPECT_EQ(Requests([&] { Chart.SetLowerLimit(0.01f); }), 0);
    EXPECT_EQ(Requests([&] { Chart.SetLowerLimit(1e-6f); }), 1);
    for (float Bad : {0.0f, -0.0f, -1.0f, NaN, Inf, -Inf}) {
        EXPECT_EQ(
            Requests([&] { EXPECT_THROW(Chart.SetLowerLimit(Bad), std::invalid_argument) << Bad; }),
            0);
        EXPECT_EQ(Chart.LowerLimit(), 1e-6f);
    }
}

} // namespace
