/*
 * Draws the legend beside the plot: a shadowed box with a number, a colour swatch and a name for
 * every shown bar. DrawLegend measures the texts on the bitmap's own canvas, hands the measures to
 * CalcLegendLayout and then paints the rectangles and points it returns. Pen, brush and font are
 * shared canvas state, so each step sets what the next drawing call needs.
 */
#include <karvo/Karvo.h>
#include <karvo/KarvoFont.h>
#include <karvo/KarvoLayout.h>

#include <algorithm>
#include <string>

namespace karvo {

// CalcLegendLayout throws above MaxLegendLines, and the lines it returns are indexed by bar in
// DrawLegend.
static_assert(TKarvo::BarRecordCount <= MaxLegendLines, "the legend lists every record");

void TKarvo::DrawLegend(TBltBitmap& Bitmap) {
    const int N = ShownBars();
    if (N <= 0) return;
    TCanvas& Canvas = Bitmap.Canvas();
    Canvas.Font = ChartFont(ScaledFontSize(TextFontCap, FPlotWidth), 0, clBlack, FFontName);
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Width = 1;
    Canvas.Brush.Color = clWhite;

    TLegendMeasures Measures;
    Measures.PlotLeft = FPlotLeft;
    Measures.PlotTop = FPlotTop;
    Measures.PlotWidth = FPlotWidth;
    // The cell of "H" is held in bytes; at legend sizes it is far below 256 anyway.
    Measures.Cw = static_cast<unsigned char>(Canvas.TextWidth("H"));
    Measures.Ch = static_cast<unsigned char>(Canvas.TextHeight("H"));
    // Measured while the font is still upright, the style the names are drawn in below; italic is
    // set only for the numbers.
    for (int K = 1; K <= N; ++K)
        Measures.NameWidth = std::max(Measures.NameWidth, Canvas.TextWidth(FBarList[K - 1].Name));
    Measures.Lines = N;
    const TLegendLayout Layout = CalcLegendLayout(Measures);

    const auto Rectangle = [&Canvas](const TRect& R) {
        Canvas.Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    };
    Rectangle(Layout.Box);
    Canvas.Brush.Color = clBlack;
    Rectangle(Layout.RightShadow);
    Rectangle(Layout.BottomShadow);

    for (int K = 1; K <= N; ++K) {
        const TBarInfo& Info = FBarList[K - 1];
        const TLegendLine& Line = Layout.Lines[std::size_t(K - 1)];
        Canvas.Brush.Color = clWhite;
        Canvas.Font.Style = fsItalic;
        Canvas.Font.Color = clBlack;
        Canvas.TextOut(Line.Number.X, Line.Number.Y, std::to_string(K));

        Canvas.Brush.Color = BarColor(K);
        Rectangle(Line.Swatch);
        // Inside the swatch's outline: the same hatch as its bar.
        const TRect& S = Line.Swatch;
        DrawBarHatch(Canvas, K, {S.Left + 1, S.Top + 1, S.Right - 1, S.Bottom - 1});

        // DrawBarHatch may leave the brush in the hatch's colour, so both branches set it again
        // before the name.
        Canvas.Font.Style = 0;
        if (K == FCurrentBar) {
            Canvas.Brush.Color = clNavy;
            Canvas.Font.Color = clYellow;
            Rectangle(Line.Band);
        } else {
            Canvas.Brush.Color = clWhite;
            Canvas.Font.Color = clBlack;
        }
        Canvas.TextOut(Line.Name.X, Line.Name.Y, Info.Name);
    }
}

} // namespace karvo
