#include <karvo/Karvo.h>
#include <karvo/KarvoGeometry.h>

namespace karvo {

void TKarvo::DrawBars(TBltBitmap& Bitmap, TColor PaperColor) {
    DrawBarAxis(Bitmap, PaperColor);

    const int N = ShownBars();
    const int L = FPlotLeft, T = FPlotTop, W = FPlotWidth, Bottom = FPlotTop + FPlotHeight;
    // The pressed bar comes last and paints exactly the pixels of its plain form, only the
    // bevel colours exchanged: its plain form would be wholly painted over, so it is skipped.
    const int Pressed = FDownBar ? FCurrentBar : 0;
    for (int I = 1; I <= N; ++I) {
        if (I == Pressed) continue;
        const TBarInfo& Info = FBarList.Items(I - 1);
        DrawBar(Bitmap, SlotEdge(L, W, N, I - 1) + 1, Bottom, SlotEdge(L, W, N, I) - 1, T,
                Info.Color, Info.FirstSerie, Info.SecondSerie);
    }

    if (Pressed == 0) return;
    const int Current = Pressed;
    // The slot comes first: with no bar shown it has no width, and the paint fails.
    const int Left = SlotEdge(L, W, N, Current - 1) + 1;
    const int Right = SlotEdge(L, W, N, Current) - 1;
    if (Current > N) return; // beyond the shown bars: nothing is pressed
    const TBarInfo& Info = FBarList.Items(Current - 1);
    DrawDownBar(Bitmap, Left, Bottom, Right, T, Info.Color, Info.FirstSerie, Info.SecondSerie);
}

void TKarvo::DrawBar(TBltBitmap& Bitmap, int Left, int Bottom, int Right, int Top, TColor Color,
                     float FirstValue, float SecondValue) {
    DrawBevelledBar(Bitmap, Left, Bottom, Right, Top, Color, FirstValue, SecondValue,
                    clBtnHighlight, clBtnShadow);
}

void TKarvo::DrawDownBar(TBltBitmap& Bitmap, int Left, int Bottom, int Right, int Top, TColor Color,
                         float FirstValue, float SecondValue) {
    DrawBevelledBar(Bitmap, Left, Bottom, Right, Top, Color, FirstValue, SecondValue, clBtnShadow,
                    clBtnHighlight);
}

void TKarvo::DrawBevelledBar(TBltBitmap& Bitmap, int Lb, int Bb, int Rb, int Tb, TColor Color,
                             float FirstValue, float SecondValue, TColor LightEdge,
                             TColor DarkEdge) {
    TCanvas& C = Bitmap.Canvas();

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
    const int Hb = BarHeight(FirstValue, FUpperLimit, PlotHeight);
    C.Pen.Color = Color;
    C.Brush.Color = Color;
    C.Polygon({{Lb + 4, Bb - 4}, {Lb + 4, Bb - Hb}, {Rb - 4, Bb - Hb}, {Rb - 4, Bb - 4}});

    if (!FSecondSerieMarks) return;

    // Mark: a black band three rows high centred on the second value.
    const int Hm = BarHeight(SecondValue, FUpperLimit, PlotHeight);
    C.Pen.Color = clBlack;
    C.Brush.Color = clBlack;
    C.Polygon({{Lb + 4, Bb - Hm - 1},
               {Lb + 4, Bb - Hm + 1},
               {Rb - 4, Bb - Hm + 1},
               {Rb - 4, Bb - Hm - 1}});

    // Arrow from the mark to the bar's top, when the values lie far enough apart.
    const std::int64_t D = ValueDistance(FirstValue, SecondValue, FUpperLimit, PlotHeight);
    const int A = (Rb - Lb) / 4;
    if (D <= A + 2) return;
    const int Xm = (Lb + Rb) / 2;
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

} // namespace karvo
