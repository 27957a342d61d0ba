#include "PaintStep.h"

#include <karvo/Karvo.h>
#include <karvo/KarvoGeometry.h>
#include <karvo/KarvoProperties.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace karvo {

namespace {

// The constructor's values, which no step fails on.
template <std::size_t I> constexpr double Neutral = std::get<I>(PublishedPropertyTable).Default;
constexpr double NeutralLimit = Neutral<PublishedIndex("UpperLimit")>;
constexpr double NeutralBars = Neutral<PublishedIndex("Bars")>;
constexpr double NeutralCurrentBar = Neutral<PublishedIndex("CurrentBar")>;

TStepInput LimitInput(float UpperLimit) {
    return {"UpperLimit", 0, TStepInput::ikFloat, UpperLimit, NeutralLimit};
}

TStepInput SerieInput(int Bar, const char* Field, float Value) {
    return {Field, Bar, TStepInput::ikFloat, Value, 0.0};
}

// Inputs in the order UpperLimit, then the value or values.
void HeightProbe(const double* V, const TKarvoLayout& Layout) {
    BarHeight(float(V[1]), float(V[0]), Layout.PlotHeight);
}

void DistanceProbe(const double* V, const TKarvoLayout& Layout) {
    ValueDistance(float(V[1]), float(V[2]), float(V[0]), Layout.PlotHeight);
}

// Bars, then the current bar: its slot among min(Bars, records) slots.
void PressedSlotProbe(const double* V, const TKarvoLayout& Layout) {
    const int N = std::min<int>(int(V[0]), TKarvo::BarRecordCount);
    const int Current = int(V[1]);
    if (Current == 0) return;
    SlotEdge(Layout.PlotLeft, Layout.PlotWidth, N, Current - 1);
    SlotEdge(Layout.PlotLeft, Layout.PlotWidth, N, Current);
}

// LowerLimit, UpperLimit.
void ScaleProbe(const double* V, const TKarvoLayout&) {
    TValueScale::Logarithmic(float(V[0]), float(V[1]));
}

} // namespace

TValueScale TKarvo::PaintScale() {
    return RunStep(
        FPaintFault, "the logarithmic scale", ScaleProbe, Layout(),
        [&] {
            return std::array{
                TStepInput{"LowerLimit", 0, TStepInput::ikFloat, FLowerLimit,
                           Neutral<PublishedIndex("LowerLimit")>},
                TStepInput{"UpperLimit", 0, TStepInput::ikFloat, FUpperLimit, NeutralLimit}};
        },
        [&] { return ValueScale(); });
}

void TKarvo::DrawBars(TBltBitmap& Bitmap, TColor PaperColor) {
    DrawBarAxis(Bitmap, PaperColor);
    const TValueScale Scale = PaintScale();

    const TSlots Slots = this->Slots();
    const int N = Slots.Count();
    // The pressed bar comes last and paints exactly the pixels of its plain form, only the
    // bevel colours exchanged: its plain form would be wholly painted over, so it is skipped.
    const int Pressed = FDownBar ? FCurrentBar : 0;
    for (int I = 1; I <= N; ++I)
        if (I != Pressed) DrawBar(Bitmap, Slots.Drawn(I), I, Scale);

    if (Pressed == 0) return;
    if (Pressed > N) {
        // Beyond the shown bars nothing is pressed; but its slot is measured all the same, and
        // with no bar shown it has no width and the paint fails.
        RunStep(
            FPaintFault, "the pressed bar's slot", PressedSlotProbe, Layout(),
            [&] {
                return std::array{
                    TStepInput{"Bars", 0, TStepInput::ikInt, double(FBars), NeutralBars},
                    TStepInput{"CurrentBar", 0, TStepInput::ikInt, double(Pressed),
                               NeutralCurrentBar}};
            },
            [&] { SlotEdge(FPlotLeft, FPlotWidth, N, Pressed); });
        return;
    }
    DrawDownBar(Bitmap, Slots.Drawn(Pressed), Pressed, Scale);
}

void TKarvo::DrawBar(TBltBitmap& Bitmap, const TRect& Drawn, int Bar, const TValueScale& Scale) {
    DrawBevelledBar(Bitmap, Drawn, Bar, Scale, clBtnHighlight, clBtnShadow);
}

void TKarvo::DrawDownBar(TBltBitmap& Bitmap, const TRect& Drawn, int Bar,
                         const TValueScale& Scale) {
    DrawBevelledBar(Bitmap, Drawn, Bar, Scale, clBtnShadow, clBtnHighlight);
}

