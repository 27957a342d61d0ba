#include <karvo/Karvo.h>
#include <karvo/KarvoFont.h>
#include <karvo/KarvoLayout.h>
#include <karvo/platform/HeadlessHost.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace karvo;

namespace {

constexpr TColor Paper = clSilver;

// A colour of its own for every bar, none of them black, white, navy or the paper.
TColor BarColor(int K) {
    return TColor(0x00306090 + K * 0x00000503);
}

bool IsDark(TColor C) {
    const auto Rgb = std::uint32_t(C);
    return (Rgb & 0xFF) < 0x80 && ((Rgb >> 8) & 0xFF) < 0x80 && ((Rgb >> 16) & 0xFF) < 0x80;
}
bool IsYellowish(TColor C) {
    const auto Rgb = std::uint32_t(C);
    return (Rgb & 0xFF) >= 0x80 && ((Rgb >> 8) & 0xFF) >= 0x80 && ((Rgb >> 16) & 0xFF) < 0x80;
}

// The legend as the chart lays it out: the measures are taken here, the arithmetic is
// CalcLegendLayout's (checked without pixels in KarvoLayoutTest).
struct TLegend {
    int FontSize = 0;
    TLegendMeasures M;
    TLegendLayout L;
    const TLegendLine& Line(int K) const { return L.Lines[std::size_t(K - 1)]; }
};

class KarvoLegendTest : public testing::Test {
protected:
    TKarvo Chart{nullptr};
    THeadlessHost Host{Chart};

    void SetUp() override {
        Chart.SetWidth(578);
        Chart.SetHeight(279);
        Chart.SetTitle("T");
        Chart.SetCaption("C");
        Chart.SetPaperColor(Paper);
        for (int K = 1; K <= TKarvo::BarRecordCount; ++K)
            Chart.BarList()[K - 1].Color = BarColor(K);
    }

    void Paint() { ASSERT_TRUE(Host.ProcessPaint(true)); }
    TColor Pixel(int X, int Y) { return Host.Screen().PixelColor(X, Y); }

    int Count(int Left, int Top, int Right, int Bottom, bool (*Match)(TColor)) {
        int Result = 0;
        for (int Y = Top; Y < Bottom; ++Y)
            for (int X = Left; X < Right; ++X)
                if (Match(Pixel(X, Y))) ++Result;
        return Result;
    }
    int CountColor(int Left, int Top, int Right, int Bottom, TColor Color) {
        int Result = 0;
        for (int Y = Top; Y < Bottom; ++Y)
            for (int X = Left; X < Right; ++X)
                if (Pixel(X, Y) == Color) ++Result;
        return Result;
    }

    // Measures the chart's plain font at FontSize, for the chart's current bars as last painted.
    TLegend Legend(int FontSize) {
        TCanvas Measure;
        Measure.Font = ChartFont(FontSize);
        TLegend G;
        G.FontSize = FontSize;
        G.M.PlotLeft = Chart.PlotLeft();
        G.M.PlotTop = Chart.PlotTop();
        G.M.PlotWidth = Chart.PlotWidth();
        G.M.Cw = Measure.TextWidth("H") % 256;
        G.M.Ch = Measure.TextHeight("H") % 256;
        G.M.Lines = std::min<int>(Chart.Bars(), Chart.BarList().Count());
        for (int K = 1; K <= G.M.Lines; ++K)
            G.M.NameWidth = std::max(G.M.NameWidth, Measure.TextWidth(Chart.BarList()[K - 1].Name));
        G.L = CalcLegendLayout(G.M);
        return G;
    }

    void ExpectBoxAndShadow(const TLegend& G) {
        SCOPED_TRACE("box and shadow");
        const TRect& Box = G.L.Box;
        const TRect &Right = G.L.RightShadow, &Bottom = G.L.BottomShadow;
        EXPECT_EQ(Pixel(Box.Left, Box.Top + 1), clBlack);
        EXPECT_EQ(Pixel(Box.Left + 1, Box.Top), clBlack);
        EXPECT_EQ(Pixel(Box.Right - 1, Box.Top + 1), clBlack);
        EXPECT_EQ(Pixel(Box.Left + 1, Box.Bottom - 1), clBlack);
        EXPECT_EQ(Pixel(Box.Left + 1, Box.Top + 1), clWhite);
        EXPECT_EQ(Pixel(Box.Left - 1, Box.Top + 1), Paper);
        EXPECT_EQ(Pixel(Box.Left + 1, Box.Top - 1), Paper);
        // Right strip: from half a line below the box's top down to its bottom.
        EXPECT_EQ(Pixel(Box.Right, Right.Top - 1), Paper);
        EXPECT_EQ(Pixel(Box.Right, Right.Top), clBlack);
        EXPECT_EQ(Pixel(Right.Right - 1, Right.Top), clBlack);
        EXPECT_EQ(Pixel(Right.Right, Right.Top), Paper);
        // Bottom strip: from half a cell right of the box's left edge.
        EXPECT_EQ(Pixel(Bottom.Left - 1, Box.Bottom), Paper);
        EXPECT_EQ(Pixel(Bottom.Left, Box.Bottom), clBlack);
        EXPECT_EQ(Pixel(Bottom.Right - 1, Bottom.Bottom - 1), clBlack);
        EXPECT_EQ(Pixel(Bottom.Right, Bottom.Bottom - 1), Paper);
        EXPECT_EQ(Pixel(Bottom.Left, Bottom.Bottom), Paper);
    }

