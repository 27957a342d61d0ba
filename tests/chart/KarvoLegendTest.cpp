#include <karvo/Karvo.h>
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

// The legend's measures and the positions that follow from them, derived here on their own.
struct TLegendGeometry {
    int FontSize = 0, Cw = 0, Ch = 0, Wn = 0, R = 0, Y0 = 0, N = 0;

    int BoxLeft() const { return R + 2 * Cw; }
    int BoxRight() const { return R + 9 * Cw + Wn; } // exclusive
    int BoxBottom() const { return Y0 + Ch * (N + 1); }
    int ShadowLeft() const { return R + 2 * Cw + Cw / 2; }
    int ShadowRight() const { return ShadowLeft() + 7 * Cw + Wn; }
    int ShadowTop() const { return Y0 + Ch / 2; }
    int ShadowBottom() const { return BoxBottom() + Ch / 2; }
    // Trunc(ch * (k - 0.45)) and friends; unless ch is a multiple of 20 no product is a whole
    // number, so the exact rational value truncates like the extended one.
    int LineTop(int K) const { return Y0 + Ch * (100 * K - 45) / 100; }
    int SwatchBottom(int K) const { return Y0 + Ch * (100 * K + 45) / 100; }
    int NameTop(int K) const { return Y0 + Ch * (2 * K - 1) / 2; }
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

    // Measures the legend's font as the chart sets it, for the chart's current bars.
    TLegendGeometry Geometry(int FontSize) {
        TCanvas Measure;
        Measure.Font.Name = "Arial";
        Measure.Font.Size = FontSize;
        Measure.Font.Style = 0;
        TLegendGeometry G;
        G.FontSize = FontSize;
        G.N = std::min<int>(Chart.Bars(), Chart.BarList().Count());
        for (int K = 1; K <= G.N; ++K)
            G.Wn = std::max(G.Wn, Measure.TextWidth(Chart.BarList()[K - 1].Name));
        G.Cw = Measure.TextWidth("H") % 256;
        G.Ch = Measure.TextHeight("H") % 256;
        G.R = Chart.PlotLeft() + Chart.PlotWidth();
        G.Y0 = Chart.PlotTop() - 2 * G.Ch;
        return G;
    }

    void ExpectBoxAndShadow(const TLegendGeometry& G) {
        SCOPED_TRACE("box and shadow");
        EXPECT_EQ(Pixel(G.BoxLeft(), G.Y0 + 1), clBlack);
        EXPECT_EQ(Pixel(G.BoxLeft() + 1, G.Y0), clBlack);
        EXPECT_EQ(Pixel(G.BoxRight() - 1, G.Y0 + 1), clBlack);
        EXPECT_EQ(Pixel(G.BoxLeft() + 1, G.BoxBottom() - 1), clBlack);
        EXPECT_EQ(Pixel(G.BoxLeft() + 1, G.Y0 + 1), clWhite);
        EXPECT_EQ(Pixel(G.BoxLeft() - 1, G.Y0 + 1), Paper);
        EXPECT_EQ(Pixel(G.BoxLeft() + 1, G.Y0 - 1), Paper);
        // Right strip: from half a line below the box's top down to its bottom.
        EXPECT_EQ(Pixel(G.BoxRight(), G.ShadowTop() - 1), Paper);
        EXPECT_EQ(Pixel(G.BoxRight(), G.ShadowTop()), clBlack);
        EXPECT_EQ(Pixel(G.ShadowRight() - 1, G.ShadowTop()), clBlack);
        EXPECT_EQ(Pixel(G.ShadowRight(), G.ShadowTop()), Paper);
        // Bottom strip: from half a cell right of the box's left edge.
        EXPECT_EQ(Pixel(G.ShadowLeft() - 1, G.BoxBottom()), Paper);
        EXPECT_EQ(Pixel(G.ShadowLeft(), G.BoxBottom()), clBlack);
        EXPECT_EQ(Pixel(G.ShadowRight() - 1, G.ShadowBottom() - 1), clBlack);
        EXPECT_EQ(Pixel(G.ShadowRight(), G.ShadowBottom() - 1), Paper);
        EXPECT_EQ(Pixel(G.ShadowLeft(), G.ShadowBottom()), Paper);
    }