void TKarvo::DrawBevelledBar(TBltBitmap& Bitmap, const TRect& Drawn, int Bar,
                             const TValueScale& Scale, TColor LightEdge, TColor DarkEdge) {
    TCanvas& C = Bitmap.Canvas();
    const TBarInfo& Info = FBarList.Items(Bar - 1);
    const TColor Color = BarColor(Bar);
    const float FirstValue = Info.FirstSerie;
    // The outline's own columns and rows.
    const int Lb = Drawn.Left, Rb = Drawn.Right - 1, Tb = Drawn.Top, Bb = Drawn.Bottom - 1;

    // Panel: the light edge outlines it, the empty colour fills it.
    C.Pen.Width = 3;
    C.Pen.Color = LightEdge;
    C.Brush.Color = FEmptyBarColor;
    C.Rectangle(Lb + 2, Bb - 1, Rb - 1, Tb + 1);

    // The dark edge along the bottom and up the right side.
    C.Pen.Color = DarkEdge;
    C.Polyline({{Lb + 4, Bb - 2}, {Rb - 2, Bb - 2}, {Rb - 2, Tb + 3}});

    // Outline on the slot's own edges.
    C.Pen.Color = InkColor();
    C.Pen.Width = 1;
    C.Polyline({{Lb, Bb}, {Rb, Bb}, {Rb, Tb}, {Lb, Tb}, {Lb, Bb}});

    // Body.
    const int PlotHeight = FPlotHeight;
    const int Hb = RunStep(
        FPaintFault, "the bar's height", HeightProbe, Layout(),
        [&] {
            return std::array{LimitInput(FUpperLimit), SerieInput(Bar, "FirstSerie", FirstValue)};
        },
        [&] { return Scale.Height(FirstValue, PlotHeight); });
    // At or below a logarithmic scale's bottom the panel stays empty: no body to read as a value.
    if (!Scale.Empty(FirstValue)) {
        C.Pen.Color = Color;
        C.Brush.Color = Color;
        C.Polygon({{Lb + 4, Bb - 4}, {Lb + 4, Bb - Hb}, {Rb - 4, Bb - Hb}, {Rb - 4, Bb - 4}});
        DrawBarHatch(C, Bar,
                     {std::min(Lb + 4, Rb - 4), std::min(Bb - Hb, Bb - 4),
                      std::max(Lb + 4, Rb - 4) + 1, std::max(Bb - Hb, Bb - 4) + 1});
    }

    if (FSecondSerieMarks) DrawMarkAndArrow(C, Lb, Rb, Bb, Bar, Hb, Scale);
    if (Info.FirstRange.Has()) DrawWhisker(C, Lb, Rb, Bb, Scale, Info.FirstRange);
}

void TKarvo::DrawMarkAndArrow(TCanvas& C, int Lb, int Rb, int Bb, int Bar, int Hb,
                              const TValueScale& Scale) {
    const TBarInfo& Info = FBarList.Items(Bar - 1);
    const float FirstValue = Info.FirstSerie;
    const float SecondValue = Info.SecondSerie;
    const int PlotHeight = FPlotHeight;

    // Mark: a black band three rows high centred on the second value.
    const int Hm = RunStep(
        FPaintFault, "the mark's height", HeightProbe, Layout(),
        [&] {
            return std::array{LimitInput(FUpperLimit), SerieInput(Bar, "SecondSerie", SecondValue)};
        },
        [&] { return Scale.Height(SecondValue, PlotHeight); });
    C.Pen.Color = clBlack;
    C.Brush.Color = clBlack;
    C.Polygon({{Lb + 4, Bb - Hm - 1},
               {Lb + 4, Bb - Hm + 1},
               {Rb - 4, Bb - Hm + 1},
               {Rb - 4, Bb - Hm - 1}});

    // Arrow from the mark to the bar's top, when the values lie far enough apart.
    const std::int64_t D = RunStep(
        FPaintFault, "the mark's distance", DistanceProbe, Layout(),
        [&] {
            return std::array{LimitInput(FUpperLimit), SerieInput(Bar, "FirstSerie", FirstValue),
                              SerieInput(Bar, "SecondSerie", SecondValue)};
        },
        [&] { return Scale.Distance(FirstValue, SecondValue, PlotHeight); });
    const int A = (Rb - Lb) / 4;
    if (D <= A + 2) return;
    // Summed in 64 bits: a slot near the end of the int range (a tiny device ratio) overflows.
    const int Xm = static_cast<int>((std::int64_t(Lb) + Rb) / 2);
    if (Extended(FirstValue) < Extended(SecondValue)) {
        C.MoveTo(Xm, Bb - Hm + 1);
        C.LineTo(Xm, Bb - Hb);
        C.Polygon({{Xm, Bb - Hb}, {Lb + 4, Bb - Hb - A}, {Rb - 4, Bb - Hb - A}});
    } else if (Extended(FirstValue) > Extended(SecondValue)) {
        C.MoveTo(Xm, Bb - Hm - 1);
        C.LineTo(Xm, Bb - Hb);
        C.Polygon({{Xm, Bb - Hb}, {Lb + 4, Bb - Hb + A}, {Rb - 4, Bb - Hb + A}});
    }
}

void TKarvo::DrawWhisker(TCanvas& C, int Lb, int Rb, int Bb, const TValueScale& Scale,
                         const TBarRange& Range) {
    const TWhiskerHeights W = WhiskerHeights(Scale, Range, FPlotHeight);
    const int Top = Bb - W.High, Bottom = Bb - W.Low;
    // The shaft on the arrow's column; caps and open ends A columns either side of it, which
    // keeps them within the body's columns.
    const int Xm = static_cast<int>((std::int64_t(Lb) + Rb) / 2);
    const int A = WhiskerReach(Lb, Rb);
    C.Pen.Color = clBlack;
    C.Pen.Width = 1;
    C.MoveTo(Xm, Top);
    C.LineTo(Xm, Bottom + 1);
    const auto Cap = [&](int Row) {
        C.MoveTo(Xm - A, Row);
        C.LineTo(Xm + A + 1, Row);
    };
    // An end that leaves the scale: a chevron pointing on, its arms Inward rows back.
    const auto Open = [&](int Row, int Inward) {
        C.MoveTo(Xm - A, Row + Inward * A);
        C.LineTo(Xm, Row);
        C.LineTo(Xm + A + 1, Row + Inward * (A + 1));
    };
    if (W.OpenHigh)
        Open(Top, 1);
    else
        Cap(Top);
    if (W.OpenLow)
        Open(Bottom, -1);
    else
        Cap(Bottom);
}

} // namespace karvo