    void ExpectLine(const TLegend& G, int K, bool Current) {
        SCOPED_TRACE("line " + std::to_string(K));
        const TLegendLine& Line = G.Line(K);
        const TRect& Swatch = Line.Swatch;
        const int Top = Line.Number.Y;
        // Number: a white cell with black glyphs left of the swatch.
        EXPECT_EQ(Pixel(Line.Number.X, Top), clWhite);
        EXPECT_GT(Count(Line.Number.X, Top, Swatch.Left, Top + G.M.Ch, IsDark), 0);
        // Swatch: black frame, the bar's colour inside.
        EXPECT_EQ(Swatch.Top, Top);
        EXPECT_EQ(Pixel(Swatch.Left, Top), clBlack);
        EXPECT_EQ(Pixel(Swatch.Right - 1, Swatch.Bottom - 1), clBlack);
        EXPECT_EQ(Pixel(Swatch.Right, Top), clWhite);
        // Below the swatch, unless the next line's swatch starts on that very row.
        if (K == G.M.Lines || G.Line(K + 1).Swatch.Top > Swatch.Bottom) {
            EXPECT_EQ(Pixel(Swatch.Left + 1, Swatch.Bottom), clWhite);
        }
        EXPECT_EQ(Pixel((Swatch.Left + Swatch.Right) / 2, (Top + Swatch.Bottom) / 2),
                  Chart.BarList()[K - 1].Color);
        // Name: its cell starts half a line above the line's centre.
        const int NameLeft = Line.Name.X;
        const int NameTop = Line.Name.Y;
        const TColor Back = Current ? clNavy : clWhite;
        EXPECT_EQ(Pixel(NameLeft, NameTop), Back);
        EXPECT_EQ(Pixel(NameLeft - 1, NameTop), clWhite);
        TCanvas Measure;
        Measure.Font = ChartFont(G.FontSize);
        const int NameRight = NameLeft + Measure.TextWidth(Chart.BarList()[K - 1].Name);
        const int NameBottom = NameTop + G.M.Ch;
        if (Current) {
            // Yellow glyphs on the name's own navy cell, which covers the band's outline.
            EXPECT_GT(Count(NameLeft, NameTop, NameRight, NameBottom, IsYellowish), 0);
            EXPECT_EQ(CountColor(NameLeft, NameTop, NameRight, NameBottom, clBlack), 0);
            EXPECT_EQ(CountColor(NameLeft, NameTop, NameRight, NameBottom, clWhite), 0);
        } else {
            EXPECT_GT(Count(NameLeft, NameTop, NameRight, NameBottom, IsDark), 0);
            EXPECT_EQ(CountColor(NameLeft, NameTop, NameRight, NameBottom, clNavy), 0);
        }
    }
};

// The stand-in for Arial must measure like it: the legend's geometry is built on these.
TEST_F(KarvoLegendTest, SevenPointCellIs7By11) {
    TCanvas Measure;
    Measure.Font = ChartFont(7);
    EXPECT_EQ(Measure.TextWidth("H"), 7);
    EXPECT_EQ(Measure.TextHeight("H"), 11);
}

// The chart of KarvoLayoutTest's first legend example, its figures there; here its pixels.
TEST_F(KarvoLegendTest, WorkedExample) {
    Chart.SetCurrentBar(1);
    Paint();
    ASSERT_EQ(Chart.PlotLeft(), 67);
    ASSERT_EQ(Chart.PlotTop(), 50);
    ASSERT_EQ(Chart.PlotWidth(), 207);
    const TLegend G = Legend(7);
    ASSERT_EQ(G.M.Cw, 7);
    ASSERT_EQ(G.M.Ch, 11);
    ExpectBoxAndShadow(G);
    ExpectLine(G, 1, true);
    ExpectLine(G, 2, false);
    ExpectLine(G, 12, false);

    // Bar 1's name is narrower than the widest: the band's outline shows beyond it.
    const TRect& Band = G.Line(1).Band;
    const int Middle = Band.Top + G.M.Ch / 2;
    EXPECT_LT(Chart.BarList()[0].Name.str().size(), Chart.BarList()[11].Name.str().size());
    EXPECT_EQ(Pixel(Band.Right - 1, Middle), clBlack);
    EXPECT_EQ(Pixel(Band.Right - 2, Middle), clNavy);
    EXPECT_EQ(Pixel(Band.Right - 2, Band.Bottom - 1), clBlack);
    EXPECT_EQ(Pixel(Band.Right, Middle), clWhite);

    Chart.SetCurrentBar(12);
    Paint();
    ExpectLine(G, 1, false);
    ExpectLine(G, 12, true);
}

TEST_F(KarvoLegendTest, NoBandWithoutACurrentBarAmongTheShown) {
    for (int Current : {0, 13}) {
        SCOPED_TRACE(Current);
        Chart.SetCurrentBar(static_cast<unsigned char>(Current));
        Paint();
        ExpectBoxAndShadow(Legend(7));
        EXPECT_EQ(CountColor(0, 0, Chart.Width(), Chart.Height(), clNavy), 0);
    }
}

TEST_F(KarvoLegendTest, SingleBar) {
    Chart.SetBars(1);
    Chart.SetCurrentBar(1);
    Paint();
    const TLegend G = Legend(7);
    const TRect& Box = G.L.Box;
    const TRect& Band = G.Line(1).Band;
    const int T = Chart.PlotTop(), Ch = G.M.Ch;
    ExpectBoxAndShadow(G);
    ExpectLine(G, 1, true);
    // The box covers T - 2ch to T - 1; the shadow ends at T + Trunc(ch / 2) - 1.
    EXPECT_EQ(Box.Top, T - 2 * Ch);
    EXPECT_EQ(Pixel(Box.Left, T - 1), clBlack);
    EXPECT_EQ(Pixel(Box.Left, T), Paper);
    EXPECT_EQ(Pixel(G.L.RightShadow.Right - 1, T + Ch / 2 - 1), clBlack);
    EXPECT_EQ(Pixel(G.L.RightShadow.Right - 1, T + Ch / 2), Paper);
    EXPECT_EQ(Band.Top, Box.Top + Ch / 2);
    // The band is exactly as wide as the only name: no outline column shows beyond it.
    EXPECT_EQ(CountColor(Band.Left, Band.Top, Band.Right, Band.Bottom, clWhite), 0);
}

TEST_F(KarvoLegendTest, EmptyAndWideNames) {
    Chart.BarList()[2].Name = "";
    Chart.BarList()[4].Name = "WWWWWWWWWWWWWWWWWWWW";
    Chart.SetCurrentBar(3);
    Paint();
    const TLegend G = Legend(7);
    TCanvas Measure;
    Measure.Font = ChartFont(7);
    ASSERT_EQ(G.M.NameWidth, Measure.TextWidth("WWWWWWWWWWWWWWWWWWWW"));
    ExpectBoxAndShadow(G);
    ExpectLine(G, 5, false);

    // The empty current name leaves the whole band: black outline, navy inside, no glyph.
    const TLegendLine& Line = G.Line(3);
    const TRect& Band = Line.Band;
    EXPECT_EQ(Band.Right - Band.Left, G.M.NameWidth);
    EXPECT_EQ(Pixel(Band.Left, Band.Top), clBlack);
    EXPECT_EQ(Pixel(Band.Right - 1, Band.Bottom - 1), clBlack);
    EXPECT_EQ(CountColor(Band.Left + 1, Band.Top + 1, Band.Right - 1, Band.Bottom - 1, clNavy),
              (G.M.NameWidth - 2) * (G.M.Ch - 2));
    // Its line still has the number and the swatch.
    EXPECT_GT(Count(Line.Number.X, Line.Number.Y, Line.Swatch.Left, Line.Number.Y + G.M.Ch, IsDark),
              0);
    EXPECT_EQ(Pixel((Line.Swatch.Left + Line.Swatch.Right) / 2,
                    (Line.Swatch.Top + Line.Swatch.Bottom) / 2),
              BarColor(3));
}

TEST_F(KarvoLegendTest, NoBarsKeepTheRoomButDrawNoLegend) {
    Chart.SetBars(0);
    Paint();
    EXPECT_EQ(Chart.LegendWidth(), 236);
    EXPECT_EQ(Chart.PlotWidth(), 207);
    // Right of the plot and its grid lines only the paper remains (inside the border).
    const int From = Chart.PlotLeft() + Chart.PlotWidth() + 10;
    EXPECT_EQ(CountColor(From, 1, Chart.Width() - 1, Chart.Height() - 1, Paper),
              (Chart.Width() - 1 - From) * (Chart.Height() - 2));
}

TEST_F(KarvoLegendTest, FontFollowsThePlotWidth) {
    const struct {
        int Width, Height, PlotWidth, FontSize;
    } Cases[] = {{415, 600, 146, 5}, {578, 279, 207, 7}, {580, 600, 243, 8}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Width);
        Chart.SetWidth(C.Width);
        Chart.SetHeight(C.Height);
        Paint();
        ASSERT_EQ(Chart.PlotWidth(), C.PlotWidth);
        const TLegend G = Legend(C.FontSize);
        ExpectBoxAndShadow(G);
        ExpectLine(G, 1, false);
        ExpectLine(G, 12, false);
    }
}

} // namespace
