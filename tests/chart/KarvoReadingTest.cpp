// How the chart reads to every reader: the colour-blind-safe fills stay apart for every eye
// (measured, not judged by eye), bars and legend swatches follow BarColors, hatches tell
// neighbours apart in greyscale, and the decimal comma reaches every text of a value.
#include <karvo/Karvo.h>
#include <karvo/KarvoFigure.h>
#include <karvo/KarvoFont.h>
#include <karvo/KarvoLayout.h>
#include <karvo/platform/HeadlessHost.h>
#include <karvo/platform/Recording.h>
#include <karvo/platform/Surface.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

using namespace karvo;

namespace {

using TVec = std::array<double, 3>;
using TMatrix = std::array<TVec, 3>;

double Linear(int C) {
    const double V = C / 255.0;
    return V <= 0.04045 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4);
}

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr TMatrix ProtanMatrix = {{{0.152286, 1.052583, -0.204868},
                                   {0.114503, 0.786281, 0.099216},
                                   {-0.003882, -0.048116, 1.051998}}};
constexpr TMatrix DeutanMatrix = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr TMatrix TritanMatrix = {{{1.255528, -0.076749, -0.178779},
                                   {-0.078411, 0.930809, 0.147602},
                                   {0.004733, 0.691367, 0.303900}}};

enum class TEye { Normal, Protan, Deutan, Tritan, Grey };

// A TColor's linear RGB as the eye sees it.
TVec Seen(TColor C, TEye Eye) {
    const TVec L = {Linear(C & 0xFF), Linear((C >> 8) & 0xFF), Linear((C >> 16) & 0xFF)};
    if (Eye == TEye::Normal) return L;
    if (Eye == TEye::Grey) {
        const double Y = 0.2126 * L[0] + 0.7152 * L[1] + 0.0722 * L[2];
        return {Y, Y, Y};
    }
    const TMatrix& M = Eye == TEye::Protan   ? ProtanMatrix
                       : Eye == TEye::Deutan ? DeutanMatrix
                                             : TritanMatrix;
    TVec Out{};
    for (int I = 0; I < 3; ++I)
        Out[I] = std::clamp(M[I][0] * L[0] + M[I][1] * L[1] + M[I][2] * L[2], 0.0, 1.0);
    return Out;
}

TVec Lab(const TVec& L) { // D65
    const double X = (0.4124564 * L[0] + 0.3575761 * L[1] + 0.1804375 * L[2]) / 0.95047;
    const double Y = 0.2126729 * L[0] + 0.7151522 * L[1] + 0.0721750 * L[2];
    const double Z = (0.0193339 * L[0] + 0.1191920 * L[1] + 0.9503041 * L[2]) / 1.08883;
    const auto F = [](double T) {
        return T > 216.0 / 24389 ? std::cbrt(T) : (24389.0 / 27 * T + 16) / 116;
    };
    return {116 * F(Y) - 16, 500 * (F(X) - F(Y)), 200 * (F(Y) - F(Z))};
}

double Degrees(double R) {
    return R * 180 / std::numbers::pi;
}
double Radians(double D) {
    return D * std::numbers::pi / 180;
}

