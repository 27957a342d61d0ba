/*
 * Keeps a bitmap's logical size, device ratio, memory and surface in step. Every size or ratio
 * setter ends in Resize, which checks the limits before it changes a member, so a refused size
 * leaves the bitmap as it was. SwapPixels exchanges the memory of two bitmaps and then attaches
 * each surface to its new block, because a surface's view would otherwise still point at the old
 * one. Recorded bitmaps have no memory and exchange their recordings instead.
 */
#include "../bands/BandedTarget_p.h"
#include "../record/RecordingTarget_p.h"
#include <karvo/platform/Bitmap.h>

#include <algorithm>
#include <string>
#include <utility>

namespace karvo {

// A new bitmap is 0 x 0; its canvas draws on its own surface.
TBitmap::TBitmap(TRasterKind Kind) : FKind(Kind), FSurface(Kind), FCanvas(FSurface, this) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int Value) {
    SetSize(Value, Height());
}

void TBitmap::SetHeight(int Value) {
    SetSize(Width(), Value);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    Resize(AWidth, AHeight, DeviceRatio());
}

void TBitmap::SetDeviceRatio(double Ratio) {
    Resize(FWidth, FHeight, SaneDeviceRatio(Ratio));
}

// AWidth and AHeight are logical; the surface gets them multiplied out to device pixels. Negative
// sizes count as 0.
void TBitmap::Resize(int AWidth, int AHeight, double Ratio) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == FWidth && AHeight == FHeight && Ratio == DeviceRatio()) return;
    // Kept in 64 bits until the limits are checked: the narrowing to int below relies on that, and
    // the product is formed only once both sides are within MaxBitmapSide.
    const long long DeviceWidth = Ratio == 1 ? AWidth : DeviceCoordinate(AWidth, Ratio);
    const long long DeviceHeight = Ratio == 1 ? AHeight : DeviceCoordinate(AHeight, Ratio);
    // Only the sides are limited here, not the area, since a recording takes no memory for pixels.
    if (FKind == TRasterKind::Recorded) {
        if (DeviceWidth > MaxRecordedSide || DeviceHeight > MaxRecordedSide)
            throw EOutOfResources("A recorded picture may be at most " +
                                  std::to_string(MaxRecordedSide) + " pixels on a side");
    } else if (DeviceWidth > MaxBitmapSide || DeviceHeight > MaxBitmapSide ||
               DeviceWidth * DeviceHeight > MaxBitmapPixels) {
        throw EOutOfResources("Out of system resources");
    }
    FWidth = AWidth;
    FHeight = AHeight;
    // Set before the early return below, because the ratio or the logical size can change while
    // the device size does not, as when an empty bitmap gets a new ratio.
    FCanvas.SetDeviceRatio(Ratio);
    const int W = static_cast<int>(DeviceWidth), H = static_cast<int>(DeviceHeight);
    if (W == FSurface.Width() && H == FSurface.Height()) return; // the image stays as it is
    // Memory is kept when it still fits the new size; it is never cleared, since the surface
    // is declared uniform black and written out only when something draws on it.
    bool KnownHolds = false;
    if (W == 0 || H == 0 || FKind == TRasterKind::Recorded) // a recording has no pixels
        FMemory.Reset();
    else
        KnownHolds = FMemory.Reserve(TBandedTarget::TBlockLayout(W, H).Words(), W, H,
                                     FKind == TRasterKind::Plain);
    // Reached for an empty size as well, so that the surface does not keep a view of memory just
    // released.
    FSurface.AttachBlock(FMemory.Data(), W, H, KnownHolds, TPixel{0});
}

// X and Y are device pixels, not logical ones; anything outside the surface reads as black.
TColor TBitmap::PixelColor(int X, int Y) {
    if (X < 0 || Y < 0 || X >= FSurface.Width() || Y >= FSurface.Height()) return clBlack;
    return static_cast<TColor>(RGBFromPixel(FSurface.PixelAt(X, Y)));
}

void TBitmap::SwapPixels(TBitmap& Other) {
    if (FKind == TRasterKind::Recorded || Other.FKind == TRasterKind::Recorded) {
        SwapRecordings(Other);
        return;
    }
    // A plain surface records no colour, so neither block may carry one over.
    if (FKind == TRasterKind::Plain || Other.FKind == TRasterKind::Plain) {
        // Called for its effect on the memory, not for its result, and before the colours are read
        // below.
        FSurface.Pixels();
        Other.FSurface.Pixels();
    }
    // Sizes, colours and ratio are read while each surface still describes its old block; after
    // the exchange each belongs to the other bitmap.
    const int MyWidth = FSurface.Width(), MyHeight = FSurface.Height();
    const int TheirWidth = Other.FSurface.Width(), TheirHeight = Other.FSurface.Height();
    const auto MyUniform = FSurface.Target().Uniform();
    const auto TheirUniform = Other.FSurface.Target().Uniform();
    const double MyRatio = DeviceRatio();
    std::swap(FMemory, Other.FMemory);
    std::swap(FWidth, Other.FWidth);
    std::swap(FHeight, Other.FHeight);
    // Other's ratio is read before the next line overwrites it; this bitmap's own was saved above.
    FCanvas.SetDeviceRatio(Other.DeviceRatio());
    Other.FCanvas.SetDeviceRatio(MyRatio);
    // A colour known without reading the pixels travels with its block, so it need not be written
    // out for the exchange.
    FSurface.AttachBlock(FMemory.Data(), TheirWidth, TheirHeight, true, TheirUniform);
    Other.FSurface.AttachBlock(Other.FMemory.Data(), MyWidth, MyHeight, true, MyUniform);
}

// Both bitmaps must be recorded. The check comes before the first change, so a refused exchange
// leaves both as they were.
void TBitmap::SwapRecordings(TBitmap& Other) {
    TRecordingTarget* Mine = FSurface.Target().Recorder();
    TRecordingTarget* Theirs = Other.FSurface.Target().Recorder();
    if (!Mine || !Theirs) throw ENotRecordable("A recording and pixels cannot be exchanged");
    const int MyWidth = FSurface.Width(), MyHeight = FSurface.Height();
    const double MyRatio = DeviceRatio();
    std::swap(FWidth, Other.FWidth);
    std::swap(FHeight, Other.FHeight);
    FCanvas.SetDeviceRatio(Other.DeviceRatio());
    Other.FCanvas.SetDeviceRatio(MyRatio);
    // A recorded surface's view has a size but no memory. Other's size is read here before the
    // next line replaces it.
    FSurface.FView = {nullptr, Other.FSurface.Width(), Other.FSurface.Height(), 0};
    Other.FSurface.FView = {nullptr, MyWidth, MyHeight, 0};
    // Only ownership of the recordings changes hands; no step is copied, and each recording
    // already has the size its new view was given.
    Mine->SwapRecording(*Theirs);
}

} // namespace karvo
