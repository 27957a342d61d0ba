#include <karvo/Karvo.h>
#include <karvo/KarvoGeometry.h>

#include <cstdint>
#include <string>

namespace karvo {

namespace {

constexpr int TitleFontCap = 10;
constexpr int TextFontCap = 8;
constexpr int GridLines = 9;
constexpr int TickLength = 3;

void SetChartFont(TCanvas& C, int Size, TFontStyles Style) {
    C.Font.Name = "Arial";
    C.Font.Color = clBlack;
    C.Font.Style = Style;
    C.Font.Size = Size;
}

// Text of a cell whose top is Gap text heights above (negative) or below the anchor row.
int RowOffByTextHeights(int Row, int Gap, int TextHeight) {
    return ToInteger(std::int64_t(Row) + std::int64_t(Gap) * TextHeight);
}

} // namespace

void TKarvo::DrawTitle(TBltBitmap& Bitmap, TColor PaperColor) {
    TCanvas& C = Bitmap.Canvas();
    C.Brush.Color = PaperColor;
    SetChartFont(C, ScaledFontSize(TitleFontCap, FPlotWidth), 0);
    const int W = C.TextWidth(FTitle);
    const int H = C.TextHeight(FTitle);
    C.TextOut(CentredTextLeft(FPlotLeft, FPlotWidth, W), RowOffByTextHeights(FPlotTop, -2, H),
              FTitle);
}

void TKarvo::DrawCaption(TBltBitmap& Bitmap, TColor PaperColor) {
    TCanvas& C = Bitmap.Canvas();
    C.Brush.Color = PaperColor;
    SetChartFont(C, ScaledFontSize(TextFontCap, FPlotWidth), 0);
    const int W = C.TextWidth(FCaption);
    const int H = C.TextHeight(FCaption);
    C.TextOut(CentredTextLeft(FPlotLeft, FPlotWidth, W),
              RowOffByTextHeights(FPlotTop + FPlotHeight, 2, H), FCaption);
}

void TKarvo::DrawBarAxis(TBltBitmap& Bitmap, TColor PaperColor) {
    TCanvas& C = Bitmap.Canvas();
    C.Brush.Color = PaperColor;
    C.Pen.Width = 1;
    C.Pen.Color = clBlack;
    SetChartFont(C, ScaledFontSize(TextFontCap, FPlotWidth), fsItalic);
    const int N = ShownBars();
    const int Bottom = FPlotTop + FPlotHeight;
    for (int I = 1; I <= N; ++I) {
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
    C.Pen.Color = clBlack;
    C.Brush.Color = PaperColor;
    C.Pen.Width = 1;
    SetChartFont(C, ScaledFontSize(TextFontCap, FPlotWidth), fsItalic);
    const double Step = ScaleStep(FPlotHeight);
    const int O = ScaleOverhang(C.TextHeight("1"));
    const int L = FPlotLeft, T = FPlotTop, W = FPlotWidth;
    for (int I = 1; I <= GridLines; ++I) {
        const int Y = ToInteger(std::int64_t(T) + GridLineOffset(Step, I));
        C.MoveTo(ToInteger(std::int64_t(L) - O), Y);
        C.LineTo(ToInteger(std::int64_t(L) + W + O), Y);
        const std::string Label = ScaleLabel(FUpperLimit, I);
        const int TextH = C.TextHeight(Label);
        const int TextW = C.TextWidth(Label);
        const std::int64_t LabelTop = Round(Extended(I) * Step - Extended(TextH) / 2);
        C.TextOut(ToInteger(std::int64_t(L) - TextW - O - 2), ToInteger(T + LabelTop), Label);
    }
}

} // namespace karvo
