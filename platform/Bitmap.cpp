#include "PlainDrawing_p.h"
#include "SurfaceBands_p.h"
#include <karvo/platform/Bitmap.h>

#include <algorithm>
#include <utility>

namespace karvo {

// A new bitmap is 0 x 0; its canvas draws on its own surface.
TBitmap::TBitmap() : FCanvas(FSurface, this) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int Value) {
    SetSize(Value, Height());
}

void TBitmap::SetHeight(int Value) {
    SetSize(Width(), Value);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == Width() && AHeight == Height()) return; // unchanged: the image stays as it is
    const long long Count = static_cast<long long>(AWidth) * AHeight;
    if (AWidth > MaxBitmapSide || AHeight > MaxBitmapSide || Count > MaxBitmapPixels)
        throw EOutOfResources("Out of system resources");
    // Memory is kept when it still fits the new size; it is never cleared, since the surface
    // is declared uniform black and written out only when something draws on it.
    bool KnownHolds = false;
    if (Count == 0)
        FMemory.Reset();
    else
        KnownHolds =
            FMemory.Reserve(TSurfaceBands::TBlockLayout(AWidth, AHeight).Words(), AWidth, AHeight);
    FSurface.FPlain = TPlainDrawing::On();
    FSurface.AttachBlock(FMemory.Data(), AWidth, AHeight, KnownHolds, TPixel{0});
}

TColor TBitmap::PixelColor(int X, int Y) {
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return clBlack;
    return static_cast<TColor>(RGBFromPixel(FSurface.PixelAt(X, Y)));
}

void TBitmap::SwapPixels(TBitmap& Other) {
    // A plain surface records no colour, so neither block may carry one over.
    if (FSurface.FPlain || Other.FSurface.FPlain) {
        FSurface.Pixels();
        Other.FSurface.Pixels();
    }
    const int MyWidth = Width(), MyHeight = Height();
    const auto MyUniform = FSurface.Uniform();
    const auto TheirUniform = Other.FSurface.Uniform();
    std::swap(FMemory, Other.FMemory);
    FSurface.AttachBlock(FMemory.Data(), Other.Width(), Other.Height(), true, TheirUniform);
    Other.FSurface.AttachBlock(Other.FMemory.Data(), MyWidth, MyHeight, true, MyUniform);
}

} // namespace karvo
