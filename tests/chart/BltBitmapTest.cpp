#include "tests/support/PixelPicture.h"
#include <karvo/BltBitmap.h>

#include <gtest/gtest.h>

#include <vector>

using namespace karvo;

namespace {

constexpr int W = 48, H = 24;

// A picture with every kind of pixel a chart has: paper, a uniform-breaking frame, text.
void DrawPicture(TBitmap& B) {
    B.SetSize(W, H);
    TCanvas& C = B.Canvas();
    C.Brush.Color = clSilver;
    C.FillRect(Rect(0, 0, W, H));
    C.Pen.Width = 2;
    C.Brush.Color = clBlue;
    C.Rectangle(3, 3, 20, 18);
    C.Font.Name = "Arial";
    C.Font.Color = clYellow;
    C.Brush.Color = clNavy;
    C.TextOut(22, 4, "Ag9");
}

using PixelPicture::Colours;

enum class TTarget { BlackUniform, BlackWrittenOut, BlackOtherSize, Coloured };

} // namespace

// The hand-over of the drawing bitmap's pixels must give exactly what the exclusive-or gives,
// and every other target must still get the exclusive-or.
TEST(BltBitmapTest, XorDrawDisposingMatchesTheExclusiveOrOnEveryTarget) {
    for (TTarget Kind : {TTarget::BlackUniform, TTarget::BlackWrittenOut, TTarget::BlackOtherSize,
                         TTarget::Coloured}) {
        SCOPED_TRACE(static_cast<int>(Kind));
        TBitmap Target;
        Target.SetSize(Kind == TTarget::BlackOtherSize ? W + 5 : W, H);
        if (Kind == TTarget::BlackWrittenOut) Target.Surface().Pixels();
        if (Kind == TTarget::Coloured) {
            Target.Canvas().Brush.Color = clTeal;
            Target.Canvas().FillRect(Rect(0, 0, W / 2, H));
        }
        TBitmap Source;
        DrawPicture(Source);
        const std::vector<TColor> Picture = Colours(Source);

        // What the exclusive-or gives, pixel by pixel.
        std::vector<TColor> Expected;
        for (int Y = 0; Y < Target.Height(); ++Y)
            for (int X = 0; X < Target.Width(); ++X)
                Expected.push_back(X < W ? Target.PixelColor(X, Y) ^ Picture[Y * W + X]
                                         : Target.PixelColor(X, Y));

        Target.Canvas().CopyMode = SRCINVERT;
        XorDrawDisposing(Target, Source);
        EXPECT_EQ(Colours(Target), Expected);
        EXPECT_EQ(Target.Canvas().CopyMode, SRCCOPY);
    }
}
