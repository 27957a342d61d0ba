#include <karvo/Karvo.h>
#include <karvo/KarvoCoordinate.h>
#include <karvo/platform/Numerics.h>

#include <cstdint>
#include <string>

namespace karvo {

void TKarvo::DrawLegend(TBltBitmap& Bitmap) {
    const int N = ShownBars();
    if (N <= 0) return;
    TCanvas& Canvas = Bitmap.Canvas();

    Canvas.Font.Name = "Arial";
    Canvas.Font.Style = 0;
    Canvas.Font.Color = clBlack;
    Canvas.Font.Size = ScaledFontSize(8, FPlotWidth);
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Width = 1;
    Canvas.Brush.Color = clWhite;

    std::int64_t Wn = Canvas.TextWidth(FBarList[0].Name);
    for (int K = 1; K <= N; ++K) {
        const std::int64_t Width = Canvas.TextWidth(FBarList[K - 1].Name);
        if (Width > Wn) Wn = Width;
    }
    // The cell of "H" is held in bytes; at legend sizes it is far below 256 anyway.
    const std::int64_t Cw = static_cast<unsigned char>(Canvas.TextWidth("H"));
    const std::int64_t Ch = static_cast<unsigned char>(Canvas.TextHeight("H"));

    const std::int64_t R = std::int64_t(FPlotLeft) + FPlotWidth;
    const std::int64_t Y0 = FPlotTop - 2 * Ch;
    const std::int64_t BoxRight = R + 9 * Cw + Wn;
    const std::int64_t BoxBottom = Y0 + Ch * (N + 1);
    // Offsets of a fraction of a cell, truncated; every product here is non-negative.
    auto Columns = [Cw](Extended Cells) { return Trunc(Extended(Cw) * Cells); };
    auto Rows = [Ch](Extended Lines) { return Trunc(Extended(Ch) * Lines); };
    const std::int64_t ShadowLeft = R + Columns(2.5L);
    const std::int64_t ShadowRight = ShadowLeft + 7 * Cw + Wn;
    auto Rectangle = [&Canvas](std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2) {
        Canvas.Rectangle(ClipCoordinate(X1), ClipCoordinate(Y1), ClipCoordinate(X2),
                         ClipCoordinate(Y2));
    };
    auto TextOut = [&Canvas](std::int64_t X, std::int64_t Y, std::string_view Text) {
        Canvas.TextOut(ClipCoordinate(X), ClipCoordinate(Y), Text);
    };

    Rectangle(R + 2 * Cw, Y0, BoxRight, BoxBottom);
    Canvas.Brush.Color = clBlack;
    Rectangle(BoxRight, Y0 + Rows(0.5L), ShadowRight, BoxBottom);
    Rectangle(ShadowLeft, BoxBottom, ShadowRight, Y0 + Rows(Extended(N) + 1.5L));

    for (int K = 1; K <= N; ++K) {
        const TBarInfo& Info = FBarList[K - 1];
        const std::int64_t Top = Y0 + Rows(Extended(K) - 0.45L);
        const std::int64_t Bottom = Y0 + Rows(Extended(K) + 0.45L);
        Canvas.Brush.Color = clWhite;
        Canvas.Font.Style = fsItalic;
        Canvas.Font.Color = clBlack;
        TextOut(R + 3 * Cw, Top, std::to_string(K));

        Canvas.Brush.Color = Info.Color;
        Rectangle(R + 5 * Cw, Top, R + 7 * Cw, Bottom);

        Canvas.Font.Style = 0;
        const std::int64_t Yk = Y0 + Rows(Extended(K) - 0.5L);
        if (K == FCurrentBar) {
            Canvas.Brush.Color = clNavy;
            Canvas.Font.Color = clYellow;
            Rectangle(R + 8 * Cw, Yk, R + 8 * Cw + Wn, Yk + Ch);
        } else {
            Canvas.Brush.Color = clWhite;
            Canvas.Font.Color = clBlack;
        }
        TextOut(R + 8 * Cw, Yk, Info.Name);
    }
}

} // namespace karvo
