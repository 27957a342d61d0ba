// The chart at device pixel ratios: laid out as at 1 for its logical size, drawn at device
// resolution, the mouse still in logical pixels.
#include "ChartFixture.h"
#include "tests/support/PixelPicture.h"
#include <karvo/KarvoGeometry.h>
#include <karvo/platform/MouseDelivery.h>
#include <karvo/platform/Numerics.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace karvo;

namespace {

constexpr int W = 578, H = 279;

// The 578 x 279 chart with bars of several heights, their marks and a pressed bar, painted at
// Ratio. The marks lie too near their bars' tops for arrows, whose slanted heads are drawn at
// device resolution, not as the picture at 1 enlarged.
std::unique_ptr<TChartOnScreen> Painted(double Ratio) {
    auto S = std::make_unique<TChartOnScreen>(W, H);
    S->Chart.SetSecondSerieMarks(true);
    for (int K = 0; K < S->Chart.ShownBars(); ++K) {
        S->Chart.BarList()[K].FirstSerie = float(8 * K + 3);
        S->Chart.BarList()[K].SecondSerie = float(8 * K + 4);
    }
    S->Chart.SetCurrentBar(4);
    S->Host.SetDeviceRatio(Ratio);
    EXPECT_TRUE(S->Paint());
    return S;
}

class KarvoDeviceRatioTest : public testing::TestWithParam<double> {
protected:
    double R() const { return GetParam(); }
    int Pos(int V) const { return int(DeviceCoordinate(V, R())); }
    // The middle device pixel of logical pixel V's block.
    int Mid(int V) const { return (Pos(V) + Pos(V + 1)) / 2; }
};

// The plot, its frame, slots, grid lines, ticks, bars and marks, is the picture at 1
// enlarged, its edges moved by at most one device pixel: every device pixel has the colour that
// the enlarged picture has at it or at one of its eight neighbours.
TEST_P(KarvoDeviceRatioTest, PlotIsTheOneTimesPlotScaled) {
    const auto One = Painted(1);
    const auto At = Painted(R());
    const TKarvo &A = One->Chart, &B = At->Chart;
    EXPECT_EQ(B.PlotWidth(), A.PlotWidth());
    EXPECT_EQ(B.PlotHeight(), A.PlotHeight());
    EXPECT_EQ(B.LegendWidth(), A.LegendWidth());
    EXPECT_EQ(B.PlotLeft(), A.PlotLeft());
    EXPECT_EQ(B.PlotTop(), A.PlotTop());
    TSurface& Screen = At->Host.Screen().Surface();
    ASSERT_EQ(Screen.Width(), Pos(W));
    ASSERT_EQ(Screen.Height(), Pos(H));

    // The logical pixel of each device column and row.
    std::vector<int> LogicalX(std::size_t(Pos(W))), LogicalY(std::size_t(Pos(H)));
    for (int X = 0; X < W; ++X)
        for (int D = Pos(X); D < Pos(X + 1); ++D)
            LogicalX[std::size_t(D)] = X;
    for (int Y = 0; Y < H; ++Y)
        for (int D = Pos(Y); D < Pos(Y + 1); ++D)
            LogicalY[std::size_t(D)] = Y;
    const std::vector<TColor> Small = PixelPicture::Colours(One->Host.Screen());
    const std::vector<TColor> Large = PixelPicture::Colours(At->Host.Screen());
    const auto Enlarged = [&](int Dx, int Dy) {
        return Small[std::size_t(LogicalY[std::size_t(Dy)] * W + LogicalX[std::size_t(Dx)])];
    };

    // Down to the ticks' last row; the axis numbers below are text.
    const int L = Pos(A.PlotLeft() - 3), T = Pos(A.PlotTop() - 3);
    const int Right = Pos(A.PlotLeft() + A.PlotWidth() + 3);
    const int Bottom = Pos(A.PlotTop() + A.PlotHeight() + 3);
    int Wrong = 0;
    for (int Y = T; Y < Bottom; ++Y)
        for (int X = L; X < Right; ++X) {
            const TColor C = Large[std::size_t(Y * Pos(W) + X)];
            bool Near = false;
            for (int Dy = -1; Dy <= 1 && !Near; ++Dy)
                for (int Dx = -1; Dx <= 1 && !Near; ++Dx)
                    Near = Enlarged(X + Dx, Y + Dy) == C;
            if (!Near && ++Wrong <= 3)
                ADD_FAILURE() << "device pixel " << X << "," << Y << " is " << std::hex << C
                              << ", enlarged " << Enlarged(X, Y);
        }
    EXPECT_EQ(Wrong, 0);
}

// Text is drawn with the font at r times its size, not enlarged: within the title and the
// legend's top lines, many logical pixels' device blocks are not one colour.
TEST_P(KarvoDeviceRatioTest, TextIsDrawnAtDeviceResolution) {
    const auto At = Painted(R());
    int Mixed = 0;
    for (int Y = 0; Y + 1 < At->Chart.PlotTop(); ++Y)
        for (int X = 0; X < W; ++X) {
            const TColor First = At->Pixel(Pos(X), Pos(Y));
            bool Same = true;
            for (int Dy = Pos(Y); Dy < Pos(Y + 1); ++Dy)
                for (int Dx = Pos(X); Dx < Pos(X + 1); ++Dx)
                    Same = Same && At->Pixel(Dx, Dy) == First;
            Mixed += !Same;
        }
    EXPECT_GT(Mixed, 100);
}

// Presses hit the bars they hit at 1, and the value tip opens to the same side, at r times
// its place: its red leg lies right of a press left of the plot's middle, and left of one right
// of it.
TEST_P(KarvoDeviceRatioTest, MouseStaysLogical) {
    const auto One = Painted(1);
    const auto At = Painted(R());
    const TKarvo& C = At->Chart;
    const int N = C.ShownBars();
    const int Y = C.PlotTop() + C.PlotHeight() / 2;
    const TColor Red = Rgb(clRed);
    for (int Bar : {2, N - 1}) {
        const int X = ToInteger(Round(SlotCentre(C.PlotLeft(), C.PlotWidth(), N, Bar)));
        for (TChartOnScreen* S : {One.get(), At.get()}) {
            DeliverPress(S->Chart, mbLeft, 0, X, Y);
            EXPECT_EQ(S->Chart.CurrentBar(), Bar);
            DeliverRelease(S->Chart, mbLeft, 0, X, Y);
            ASSERT_TRUE(S->Paint());
            DeliverPress(S->Chart, mbRight, 0, X, Y);
        }
        const int Side = Bar == 2 ? 1 : -1;
        EXPECT_EQ(One->Pixel(X + Side, Y - 3), Red);
        EXPECT_NE(One->Pixel(X - Side, Y - 3), Red);
        EXPECT_EQ(At->Pixel(Mid(X + Side), Mid(Y - 3)), Red) << "bar " << Bar;
        EXPECT_NE(At->Pixel(Mid(X - Side), Mid(Y - 3)), Red) << "bar " << Bar;
        for (TChartOnScreen* S : {One.get(), At.get()})
            DeliverRelease(S->Chart, mbRight, 0, X, Y);
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, KarvoDeviceRatioTest, testing::Values(1.25, 1.5, 1.75, 2.0, 3.0));

// Back at ratio 1 after a paint at 2, every pixel is that of a chart never scaled: no face, kept
// text cell or bitmap of the other ratio shows.
TEST(KarvoDeviceRatioOneTest, RatioOneAfterTwoPaintsAsNeverScaled) {
    const auto Never = Painted(1);
    const auto Back = Painted(2);
    Back->Host.SetDeviceRatio(1);
    ASSERT_TRUE(Back->Paint());
    EXPECT_EQ(PixelPicture::Colours(Back->Host.Screen()),
              PixelPicture::Colours(Never->Host.Screen()));
}

// The bitmap limits apply to device pixels: a size that paints at 1 fails the paint cleanly at
// 8, reported, the chart not painted.
TEST(KarvoDeviceRatioOneTest, OversizedAtTheRatioFailsThePaint) {
    TChartOnScreen S(6000, 300);
    ASSERT_TRUE(S.Paint());
    S.Host.SetDeviceRatio(8);
    EXPECT_FALSE(S.Paint());
    EXPECT_FALSE(S.Chart.Painted());
    EXPECT_EQ(S.Host.Errors().Count(), 1);
}

} // namespace
