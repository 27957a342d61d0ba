#include <karvo/BltBitmap.h>

namespace karvo {

void TBltBitmap::MakeLike(const TBitmap& Source) {
    SetWidth(Source.Width());
    SetHeight(Source.Height());
    Canvas().Brush.Color = clWindowFrame;
    Canvas().Brush.Style = bsSolid;
    Canvas().FillRect(Rect(0, 0, Width(), Height()));
}

void XorDrawDisposing(TBitmap& Target, TBitmap& Source) {
    TCanvas& C = Target.Canvas();
    if (Target.Surface().Uniform() == TPixel{0} && Target.Width() == Source.Width() &&
        Target.Height() == Source.Height()) {
        Target.SwapPixels(Source);
    } else {
        C.CopyMode = SRCINVERT;
        C.Draw(0, 0, Source);
    }
    C.CopyMode = SRCCOPY;
}

} // namespace karvo