// CIEDE2000 (Sharma, Wu and Dalal 2005).
double DeltaE2000(const TVec& A, const TVec& B) {
    const double C1 = std::hypot(A[1], A[2]), C2 = std::hypot(B[1], B[2]);
    const double Cb7 = std::pow((C1 + C2) / 2, 7);
    const double G = 0.5 * (1 - std::sqrt(Cb7 / (Cb7 + std::pow(25.0, 7))));
    const double A1 = (1 + G) * A[1], A2 = (1 + G) * B[1];
    const double C1p = std::hypot(A1, A[2]), C2p = std::hypot(A2, B[2]);
    const auto Hue = [](double Bv, double Av) {
        return Bv == 0 && Av == 0 ? 0.0 : std::fmod(Degrees(std::atan2(Bv, Av)) + 360, 360);
    };
    const double H1 = Hue(A[2], A1), H2 = Hue(B[2], A2);
    double Dh = 0;
    if (C1p * C2p != 0) {
        Dh = H2 - H1;
        if (Dh > 180) Dh -= 360;
        if (Dh < -180) Dh += 360;
    }
    const double DL = B[0] - A[0], DC = C2p - C1p;
    const double DH = 2 * std::sqrt(C1p * C2p) * std::sin(Radians(Dh / 2));
    const double Lb = (A[0] + B[0]) / 2, Cbp = (C1p + C2p) / 2;
    double Hb = H1 + H2;
    if (C1p * C2p != 0)
        Hb = std::abs(H1 - H2) <= 180 ? (H1 + H2) / 2
             : H1 + H2 < 360          ? (H1 + H2 + 360) / 2
                                      : (H1 + H2 - 360) / 2;
    const double T = 1 - 0.17 * std::cos(Radians(Hb - 30)) + 0.24 * std::cos(Radians(2 * Hb)) +
                     0.32 * std::cos(Radians(3 * Hb + 6)) - 0.20 * std::cos(Radians(4 * Hb - 63));
    const double Dt = 30 * std::exp(-std::pow((Hb - 275) / 25, 2));
    const double Cbp7 = std::pow(Cbp, 7);
    const double Rc = 2 * std::sqrt(Cbp7 / (Cbp7 + std::pow(25.0, 7)));
    const double Sl = 1 + 0.015 * std::pow(Lb - 50, 2) / std::sqrt(20 + std::pow(Lb - 50, 2));
    const double Sc = 1 + 0.045 * Cbp, Sh = 1 + 0.015 * Cbp * T;
    const double Rt = -std::sin(Radians(2 * Dt)) * Rc;
    return std::sqrt(std::pow(DL / Sl, 2) + std::pow(DC / Sc, 2) + std::pow(DH / Sh, 2) +
                     Rt * (DC / Sc) * (DH / Sh));
}

