#include "Bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

void TBitmap::TFreeDeleter::operator()(TPixel* P) const {
    std::free(P);
}

// A new bitmap is 0 x 0; its canvas draws on its own surface.
TBitmap::TBitmap() : FCanvas(FSurface) {}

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
    // Memory is reused when the pixel count stays; it is never cleared, since the surface
    // is declared uniform black and written out only when something draws on it.
    if (Count != static_cast<long long>(Width()) * Height()) {
        std::unique_ptr<TPixel, TFreeDeleter> Memory;
        if (Count > 0) {
            Memory.reset(static_cast<TPixel*>(std::malloc(Count * sizeof(TPixel))));
            if (!Memory) throw EOutOfResources("Out of system resources");
        }
        FMemory = std::move(Memory);
    }
    FSurface.Attach(TPixmap{FMemory.get(), AWidth, AHeight, AWidth}, TPixel{0});
}

TColor TBitmap::PixelColor(int X, int Y) {
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return clBlack;
    return static_cast<TColor>(RGBFromPixel(FSurface.PixelAt(X, Y)));
}

void TBitmap::SwapPixels(TBitmap& Other) {
    const TPixmap Mine{FMemory.get(), Width(), Height(), Width()};
    const auto MyUniform = FSurface.Uniform();
    const TPixmap Theirs{Other.FMemory.get(), Other.Width(), Other.Height(), Other.Width()};
    FSurface.Attach(Theirs, Other.FSurface.Uniform());
    Other.FSurface.Attach(Mine, MyUniform);
    std::swap(FMemory, Other.FMemory);
}
