#include "PaintStep.h"

#include <karvo/Karvo.h>
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/Contrast.h>

#include <array>
#include <string>

namespace karvo {

namespace {

// Width, Height, Legend. Every layout of the constructor's size exists, and so does every one
// without a legend.
void LayoutProbe(const double* V, const TKarvoLayout&) {
    CalcKarvoLayout(int(V[0]), int(V[1]), V[2] != 0);
}

} // namespace

void TKarvo::Paint() {
    const auto Colors = ColorsInUse();
    FPainted = false;
    FLabelCount = 0;
    FPaintFault.Step.clear();
    FPaintFault.Causes.clear();
    RunStep(
        FPaintFault, "the layout", LayoutProbe, {},
        [&] {
            return std::array{TStepInput{"Width", 0, TStepInput::ikInt, double(Width()), 385},
                              TStepInput{"Height", 0, TStepInput::ikInt, double(Height()), 260},
                              TStepInput{"Legend", 0, TStepInput::ikBool, double(FLegend), 0}};
        },
        [&] { CalcLayout(); });
    try {
        PaintLaidOut();
    } catch (const EOutOfResources&) {
        // Only the bitmaps of the chart's size take memory in a paint.
        FPaintFault = {
            "the bitmaps",
            {"Width = " + std::to_string(Width()), "Height = " + std::to_string(Height())}};
        throw;
    }
    FPainted = true;
    RedrawHoverTip();
}

void TKarvo::PaintLaidOut() {
    {
        // Both bitmaps live in this scope, so a failing step frees them and leaves the screen
        // untouched.
        // Of the kind the screen's pictures are drawn in: the same pixels either way.
        TBitmap ScreenBitmap(Canvas().BitmapKind());
        // The chart is laid out in logical pixels and drawn at the screen's resolution.
        ScreenBitmap.SetDeviceRatio(Canvas().DeviceRatio());
        ScreenBitmap.SetHeight(Height());
        ScreenBitmap.SetWidth(Width());
        ClearBitmap(ScreenBitmap);

        TRect PaperRect = ClientRect();
        if (FBorder) InflateRect(PaperRect, -1, -1);

        {
            TBltBitmap DrawingBitmap(ScreenBitmap.Kind());
            DrawingBitmap.MakeLike(ScreenBitmap);
            ClearBitmap(DrawingBitmap);
            DrawPaper(DrawingBitmap, PaperRect);
            if (FPlotWidth >= MinDrawnPlotWidth) {
                DrawBars(DrawingBitmap, FPaperColor);
                DrawScale(DrawingBitmap, FPaperColor);
                if (FLegend && FBars > 0) DrawLegend(DrawingBitmap);
                DrawTitle(DrawingBitmap, FPaperColor);
                DrawCaption(DrawingBitmap, FPaperColor);
                // Last, so that a label's cell covers the grid line behind it.
                DrawValueLabels(DrawingBitmap);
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
}

void TKarvo::DrawFocusIndicator(TBitmap& Bitmap, const TRect& PaperRect) {
    // Dotted, just inside the paper's edge, so it shows on any paper and leaves the plot alone.
    TRect Focus = PaperRect;
    InflateRect(Focus, -1, -1);
    Bitmap.Canvas().DrawFocusRect(Focus);
}

TKarvoLayout TKarvo::Layout() const {
    return {FPlotWidth, FPlotHeight, FLegendWidth, FPlotLeft, FPlotTop};
}

TSlots TKarvo::Slots() const {
    return TSlots(Layout(), ShownBars());
}

TRect TKarvo::SlotRect(int Bar) const {
    // The gap columns on either side of the bar, inside the plot's frame.
    const TRect Slot = Slots().Slot(Bar);
    return Rect(Slot.Left, FPlotTop + 2, Slot.Right + 1, FPlotTop + FPlotHeight - 1);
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
