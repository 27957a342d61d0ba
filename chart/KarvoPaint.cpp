#include <karvo/Karvo.h>
#include <karvo/KarvoGeometry.h>
#include <karvo/platform/Contrast.h>

namespace karvo {

namespace {

// Below this plot width nothing but the paper and a notice is shown. The two tests of it differ
// on purpose: at exactly 120 the notice shows without the plot's frame (DrawPaper, <=) and the
// bars, scale, legend and texts are drawn all the same (Paint, >=), as the chart always has.
constexpr int MinDrawnPlotWidth = 120;

} // namespace

void TKarvo::Paint() {
    FPainted = false;
    CalcLayout();
    {
        // Both bitmaps live in this scope, so a failing step frees them and leaves the screen
        // untouched.
        TBitmap ScreenBitmap;
        // The chart is laid out in logical pixels and drawn at the screen's resolution.
        ScreenBitmap.SetDeviceRatio(Canvas().DeviceRatio());
        ScreenBitmap.SetHeight(Height());
        ScreenBitmap.SetWidth(Width());
        ClearBitmap(ScreenBitmap);

        TRect PaperRect = ClientRect();
        if (FBorder) InflateRect(PaperRect, -1, -1);

        {
            TBltBitmap DrawingBitmap;
            DrawingBitmap.MakeLike(ScreenBitmap);
            ClearBitmap(DrawingBitmap);
            DrawPaper(DrawingBitmap, PaperRect);
            if (FPlotWidth >= MinDrawnPlotWidth) {
                DrawBars(DrawingBitmap, FPaperColor);
                DrawScale(DrawingBitmap, FPaperColor);
                if (FLegend && FBars > 0) DrawLegend(DrawingBitmap);
                DrawTitle(DrawingBitmap, FPaperColor);
                DrawCaption(DrawingBitmap, FPaperColor);
            }
            // The screen bitmap is black, so the exclusive-or copies the picture unchanged;
            // the drawing bitmap is freed next, so its pixels may simply move over.
            TCanvas& Screen = ScreenBitmap.Canvas();
            Screen.CopyMode = SRCINVERT;
            Screen.DrawDisposing(DrawingBitmap);
            Screen.CopyMode = SRCCOPY;
        }
        if (Focused()) {
            // A bar that is read but not chosen carries the indicator in place of the chart.
            const int Bar = FocusedBar();
            if (!FDownBar && Bar >= 1 && Bar <= ShownBars() && FPlotWidth >= MinDrawnPlotWidth)
                ScreenBitmap.Canvas().DrawFocusRect(SlotRect(Bar));
            else
                DrawFocusIndicator(ScreenBitmap, PaperRect);
        }

        Canvas().CopyMode = SRCCOPY;
        // The screen bitmap is freed next, so its pixels may simply move over.
        Canvas().DrawDisposing(ScreenBitmap);
    }
    FPainted = true;
}

void TKarvo::DrawFocusIndicator(TBitmap& Bitmap, const TRect& PaperRect) {
    // Dotted, just inside the paper's edge, so it shows on any paper and leaves the plot alone.
    TRect Focus = PaperRect;
    InflateRect(Focus, -1, -1);
    Bitmap.Canvas().DrawFocusRect(Focus);
}

TRect TKarvo::SlotRect(int Bar) const {
    // The gap columns on either side of the bar, inside the plot's frame.
    const int N = ShownBars();
    return Rect(SlotEdge(FPlotLeft, FPlotWidth, N, Bar - 1), FPlotTop + 2,
                SlotEdge(FPlotLeft, FPlotWidth, N, Bar) + 1, FPlotTop + FPlotHeight - 1);
}

void TKarvo::CalcLayout() {
    const TKarvoLayout Layout = CalcKarvoLayout(Width(), Height(), FLegend);
    FLegendWidth = Layout.LegendWidth;
    FPlotWidth = Layout.PlotWidth;
    FPlotHeight = Layout.PlotHeight;
    FPlotLeft = Layout.PlotLeft;
    FPlotTop = Layout.PlotTop;
}

void TKarvo::ClearBitmap(TBitmap& Bitmap) {
    TCanvas& C = Bitmap.Canvas();
    const TRect Whole = Rect(0, 0, Width(), Height());
    C.CopyMode = BLACKNESS;
    C.CopyRect(Whole, C, Whole);
    C.CopyMode = SRCCOPY;
}

TColor TKarvo::InkColor() const {
    return ReadableTextColor(FPaperColor);
}

void TKarvo::DrawPaper(TBltBitmap& Bitmap, const TRect& PaperRect) {
    TCanvas& C = Bitmap.Canvas();
    C.Brush.Color = FPaperColor;
    C.FillRect(PaperRect);
    C.Pen.Color = InkColor();
    C.Font.Color = InkColor();
    C.Pen.Width = 2;
    if (FPlotWidth <= MinDrawnPlotWidth) {
        C.TextOut(4, 4, "Enlarge Me..");
        return;
    }
    const int L = FPlotLeft, T = FPlotTop, W = FPlotWidth, H = FPlotHeight;
    C.Polygon({{L, T}, {L + W, T}, {L + W, T + H}, {L, T + H}});
}

} // namespace karvo