    void ExpectLine(const TLegendGeometry& G, int K, bool Current) {
        SCOPED_TRACE("line " + std::to_string(K));
        const int Top = G.LineTop(K);
        // Number: a white cell with black glyphs left of the swatch.
        EXPECT_EQ(Pixel(G.R + 3 * G.Cw, Top), clWhite);
        EXPECT_GT(Count(G.R + 3 * G.Cw, Top, G.R + 5 * G.Cw, Top + G.Ch, IsDark), 0);
        // Swatch: black frame, the bar's colour inside.
        EXPECT_EQ(Pixel(G.R + 5 * G.Cw, Top), clBlack);
        EXPECT_EQ(Pixel(G.R + 7 * G.Cw - 1, G.SwatchBottom(K) - 1), clBlack);
        EXPECT_EQ(Pixel(G.R + 7 * G.Cw, Top), clWhite);
        // Below the swatch, unless the next line's swatch starts on that very row.
        if (K == G.N || G.LineTop(K + 1) > G.SwatchBottom(K)) {
            EXPECT_EQ(Pixel(G.R + 5 * G.Cw + 1, G.SwatchBottom(K)), clWhite);
        }
        EXPECT_EQ(Pixel(G.R + 6 * G.Cw, (Top + G.SwatchBottom(K)) / 2),
                  Chart.BarList()[K - 1].Color);
        // Name: its cell starts half a line above the line's centre.
        const int NameLeft = G.R + 8 * G.Cw;
        const int NameTop = G.NameTop(K);
        const TColor Back = Current ? clNavy : clWhite;
        EXPECT_EQ(Pixel(NameLeft, NameTop), Back);
        EXPECT_EQ(Pixel(NameLeft - 1, NameTop), clWhite);
        TCanvas Measure;
        Measure.Font.Name = "Arial";
        Measure.Font.Size = G.FontSize;
        const int NameRight = NameLeft + Measure.TextWidth(Chart.BarList()[K - 1].Name);
        const int NameBottom = NameTop + G.Ch;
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
TEST(KarvoLegendFont, SevenPointArialCellIs7By11) {
    TCanvas Measure;
    Measure.Font.Name = "Arial";
    Measure.Font.Size = 7;
    EXPECT_EQ(Measure.TextWidth("H"), 7);
    EXPECT_EQ(Measure.TextHeight("H"), 11);
}

TEST_F(KarvoLegendTest, WorkedExample) {
    Chart.SetCurrentBar(1);
    Paint();
    ASSERT_EQ(Chart.PlotLeft(), 67);
    ASSERT_EQ(Chart.PlotTop(), 50);
    ASSERT_EQ(Chart.PlotWidth(), 207);
    const TLegendGeometry G = Geometry(7);
    ExpectBoxAndShadow(G);
    ExpectLine(G, 1, true);
    ExpectLine(G, 2, false);
    ExpectLine(G, 12, false);

    // Bar 1's name is narrower than the widest: the band's outline shows beyond it.
    const int BandRight = G.R + 8 * G.Cw + G.Wn;
    const int NameTop = G.NameTop(1);
    EXPECT_LT(Chart.BarList()[0].Name.str().size(), Chart.BarList()[11].Name.str().size());
    EXPECT_EQ(Pixel(BandRight - 1, NameTop + G.Ch / 2), clBlack);
    EXPECT_EQ(Pixel(BandRight - 2, NameTop + G.Ch / 2), clNavy);
    EXPECT_EQ(Pixel(BandRight - 2, NameTop + G.Ch - 1), clBlack);
    EXPECT_EQ(Pixel(BandRight, NameTop + G.Ch / 2), clWhite);

    Chart.SetCurrentBar(12);
    Paint();
    ExpectLine(G, 1, false);
    ExpectLine(G, 12, true);

    // With the 7 x 11 cell these are the example's own figures (its names are 60 pixels wide).
    ASSERT_EQ(G.Cw, 7);
    ASSERT_EQ(G.Ch, 11);
    EXPECT_EQ(G.Y0, 28);
    EXPECT_EQ(G.BoxLeft(), 288);
    EXPECT_EQ(G.BoxRight(), 337 + G.Wn);
    EXPECT_EQ(G.BoxBottom(), 171);
    EXPECT_EQ(G.ShadowTop(), 33);
    EXPECT_EQ(G.ShadowLeft(), 291);
    EXPECT_EQ(G.ShadowRight(), 340 + G.Wn);
    EXPECT_EQ(G.ShadowBottom(), 176);
    const struct {
        int K, Top, SwatchBottom, NameTop;
    } Lines[] = {{1, 34, 43, 33}, {2, 45, 54, 44}, {12, 155, 164, 154}};
    for (const auto& L : Lines) {
        EXPECT_EQ(G.LineTop(L.K), L.Top);
        EXPECT_EQ(G.SwatchBottom(L.K), L.SwatchBottom);
        EXPECT_EQ(G.NameTop(L.K), L.NameTop);
    }
    EXPECT_EQ(G.R + 3 * G.Cw, 295);
    EXPECT_EQ(G.R + 5 * G.Cw, 309);
    EXPECT_EQ(G.R + 8 * G.Cw, 330);
}

TEST_F(KarvoLegendTest, NoBandWithoutACurrentBarAmongTheShown) {
    for (int Current : {0, 13}) {
        SCOPED_TRACE(Current);
        Chart.SetCurrentBar(static_cast<unsigned char>(Current));
        Paint();
        const TLegendGeometry G = Geometry(7);
        ExpectBoxAndShadow(G);
        EXPECT_EQ(CountColor(0, 0, Chart.Width(), Chart.Height(), clNavy), 0);
    }
}

TEST_F(KarvoLegendTest, SingleBar) {
    Chart.SetBars(1);
    Chart.SetCurrentBar(1);
    Paint();
    const TLegendGeometry G = Geometry(7);
    const int T = Chart.PlotTop();
    ExpectBoxAndShadow(G);
    ExpectLine(G, 1, true);
    // The box covers T - 2ch to T - 1; the shadow ends at T + Trunc(ch / 2) - 1.
    EXPECT_EQ(G.Y0, T - 2 * G.Ch);
    EXPECT_EQ(Pixel(G.BoxLeft(), T - 1), clBlack);
    EXPECT_EQ(Pixel(G.BoxLeft(), T), Paper);
    EXPECT_EQ(Pixel(G.ShadowRight() - 1, T + G.Ch / 2 - 1), clBlack);
    EXPECT_EQ(Pixel(G.ShadowRight() - 1, T + G.Ch / 2), Paper);
    EXPECT_EQ(G.NameTop(1), G.Y0 + G.Ch / 2);
    // The band is exactly as wide as the only name: no outline column shows beyond it.
    EXPECT_EQ(CountColor(G.R + 8 * G.Cw, G.NameTop(1), G.R + 8 * G.Cw + G.Wn, G.NameTop(1) + G.Ch,
                         clWhite),
              0);
}

TEST_F(KarvoLegendTest, EmptyAndWideNames) {
    Chart.BarList()[2].Name = "";
    Chart.BarList()[4].Name = "WWWWWWWWWWWWWWWWWWWW";
    Chart.SetCurrentBar(3);
    Paint();
    const TLegendGeometry G = Geometry(7);
    TCanvas Measure;
    Measure.Font.Name = "Arial";
    Measure.Font.Size = 7;
    ASSERT_EQ(G.Wn, Measure.TextWidth("WWWWWWWWWWWWWWWWWWWW"));
    ExpectBoxAndShadow(G);
    ExpectLine(G, 5, false);

    // The empty current name leaves the whole band: black outline, navy inside, no glyph.
    const int BandLeft = G.R + 8 * G.Cw;
    const int NameTop = G.NameTop(3);
    EXPECT_EQ(Pixel(BandLeft, NameTop), clBlack);
    EXPECT_EQ(Pixel(BandLeft + G.Wn - 1, NameTop + G.Ch - 1), clBlack);
    EXPECT_EQ(
        CountColor(BandLeft + 1, NameTop + 1, BandLeft + G.Wn - 1, NameTop + G.Ch - 1, clNavy),
        (G.Wn - 2) * (G.Ch - 2));
    // Its line still has the number and the swatch.
    EXPECT_GT(Count(G.R + 3 * G.Cw, G.LineTop(3), G.R + 5 * G.Cw, G.LineTop(3) + G.Ch, IsDark), 0);
    EXPECT_EQ(Pixel(G.R + 6 * G.Cw, (G.LineTop(3) + G.SwatchBottom(3)) / 2), BarColor(3));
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

struct TFontSizeCase {
    int Width;
    int Height;
    int PlotWidth;
    int FontSize;
};

class KarvoLegendFontTest : public KarvoLegendTest,
                            public testing::WithParamInterface<TFontSizeCase> {};

TEST_P(KarvoLegendFontTest, FollowsThePlotWidth) {
    const TFontSizeCase& C = GetParam();
    Chart.SetWidth(C.Width);
    Chart.SetHeight(C.Height);
    Paint();
    ASSERT_EQ(Chart.PlotWidth(), C.PlotWidth);
    const TLegendGeometry G = Geometry(C.FontSize);
    ExpectBoxAndShadow(G);
    ExpectLine(G, 1, false);
    ExpectLine(G, 12, false);
}

INSTANTIATE_TEST_SUITE_P(Sizes, KarvoLegendFontTest,
                         testing::Values(TFontSizeCase{415, 600, 146, 5},
                                         TFontSizeCase{578, 279, 207, 7},
                                         TFontSizeCase{580, 600, 243, 8}));

} // namespace
