// The value tip that a right press on a bar draws straight onto the screen, and its erasing.
#include "tests/support/PixelPicture.h"
#include <karvo/Karvo.h>
#include <karvo/KarvoFont.h>
#include <karvo/ValueFormat.h>
#include <karvo/platform/HeadlessHost.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

using namespace karvo;

namespace {

constexpr TColor Hint = 0x00C8F0FF;

using PixelPicture::Colours;

bool IsDark(TColor C) {
    const auto Rgb = std::uint32_t(C);
    return (Rgb & 0xFF) < 0x80 && ((Rgb >> 8) & 0xFF) < 0x80 && ((Rgb >> 16) & 0xFF) < 0x80;
}

// The tip of one bar, "Liquid" with 45.5 and 40.25, on the 578 x 279 chart of one bar:
// L = 67, T = 50, W = 207, H = 179.
class KarvoValueTipTest : public testing::Test {
protected:
    void SetUp() override {
        Host.HintColorValue = Hint;
        Chart.SetWidth(578);
        Chart.SetHeight(279);
        Chart.SetBars(1);
        Chart.SetSecondSerieMarks(true);
        TBarInfo& Info = Chart.BarList()[0];
        Info.Name = "Liquid";
        Info.FirstSerie = 45.5f;
        Info.SecondSerie = 40.25f;
        Paint();
        Picture = Colours(Host.Screen());
        TCanvas Measure;
        Measure.Font = ChartFont(TipFontSize);
        Text = TipText("Liquid", 45.5f, 40.25f, true, 2, LocaleDecimalSeparator());
        Tw = Measure.TextWidth(Text);
        Th = Measure.TextHeight(Text);
    }

    void Paint() {
        ASSERT_TRUE(Host.ProcessPaint(true));
        ASSERT_TRUE(Chart.Painted());
    }
    TColor Pixel(int X, int Y) { return Host.Screen().PixelColor(X, Y); }

    // Columns and rows where the screen differs from the chart's picture.
    TRect ChangedArea() {
        TRect Area{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        const std::vector<TColor> Now = Colours(Host.Screen());
        const int Width = Host.Screen().Width();
        for (std::size_t I = 0; I < Now.size(); ++I) {
            if (Now[I] == Picture[I]) continue;
            const int X = int(I) % Width, Y = int(I) / Width;
            Area = {std::min(Area.Left, X), std::min(Area.Top, Y), std::max(Area.Right, X + 1),
                    std::max(Area.Bottom, Y + 1)};
        }
        return Area;
    }

    static bool Within(const TRect& Inner, const TRect& Outer) {
        return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
               Inner.Bottom <= Outer.Bottom;
    }

    TKarvo Chart{nullptr};
    THeadlessHost Host{Chart};
    std::vector<TColor> Picture;
    std::string Text;
    int Tw = 0, Th = 0;
};

TEST_F(KarvoValueTipTest, OpensRightUpToTheMiddle) {
    Chart.SetDownBar(false);    // the tip does not depend on it
    const int X = 170, Y = 150; // L + W div 2 = 67 + 103
    Chart.MouseDown(mbRight, 0, X, Y);
    const int W = Tw + 6, H = Th + 4;
    // The box: tw + 7 columns, th + 5 rows, its bottom edge on Y - 1, its left edge on X. (Its
    // outline may fall on black pixels of the picture, so the changed area may be smaller.)
    EXPECT_TRUE(Within(ChangedArea(), TRect{X, Y - H - 1, X + W + 1, Y}));
    EXPECT_EQ(Pixel(X, Y - H), clBlack);
    EXPECT_EQ(Pixel(X + W, Y - H), clBlack);
    EXPECT_EQ(Pixel(X + W / 2, Y - H - 1), clBlack);
    EXPECT_EQ(Pixel(X + W / 2, Y - 1), clBlack);
    EXPECT_EQ(Pixel(X + 1, Y - H), Hint);
    EXPECT_EQ(Pixel(X + W - 1, Y - H), Hint);
    // The text 4 columns right of the box's edge, 2 rows below its top, on the hint colour.
    int Dark = 0;
    for (int Row = Y - H + 1; Row < Y - H + 1 + Th; ++Row)
        for (int Column = X + 4; Column < X + 4 + Tw; ++Column)
            Dark += IsDark(Pixel(Column, Row));
    EXPECT_GT(Dark, 0);
    // The pointer mark in the corner at (X, Y - 1): red inside, black edges.
    EXPECT_EQ(Pixel(X + 1, Y - 2), clRed);
    EXPECT_EQ(Pixel(X + 2, Y - 3), clRed);
    EXPECT_EQ(Pixel(X, Y - 7), clBlack);
    EXPECT_EQ(Pixel(X + 6, Y - 1), clBlack);
    EXPECT_EQ(Pixel(X + 3, Y - 4), clBlack);
    EXPECT_EQ(Pixel(X + 1, Y - 8), Hint);
    EXPECT_EQ(Pixel(X + 8, Y - 2), Hint);
}

TEST_F(KarvoValueTipTest, OpensLeftPastTheMiddle) {
    const int X = 171, Y = 150;
    Chart.MouseDown(mbRight, 0, X, Y);
    const int W = Tw + 6, H = Th + 4;
    EXPECT_TRUE(Within(ChangedArea(), TRect{X - W, Y - H - 1, X + 1, Y}));
    EXPECT_EQ(Pixel(X - W, Y - H), clBlack);
    EXPECT_EQ(Pixel(X, Y - H), clBlack);
    EXPECT_EQ(Pixel(X - W + 1, Y - H), Hint);
    EXPECT_EQ(Pixel(X - 1, Y - 2), clRed);
    EXPECT_EQ(Pixel(X - 2, Y - 3), clRed);
    EXPECT_EQ(Pixel(X - 6, Y - 1), clBlack);
    EXPECT_EQ(Pixel(X - 8, Y - 2), Hint);
}

TEST_F(KarvoValueTipTest, ReleaseRepaintErasesTheTip) {
    Chart.MouseDown(mbRight, 0, 120, 150);
    Chart.MouseMove(ssRight, 200, 160); // moving neither moves nor redraws it
    const TRect Tip = ChangedArea();
    EXPECT_EQ(Tip.Left, 120);
    Chart.MouseUp(mbRight, 0, 200, 160);
    ASSERT_TRUE(Host.RepaintPending());
    Paint();
    EXPECT_TRUE(Colours(Host.Screen()) == Picture);
}

TEST_F(KarvoValueTipTest, OnlyTheRightButtonShowsATip) {
    Chart.MouseDown(mbMiddle, 0, 120, 150);
    Chart.MouseDown(mbRight, 0, 120, Chart.PlotTop() + 1); // outside the band
    Chart.MouseDown(mbRight, 0, 68, 150);                  // left of the slot
    EXPECT_TRUE(Colours(Host.Screen()) == Picture);
}

} // namespace
