/*
 * Draws the texts and lines around the plot: title above, caption below, bar numbers under the
 * slots, and the value scale with its grid lines and its labels at the left. DrawScale prepares
 * the pen, brush and font, then either draws evenly stepped lines itself or hands over to
 * DrawDecades on a logarithmic scale. Fonts follow FPlotWidth, so CalcLayout has to run first, and
 * a text is measured only after its font is set.
 */
#include "PaintStep.h"

#include <karvo/Karvo.h>
#include <karvo/KarvoFont.h>
#include <karvo/KarvoGeometry.h>
#include <karvo/KarvoProperties.h>
#include <karvo/KarvoValueScale.h>

#include <array>
#include <cstdint>
#include <string>

namespace karvo {

namespace {

constexpr int GridLines = 9;
constexpr int TickLength = 3;
// The title's top, in its text heights above the plot; the caption's below the plot's bottom.
constexpr int TitleGap = 2;
constexpr int CaptionGap = 2;

// V holds the inputs in the order DrawScale lists them, so V[0] is the upper limit. The results
// are dropped; a call matters only if it raises.
void LabelsProbe(const double* V, const TKarvoLayout&) {
    for (int I = 1; I <= GridLines; ++I)
        ScaleLabelValue(float(V[0]), I);
}

} // namespace

// The negative gap puts the text's top two of its own heights above the plot: with FPlotTop 50 and
// a height of 16 it runs from 18 to 34.
void TKarvo::DrawTitle(TBltBitmap& Bitmap, TColor PaperColor) {
    DrawCentredText(Bitmap, PaperColor, FTitle, TitleFontCap, FPlotTop, -TitleGap);
}

void TKarvo::DrawCaption(TBltBitmap& Bitmap, TColor PaperColor) {
    DrawCentredText(Bitmap, PaperColor, FCaption, TextFontCap, std::int64_t(FPlotTop) + FPlotHeight,
                    CaptionGap);
}

// The ink follows FPaperColor, not the PaperColor argument, so the two match only while callers
// pass FPaperColor, as PaintLaidOut does for the title and caption.
void TKarvo::DrawCentredText(TBltBitmap& Bitmap, TColor PaperColor, std::string_view Text,
                             int FontCap, std::int64_t Row, int Gap) {
    TCanvas& C = Bitmap.Canvas();
    C.Brush.Color = PaperColor;
    C.Font = ChartFont(ScaledFontSize(FontCap, FPlotWidth), 0, InkColor(), FFontName);
    const int W = C.TextWidth(Text);
    const int H = C.TextHeight(Text);
    C.TextOut(CentredTextLeft(FPlotLeft, FPlotWidth, W), ToInteger(Row + std::int64_t(Gap) * H),
              Text);
}

void TKarvo::DrawBarAxis(TBltBitmap& Bitmap, TColor PaperColor) {
    TCanvas& C = Bitmap.Canvas();
    C.Brush.Color = PaperColor;
    C.Pen.Width = 1;
    C.Pen.Color = InkColor();
    C.Font = ChartFont(ScaledFontSize(TextFontCap, FPlotWidth), fsItalic, InkColor(), FFontName);
    const int N = ShownBars();
    const int Bottom = FPlotTop + FPlotHeight;
    for (int I = 1; I <= N; ++I) {
        // Kept unrounded so that the number's position is rounded once: a centre of 100.4 puts the
        // tick at 100 and a number 7 wide at Round(96.9) = 97.
        const Extended Centre = SlotCentre(FPlotLeft, FPlotWidth, N, I);
        const int X = ToInteger(Round(Centre));
        C.MoveTo(X, Bottom);
        C.LineTo(X, Bottom + TickLength);
        const std::string Number = std::to_string(I);
        const int W = C.TextWidth(Number);
        C.TextOut(ToInteger(Round(Centre - Extended(W) / 2)), Bottom + TickLength, Number);
    }
}

void TKarvo::DrawScale(TBltBitmap& Bitmap, TColor PaperColor) {
    TCanvas& C = Bitmap.Canvas();
    C.Pen.Color = InkColor();
    C.Brush.Color = PaperColor;
    C.Pen.Width = 1;
    C.Font = ChartFont(ScaledFontSize(TextFontCap, FPlotWidth), fsItalic, InkColor(), FFontName);
    const int O = ScaleOverhang(C.TextHeight("1"));
    if (FLogScale) return DrawDecades(Bitmap, PaintScale(), O);
    const double Step = ScaleStep(FPlotHeight);
    const int L = FPlotLeft, T = FPlotTop, W = FPlotWidth;
    for (int I = 1; I <= GridLines; ++I) {
        const int Y = ToInteger(std::int64_t(T) + GridLineOffset(Step, I));
        C.MoveTo(ToInteger(std::int64_t(L) - O), Y);
        C.LineTo(ToInteger(std::int64_t(L) + W + O), Y);
        const std::string Label = RunStep(
            FPaintFault, "the scale's labels", LabelsProbe, Layout(),
            [&] {
                return std::array{TStepInput{
                    "UpperLimit", 0, TStepInput::ikFloat, FUpperLimit,
                    std::get<PublishedIndex("UpperLimit")>(PublishedPropertyTable).Default}};
            },
            [&] { return ScaleLabel(FUpperLimit, I); });
        const int TextH = C.TextHeight(Label);
        const int TextW = C.TextWidth(Label);
        const std::int64_t LabelTop = Round(Extended(I) * Step - Extended(TextH) / 2);
        // Right-aligned, two pixels short of the grid line: with L 100, O 5 and a label 20 wide,
        // the text starts at 73 and ends at 93, and the line starts at 95.
        C.TextOut(ToInteger(std::int64_t(L) - TextW - O - 2), ToInteger(T + LabelTop), Label);
    }
}

// Relies on the pen, brush and italic font DrawScale has just set; the height of "1" measured here
// spaces the decades' numbers.
void TKarvo::DrawDecades(TBltBitmap& Bitmap, const TValueScale& Scale, int Overhang) {
    TCanvas& C = Bitmap.Canvas();
    const int L = FPlotLeft, W = FPlotWidth;
    const std::int64_t Bottom = std::int64_t(FPlotTop) + FPlotHeight;
    // A decade's number a line apart from the next, so that none overlaps another.
    const TDecadeTicks Ticks = DecadeTicks(Scale, FPlotHeight, C.TextHeight("1"));
    for (int I = 0; I < Ticks.Count; ++I) {
        const TDecadeTick& Tick = Ticks.Ticks[std::size_t(I)];
        // On the row a bar of the decade's value has its top; the frame is the line at the ends.
        const int Y = ToInteger(Bottom - Tick.Height);
        if (Tick.Height > 0 && Tick.Height < FPlotHeight) {
            C.MoveTo(ToInteger(std::int64_t(L) - Overhang), Y);
            C.LineTo(ToInteger(std::int64_t(L) + W + Overhang), Y);
        }
        const std::string Label = DecadeLabel(Tick.Exponent);
        const int TextH = C.TextHeight(Label);
        const int TextW = C.TextWidth(Label);
        C.TextOut(ToInteger(std::int64_t(L) - TextW - Overhang - 2), ToInteger(Y - TextH / 2),
                  Label);
    }
}

} // namespace karvo
