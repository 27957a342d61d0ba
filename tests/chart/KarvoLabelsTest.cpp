// Value labels: where they go (checked on their rectangles) and how they read (checked on the
// rendered pixels).
#include "tests/support/PixelPicture.h"
#include <karvo/Karvo.h>
#include <karvo/KarvoFigure.h>
#include <karvo/KarvoLabels.h>
#include <karvo/ValueFormat.h>
#include <karvo/platform/Contrast.h>
#include <karvo/platform/HeadlessHost.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace karvo;

namespace {

// Zero, tiny, half, full, beyond the limit, negative.
constexpr std::array<float, 6> Values = {0.0f, 0.4f, 50.0f, 100.0f, 250.0f, -20.0f};

struct TPalette {
    const char* Name;
    TColor Paper;
    TColor EmptyBar;
    std::array<TColor, 8> Bars;
};

const TPalette Palettes[] = {
    {"classic",
     clBtnFace,
     clBtnFace,
     {clBlue, clYellow, clRed, clLime, clNavy, clWhite, clTeal, clBlack}},
    {"dark",
     0x00202020,
     0x00404040,
     {0x00FF8080, clMaroon, clSilver, clGreen, clAqua, clOlive, 0x00101010, clWhite}},
    {"light",
     clWhite,
     0x00F0F0F0,
     {clGreen, clBlue, 0x00C0FFC0, clRed, clNavy, clSilver, clYellow, clTeal}},
};

struct TLabelCase {
    TValueLabels Mode;
    const TPalette* Palette;
    int Bars;
    int Width, Height;
    int Mask;
};

std::string CaseName(const TLabelCase& C) {
    return std::string(ValueLabelsNames[std::size_t(C.Mode)]) + " " + C.Palette->Name + " " +
           std::to_string(C.Bars) + " bars " + std::to_string(C.Width) + "x" +
           std::to_string(C.Height) + " mask " + std::to_string(C.Mask);
}

bool Disjoint(const TRect& A, const TRect& B) {
    return A.Right <= B.Left || B.Right <= A.Left || A.Bottom <= B.Top || B.Bottom <= A.Top;
}

// The chart of a case painted on a plain screen; bar K has value Values[K mod 6].
struct TLabelledChart {
    explicit TLabelledChart(const TLabelCase& C, double Ratio = 1)
        : Host(Chart, nullptr, TRasterKind::Plain) {
        Host.SetDeviceRatio(Ratio);
        Chart.SetBounds(0, 0, C.Width, C.Height);
        Chart.SetPaperColor(C.Palette->Paper);
        Chart.SetEmptyBarColor(C.Palette->EmptyBar);
        Chart.SetBars(static_cast<unsigned char>(C.Bars));
        Chart.SetValueMask(C.Mask);
        Chart.SetValueLabels(C.Mode);
        for (int K = 0; K < C.Bars; ++K) {
            TBarInfo& Info = Chart.BarList()[K];
            Info.FirstSerie = Values[std::size_t(K) % Values.size()];
            Info.Color = C.Palette->Bars[std::size_t(K) % C.Palette->Bars.size()];
        }
    }
    TKarvo Chart{nullptr};
    THeadlessHost Host;
};

// Every rule a drawn label keeps, in every mode, palette, count and size; returns how many
// labels were drawn.
int CheckLabels(const TLabelCase& C) {
    SCOPED_TRACE(CaseName(C));
    TLabelledChart L(C);
    EXPECT_TRUE(L.Host.ProcessPaint(true));
    const TKarvo& Chart = L.Chart;
    TBitmap& Screen = L.Host.Screen();
    // The plot's frame is a 2-pixel pen on its edges; title, legend and scale numbers all lie
    // outside it, so a label inside the frame's inner edge meets none of them.
    const TRect Inner =
        Rect(Chart.PlotLeft() + 2, Chart.PlotTop() + 2, Chart.PlotLeft() + Chart.PlotWidth() - 1,
             Chart.PlotTop() + Chart.PlotHeight() - 1);
    const auto Labels = Chart.DrawnLabels();
    for (std::size_t I = 0; I < Labels.size(); ++I) {
        const TValueLabel& Label = Labels[I];
        const TBarInfo& Info = Chart.BarList()[Label.Bar - 1];
        const TRect& R = Label.Rect;
        SCOPED_TRACE("bar " + std::to_string(Label.Bar) + " " + std::string(Label.Text.View()));
        EXPECT_EQ(Label.Text.View(),
                  FormatTipValue(Info.FirstSerie, C.Mask, TipDecimalSeparator()));
        EXPECT_TRUE(Inner.Left <= R.Left && R.Right <= Inner.Right && Inner.Top <= R.Top &&
                    R.Bottom <= Inner.Bottom);
        // In its own slot: off every other bar, and so off every other label.
        const TRect Slot = Chart.Slots().Slot(Label.Bar);
        EXPECT_TRUE(Slot.Left < R.Left && R.Right < Slot.Right);
        for (std::size_t J = 0; J < I; ++J)
            EXPECT_TRUE(Disjoint(R, Labels[J].Rect)) << "overlaps bar " << Labels[J].Bar;
        // Full bars are labelled inside, empty ones at the base, which is on the paper above.
        const bool Full = Info.FirstSerie >= Chart.UpperLimit(), Empty = Info.FirstSerie <= 0;
        if (Full || (C.Mode == vlInside && !Empty)) {
            EXPECT_TRUE(Label.Inside);
        }
        if (Empty || (C.Mode == vlOutside && !Full)) {
            EXPECT_FALSE(Label.Inside);
        }
        // The ink against what is behind it, on the pixels: the background is the colour the
        // label sits on, the ink the pixel that differs from it most.
        const TColor Behind = TColor(ColorToRGB(Label.Inside ? Info.Color : C.Palette->EmptyBar));
        double Best = 1;
        bool Margin = true;
        for (int Y = R.Top - LabelMargin; Y < R.Bottom + LabelMargin; ++Y)
            for (int X = R.Left - LabelMargin; X < R.Right + LabelMargin; ++X) {
                const TColor P = Screen.PixelColor(X, Y);
                const bool InCell = X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
                if (InCell)
                    Best = std::max(Best, ContrastRatio(P, Behind));
                else
                    Margin &= P == Behind;
            }
        EXPECT_GE(Best, MinTextContrast);
        EXPECT_TRUE(Margin) << "something else drawn in the label's margin";
    }
    // Against the same chart without labels: a label changes only pixels of its plate (cell and
    // margin), and under it only the colour it sits on and grid lines, never a bevel, the
    // frame or anything else.
    TLabelCase Without = C;
    Without.Mode = vlNone;
    TLabelledChart Plain(Without);
    EXPECT_TRUE(Plain.Host.ProcessPaint(true));
    const TColor GridInk = TColor(ColorToRGB(ReadableTextColor(C.Palette->Paper)));
    int Stray = 0;
    for (int Y = 0; Y < C.Height; ++Y)
        for (int X = 0; X < C.Width; ++X) {
            const TColor Before = Plain.Host.Screen().PixelColor(X, Y);
            if (Before == Screen.PixelColor(X, Y)) continue;
            const auto Under =
                std::find_if(Labels.begin(), Labels.end(), [&](const TValueLabel& Each) {
                    TRect Plate = Each.Rect;
                    InflateRect(Plate, LabelMargin, LabelMargin);
                    return X >= Plate.Left && X < Plate.Right && Y >= Plate.Top && Y < Plate.Bottom;
                });
            if (Under == Labels.end()) {
                ++Stray;
                continue;
            }
            const TColor Behind = TColor(ColorToRGB(
                Under->Inside ? Chart.BarList()[Under->Bar - 1].Color : C.Palette->EmptyBar));
            if (Before != Behind && Before != GridInk) ++Stray;
        }
    EXPECT_EQ(Stray, 0) << "pixels changed beyond the labels' own colours";
    return int(Labels.size());
}

TEST(KarvoLabelsTest, LabelsKeepEveryRuleInEveryModePaletteAndCount) {
    int Drawn = 0;
    std::array<int, 5> ByMode{};
    for (const TValueLabels Mode : {vlInside, vlOutside, vlBase, vlAuto})
        for (const TPalette& Palette : Palettes)
            for (const int Bars : {5, 9, 16})
                for (const auto& [W, H] : {std::pair{385, 260}, std::pair{760, 520}})
                    for (const int Mask : {0, 2}) {
                        const int N = CheckLabels({Mode, &Palette, Bars, W, H, Mask});
                        Drawn += N;
                        ByMode[std::size_t(Mode)] += N;
                    }
    // Not a vacuous pass: every mode draws labels somewhere in the table.
    for (const TValueLabels Mode : {vlInside, vlOutside, vlBase, vlAuto})
        EXPECT_GT(ByMode[std::size_t(Mode)], 10) << ValueLabelsNames[std::size_t(Mode)];
}

TEST(KarvoLabelsTest, AutoLabelsEveryBarThatHasRoom) {
    // Wide slots: every value finds a place; inside where the bar is tall enough.
    TLabelledChart L({vlAuto, &Palettes[0], 6, 900, 600, 2});
    ASSERT_TRUE(L.Host.ProcessPaint(true));
    const auto Labels = L.Chart.DrawnLabels();
    ASSERT_EQ(Labels.size(), 6u);
    const std::array<bool, 6> Inside = {false, false, true, true, true, false};
    for (std::size_t I = 0; I < Labels.size(); ++I) {
        EXPECT_EQ(Labels[I].Bar, int(I) + 1);
        EXPECT_EQ(Labels[I].Inside, Inside[I]) << "bar " << I + 1;
    }
    // The tiny bar's label sits just above it, the empty bar's at the foot.
    EXPECT_LT(Labels[1].Rect.Bottom, L.Chart.PlotTop() + L.Chart.PlotHeight());
    EXPECT_EQ(Labels[0].Rect.Bottom, Labels[5].Rect.Bottom);
}

TEST(KarvoLabelsTest, NoLabelsIsThePictureWithout) {
    const TLabelCase Case{vlAuto, &Palettes[0], 5, 760, 520, 2};
    TLabelledChart Plain(Case);
    Plain.Chart.SetValueLabels(vlNone);
    ASSERT_TRUE(Plain.Host.ProcessPaint(true));
    TLabelledChart Labelled(Case);
    ASSERT_TRUE(Labelled.Host.ProcessPaint(true));
    ASSERT_FALSE(Labelled.Chart.DrawnLabels().empty());
    EXPECT_NE(PixelPicture::Colours(Labelled.Host.Screen()),
              PixelPicture::Colours(Plain.Host.Screen()));
    Labelled.Chart.SetValueLabels(vlNone);
    ASSERT_TRUE(Labelled.Host.ProcessPaint());
    EXPECT_TRUE(Labelled.Chart.DrawnLabels().empty());
    EXPECT_EQ(PixelPicture::Colours(Labelled.Host.Screen()),
              PixelPicture::Colours(Plain.Host.Screen()));
}

TEST(KarvoLabelsTest, WriterComparesRefusesAndInvalidates) {
    TKarvo Chart(nullptr);
    THeadlessHost Host(Chart, nullptr);
    const int Before = Host.RepaintRequests();
    Chart.SetValueLabels(vlNone);
    EXPECT_EQ(Host.RepaintRequests(), Before);
    Chart.SetValueLabels(static_cast<TValueLabels>(9));
    EXPECT_EQ(Chart.ValueLabels(), vlNone);
    EXPECT_EQ(Host.RepaintRequests(), Before);
    Chart.SetValueLabels(vlBase);
    EXPECT_EQ(Chart.ValueLabels(), vlBase);
    EXPECT_EQ(Host.RepaintRequests(), Before + 1);
}

TEST(KarvoLabelsTest, LabelsAreLaidOutInLogicalPixelsAndDrawnAtDevicePixels) {
    const TLabelCase Case{vlAuto, &Palettes[0], 5, 760, 520, 2};
    TLabelledChart One(Case);
    TLabelledChart Two(Case, 2);
    ASSERT_TRUE(One.Host.ProcessPaint(true));
    ASSERT_TRUE(Two.Host.ProcessPaint(true));
    const auto A = One.Chart.DrawnLabels(), B = Two.Chart.DrawnLabels();
    ASSERT_EQ(A.size(), B.size());
    ASSERT_FALSE(A.empty());
    for (std::size_t I = 0; I < A.size(); ++I) {
        EXPECT_EQ(A[I].Rect, B[I].Rect);
        // Text at twice the resolution: more distinct ink levels than an enlarged picture has.
        const TRect& R = B[I].Rect;
        std::vector<TColor> Seen;
        for (int Y = 2 * R.Top; Y < 2 * R.Bottom; ++Y)
            for (int X = 2 * R.Left; X < 2 * R.Right; ++X)
                Seen.push_back(Two.Host.Screen().PixelColor(X, Y));
        const TColor Back = TColor(ColorToRGB(Two.Chart.BarList()[B[I].Bar - 1].Color));
        const TColor Paper = TColor(ColorToRGB(Palettes[0].EmptyBar));
        EXPECT_TRUE(std::any_of(Seen.begin(), Seen.end(), [&](TColor P) {
            return ContrastRatio(P, B[I].Inside ? Back : Paper) >= MinTextContrast;
        }));
    }
}

TEST(KarvoLabelsTest, LabelsAreDrawnInTheirRectanglesAndPartOfTheFigure) {
    TLabelledChart L({vlAuto, &Palettes[0], 5, 760, 520, 2});
    L.Chart.BarList()[0].FirstSerie = 53.73f;
    const std::string Svg = ChartFigure(L.Chart, TFigureFormat::Svg);
    // As drawn text, not only in the bar's accessible label.
    EXPECT_NE(Svg.find(">53.73</text>"), std::string::npos);
    TLabelledChart Without({vlNone, &Palettes[0], 5, 760, 520, 2});
    Without.Chart.BarList()[0].FirstSerie = 53.73f;
    EXPECT_EQ(ChartFigure(Without.Chart, TFigureFormat::Svg).find(">53.73</text>"),
              std::string::npos);

    // Each label's text is drawn in its rectangle: the recorded cell covers the rectangle and
    // stays on its plate.
    const TRecording Picture = RecordChart(L.Chart);
    const auto Within = [](const TRect& Inner, const TRect& Outer) {
        return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
               Inner.Bottom <= Outer.Bottom;
    };
    ASSERT_FALSE(L.Chart.DrawnLabels().empty());
    for (const TValueLabel& Label : L.Chart.DrawnLabels()) {
        SCOPED_TRACE(std::string(Label.Text.View()));
        TRect Plate = Label.Rect;
        InflateRect(Plate, LabelMargin, LabelMargin);
        int Found = 0;
        for (const TRecordedStep& Step : Picture.Steps())
            if (const auto* T = std::get_if<TRecordedText>(&Step);
                T && T->Text == Label.Text.View() && Within(T->Ink, Plate)) {
                ++Found;
                EXPECT_TRUE(Within(Label.Rect, T->Ink));
            }
        EXPECT_EQ(Found, 1);
    }
}

// The placement itself, without pixels: a slot 40 wide, plot rows 10..200.
struct TPlaceCase {
    const char* What;
    TValueLabels Mode;
    int BarTop;
    bool Full, Empty;
    int MarkTop, MarkBottom;
    int TextWidth;
    bool Shown, Inside;
};

TEST(KarvoLabelsTest, PlaceValueLabelTable) {
    const TPlaceCase Cases[] = {
        {"tall bar, auto: inside", vlAuto, 100, false, false, 0, 0, 20, true, true},
        {"short bar, auto: outside", vlAuto, 190, false, false, 0, 0, 20, true, false},
        {"short bar, inside only: none", vlInside, 190, false, false, 0, 0, 20, false, false},
        {"tall bar, outside", vlOutside, 100, false, false, 0, 0, 20, true, false},
        {"tall bar, base: in its foot", vlBase, 100, false, false, 0, 0, 20, true, true},
        {"full bar, outside asked: inside", vlOutside, 13, true, false, 0, 0, 20, true, true},
        {"empty bar, inside asked: base", vlInside, 196, false, true, 0, 0, 20, true, false},
        {"too wide for the slot", vlAuto, 100, false, false, 0, 0, 40, false, false},
        {"just fits the slot", vlAuto, 100, false, false, 0, 0, 36, true, true},
        {"mark under the top: outside", vlAuto, 100, false, false, 101, 112, 20, true, false},
        {"mark across the top: at the foot", vlAuto, 100, false, false, 99, 110, 20, true, true},
        {"mark everywhere: none", vlAuto, 100, false, false, 13, 197, 20, false, false},
        {"none asked", vlNone, 100, false, false, 0, 0, 20, false, false},
    };
    for (const TPlaceCase& C : Cases) {
        SCOPED_TRACE(C.What);
        TLabelSlot Slot;
        Slot.Room = Rect(14, 13, 54, 197);
        Slot.BarTop = C.BarTop;
        Slot.Full = C.Full;
        Slot.Empty = C.Empty;
        Slot.MarkTop = C.MarkTop;
        Slot.MarkBottom = C.MarkBottom;
        const TLabelPlace P = PlaceValueLabel(Slot, C.TextWidth, 11, C.Mode);
        EXPECT_EQ(P.Shown, C.Shown);
        if (!P.Shown) continue;
        EXPECT_EQ(P.Inside, C.Inside);
        EXPECT_EQ(P.Rect.Width(), C.TextWidth);
        EXPECT_EQ(P.Rect.Height(), 11);
        // Its margin within the room, on one colour.
        EXPECT_GE(P.Rect.Left - LabelMargin, Slot.Room.Left);
        EXPECT_LE(P.Rect.Right + LabelMargin, Slot.Room.Right);
        if (P.Inside)
            EXPECT_GE(P.Rect.Top - LabelMargin, Slot.BarTop);
        else
            EXPECT_LE(P.Rect.Bottom + LabelMargin, Slot.BarTop);
    }
}

} // namespace
