#include <karvo/Karvo.h>
#include <karvo/KarvoCoordinate.h>
#include <karvo/KarvoFont.h>
#include <karvo/ValueFormat.h>
#include <karvo/platform/Contrast.h>
#include <karvo/platform/Numerics.h>

#include <cstdint>
#include <string>

namespace karvo {

void TKarvo::MouseMove(TShiftState Shift, int X, int Y) {
    const auto Colors = ColorsInUse();
    if (!FPainted) return;
    TGraphicControl::MouseMove(Shift, X, Y);
    HoverMove(Shift, X, Y);
}

void TKarvo::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const auto Colors = ColorsInUse();
    if (!FPainted) return;
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    // The repaint covers the whole chart and so erases a value tip.
    Invalidate();
}

void TKarvo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const auto Colors = ColorsInUse();
    if (!FPainted) return;
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    // Before the press draws anything of its own (a value tip) on the picture.
    HideHoverTip();

    // Presses on the two top and two bottom rows of the slots, and between slots, hit nothing;
    // bars without a record are never hit.
    const int Hit = Slots().HitBar(X, Y);
    if (Hit == 0) return;

    switch (Button) {
    case mbLeft:
        SetCurrentBar(static_cast<unsigned char>(Hit));
        break;
    case mbRight:
        DrawValueTip(Hit, X, Y);
        break;
    case mbMiddle:
        break;
    }
}

std::string TKarvo::ValueTipText(int Bar) const {
    const TBarInfo& Info = FBarList[Bar - 1];
    return TipText(Info.Name, Info.FirstSerie, Info.SecondSerie, FSecondSerieMarks, FValueMask,
                   DecimalSeparator(), FValueSuffix, Info.FirstRange);
}

std::string TKarvo::ValueText(int Bar) const {
    const TBarInfo& Info = FBarList[Bar - 1];
    return karvo::ValueText(Info.FirstSerie, Info.SecondSerie, FSecondSerieMarks, FValueMask,
                            DecimalSeparator(), FValueSuffix, Info.FirstRange);
}

void TKarvo::DrawValueTip(int Bar, int X, int Y) {
    TCanvas& Screen = Canvas();
    Screen.Font = ChartFont(TipFontSize, 0, ReadableTextColor(HintColor()), FFontName);

    const std::string Text = ValueTipText(Bar);
    std::int64_t W = std::int64_t(Screen.TextWidth(Text)) + 6;
    const std::int64_t H = std::int64_t(Screen.TextHeight(Text)) + 4;

    Screen.Pen.Color = clBlack;
    Screen.Pen.Width = 1;
    Screen.Pen.Mode = pmCopy;
    Screen.Brush.Color = HintColor();
    Screen.Brush.Style = bsSolid;

    // The tip opens away from the nearer side of the plot.
    if (X > std::int64_t(FPlotLeft) + FPlotWidth / 2) W = -W;

    const std::int64_t Px = X;
    const std::int64_t Py = Y;
    auto Point = [](std::int64_t PointX, std::int64_t PointY) {
        return TPoint{ClipCoordinate(PointX), ClipCoordinate(PointY)};
    };
    Screen.Polygon({Point(Px, Py - 1), Point(Px + W, Py - 1), Point(Px + W, Py - H - 1),
                    Point(Px, Py - H - 1)});
    const std::int64_t TextLeft = W > 0 ? Px + 4 : Px + W + 4;
    Screen.TextOut(ClipCoordinate(TextLeft), ClipCoordinate(Py - H + 1), Text);

    Screen.Brush.Color = clRed;
    const std::int64_t Leg = W > 0 ? 6 : -6;
    Screen.Polygon({Point(Px, Py - 1), Point(Px, Py - 7), Point(Px + Leg, Py - 1)});
}

} // namespace karvo