TEST(KarvoReadingTest, DeltaE2000GivesTheReferenceDifferences) {
    // Pairs 1, 7 and 17 of Sharma, Wu and Dalal's test data.
    EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(DeltaE2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
    EXPECT_NEAR(DeltaE2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
}

// Every pair of neighbouring bars, across the whole record list (where the set wraps), differs
// by at least 10 for every eye.
TEST(KarvoReadingTest, ColorBlindSafeNeighboursDifferForEveryEye) {
    TKarvo Chart(nullptr);
    Chart.SetBarColors(bcColorBlindSafe);
    const std::pair<TEye, const char*> Eyes[] = {{TEye::Normal, "normal"},
                                                 {TEye::Protan, "protanopia"},
                                                 {TEye::Deutan, "deuteranopia"},
                                                 {TEye::Tritan, "tritanopia"},
                                                 {TEye::Grey, "greyscale"}};
    for (int Bar = 1; Bar < TKarvo::BarRecordCount; ++Bar)
        for (const auto& [Eye, Name] : Eyes) {
            const double D = DeltaE2000(Lab(Seen(Chart.BarColor(Bar), Eye)),
                                        Lab(Seen(Chart.BarColor(Bar + 1), Eye)));
            EXPECT_GE(D, 10) << "bars " << Bar << " and " << Bar + 1 << " in " << Name;
        }
}

// How many recorded fills each colour has.
std::map<TPixel, int> FillsByColor(TKarvo& Chart) {
    std::map<TPixel, int> Count;
    const TRecording Picture = RecordChart(Chart);
    for (const TRecordedStep& S : Picture.Steps())
        if (const auto* F = std::get_if<TRecordedFill>(&S)) ++Count[F->Color];
    return Count;
}

TEST(KarvoReadingTest, BarsAndLegendSwatchesTakeTheirColorsFromBarColors) {
    TKarvo Chart(nullptr);
    Chart.SetBounds(0, 0, 578, 279);
    Chart.SetBars(10); // past the set's eight: it starts again
    for (int K = 0; K < TKarvo::BarRecordCount; ++K)
        Chart.BarList()[std::size_t(K)].Color = clWhite;
    Chart.SetBarColors(bcColorBlindSafe);
    std::map<TPixel, int> With = FillsByColor(Chart);
    Chart.SetLegend(false);
    std::map<TPixel, int> Without = FillsByColor(Chart);
    for (std::size_t K = 0; K < ColorBlindSafeColors.size(); ++K) {
        const TPixel P = PixelOf(ColorBlindSafeColors[K]);
        const int Bars = K < 2 ? 2 : 1;                 // bars 9 and 10 take the first two again
        EXPECT_EQ(Without[P], Bars) << "colour " << K;  // each bar's body
        EXPECT_EQ(With[P], 2 * Bars) << "colour " << K; // and its swatch
    }
    // The records' own colours by default.
    Chart.SetLegend(true);
    Chart.SetBarColors(bcRecords);
    EXPECT_EQ(Chart.BarColor(3), clWhite);
    EXPECT_EQ(FillsByColor(Chart)[PixelOf(ColorBlindSafeColors[0])], 0);
    // A value beyond the enumeration changes nothing.
    Chart.SetBarColors(static_cast<TBarColors>(7));
    EXPECT_EQ(Chart.BarColors(), bcRecords);
}

// Which positions of the 8 x 8 cell (X mod 8, Y mod 8) a region's hatch paints, read in
// greyscale: a pixel whose grey lies more than a quarter of the scale from the region's
// commonest grey is ink. -1 where the region has no pixel of that position.
using TSignature = std::array<int, 64>;

double Grey(TColor C) {
    return 0.2126 * (C & 0xFF) + 0.7152 * ((C >> 8) & 0xFF) + 0.0722 * ((C >> 16) & 0xFF);
}

TSignature HatchSignature(TBitmap& Screen, const TRect& R) {
    std::map<long, int> Greys;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            ++Greys[std::lround(Grey(Screen.PixelColor(X, Y)))];
    const auto Commonest = std::max_element(Greys.begin(), Greys.end(), [](auto& A, auto& B) {
                               return A.second < B.second;
                           })->first;
    TSignature S;
    S.fill(-1);
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            S[std::size_t(Y % 8 * 8 + X % 8)] =
                std::abs(Grey(Screen.PixelColor(X, Y)) - double(Commonest)) > 64;
    return S;
}

// Where two signatures can be compared (both regions hold the position), they agree.
bool SameHatch(const TSignature& A, const TSignature& B) {
    for (std::size_t I = 0; I < A.size(); ++I)
        if (A[I] >= 0 && B[I] >= 0 && A[I] != B[I]) return false;
    return true;
}

// The demonstration's case: every bar in one green. With hatches each pair of neighbours
// differs in pattern as painted, in greyscale; the legend's swatch shows its bar's hatch.
class KarvoPatternsTest : public testing::Test {
protected:
    TKarvo Chart{nullptr};
    THeadlessHost Host{Chart, nullptr, TRasterKind::Plain};

    void SetUp() override {
        Chart.SetBounds(0, 0, 900, 400);
        Chart.SetBars(TKarvo::BarRecordCount);
        for (int K = 0; K < TKarvo::BarRecordCount; ++K) {
            Chart.BarList()[std::size_t(K)].Color = clGreen;
            Chart.BarList()[std::size_t(K)].FirstSerie = 90;
        }
    }
    // Inside bar Bar's body, clear of its edges: 8 x 8 cells at least.
    TSignature Bar(int Bar) {
        const TRect D = Chart.Slots().Drawn(Bar);
        EXPECT_GE(D.Right - D.Left - 10, 8);
        return HatchSignature(Host.Screen(),
                              {D.Left + 5, D.Bottom - 40, D.Right - 5, D.Bottom - 6});
    }
    // Inside bar Bar's legend swatch, within its outline.
    TSignature Swatch(int Bar) {
        TCanvas Measure;
        Measure.Font = ChartFont(ScaledFontSize(TextFontCap, Chart.PlotWidth()));
        TLegendMeasures M;
        M.PlotLeft = Chart.PlotLeft();
        M.PlotTop = Chart.PlotTop();
        M.PlotWidth = Chart.PlotWidth();
        M.Cw = static_cast<unsigned char>(Measure.TextWidth("H"));
        M.Ch = static_cast<unsigned char>(Measure.TextHeight("H"));
        M.Lines = Chart.Bars();
        for (int K = 1; K <= M.Lines; ++K)
            M.NameWidth = std::max(M.NameWidth, Measure.TextWidth(Chart.BarList()[K - 1].Name));
        const TRect S = CalcLegendLayout(M).Lines[std::size_t(Bar - 1)].Swatch;
        return HatchSignature(Host.Screen(), {S.Left + 1, S.Top + 1, S.Right - 1, S.Bottom - 1});
    }
    static bool Plain(const TSignature& S) {
        return std::none_of(S.begin(), S.end(), [](int P) { return P == 1; });
    }
};

TEST_F(KarvoPatternsTest, NeighboursDifferInPatternAndSwatchesFollowTheirBars) {
    Chart.SetBarPatterns(bpHatches);
    ASSERT_TRUE(Host.ProcessPaint(true));
    for (int K = 1; K < TKarvo::BarRecordCount; ++K)
        EXPECT_FALSE(SameHatch(Bar(K), Bar(K + 1))) << "bars " << K << " and " << K + 1;
    int Hatched = 0;
    for (int K = 1; K <= TKarvo::BarRecordCount; ++K) {
        const TSignature B = Bar(K), S = Swatch(K);
        EXPECT_TRUE(SameHatch(B, S)) << "the swatch of bar " << K;
        Hatched += !Plain(S);
    }
    EXPECT_GE(Hatched, TKarvo::BarRecordCount / 2); // swatches large enough to show them
}

TEST_F(KarvoPatternsTest, NoPatternsByDefaultAndAnUnknownValueIsRefused) {
    EXPECT_EQ(Chart.BarPatterns(), bpNone);
    ASSERT_TRUE(Host.ProcessPaint(true));
    for (int K = 1; K <= TKarvo::BarRecordCount; ++K) {
        EXPECT_TRUE(Plain(Bar(K))) << "bar " << K;
        EXPECT_TRUE(Plain(Swatch(K))) << "the swatch of bar " << K;
    }
    Chart.SetBarPatterns(static_cast<TBarPatterns>(2));
    EXPECT_EQ(Chart.BarPatterns(), bpNone);
    EXPECT_FALSE(Host.RepaintPending());
    Chart.SetBarPatterns(bpHatches);
    EXPECT_TRUE(Host.RepaintPending());
}

TEST(KarvoReadingTest, DecimalCommaReachesEveryTextOfAValue) {
    TKarvo Chart(nullptr);
    THeadlessHost Host(Chart, nullptr, TRasterKind::Plain);
    Chart.SetBounds(0, 0, 578, 279);
    Chart.SetBars(2);
    Chart.SetValueSuffix(" %");
    Chart.SetSecondSerieMarks(true);
    Chart.SetValueLabels(vlAuto);
    Chart.BarList()[0].FirstSerie = 53.73f;
    Chart.BarList()[0].SecondSerie = 10.5f;
    for (const bool Comma : {false, true}) {
        SCOPED_TRACE(Comma ? "comma" : "point");
        Chart.SetDecimalComma(Comma);
        ASSERT_TRUE(Host.ProcessPaint(true));
        const std::string Mark = Comma ? "," : ".";
        EXPECT_EQ(Chart.ValueTipText(1),
                  "Identifier for Bar1, 53" + Mark + "73 % [+43" + Mark + "23 %]");
        EXPECT_EQ(Chart.ValueText(1), "53" + Mark + "73 % [+43" + Mark + "23 %]");
        ASSERT_FALSE(Chart.DrawnLabels().empty());
        EXPECT_EQ(Chart.DrawnLabels()[0].Text.View(), "53" + Mark + "73");
        EXPECT_EQ(DescribeChart(Chart).Symbols.at(0).Label,
                  "Identifier for Bar1, 53" + Mark + "73 %, second value 10" + Mark + "50 %");
    }
}

// A writer compares first: only a new value asks for a repaint.
TEST(KarvoReadingTest, OnlyANewValueAsksForARepaint) {
    TKarvo Chart(nullptr);
    THeadlessHost Host(Chart, nullptr, TRasterKind::Plain);
    ASSERT_TRUE(Host.ProcessPaint(true));
    Chart.SetDecimalComma(false);
    Chart.SetBarColors(bcRecords);
    EXPECT_FALSE(Host.RepaintPending());
    Chart.SetDecimalComma(true);
    EXPECT_TRUE(Host.RepaintPending());
    ASSERT_TRUE(Host.ProcessPaint());
    Chart.SetBarColors(bcColorBlindSafe);
    EXPECT_TRUE(Host.RepaintPending());
}

} // namespace
