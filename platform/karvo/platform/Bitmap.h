// An image that owns its pixels and has its own canvas.
#pragma once

#include <karvo/platform/Canvas.h>
#include <karvo/platform/PixelBlock.h>
#include <karvo/platform/Surface.h>

#include <stdexcept>

namespace karvo {

/// A bitmap too large to allocate, or beyond the size limit below.
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A bitmap's size is logical; its pixels are device pixels, D(Width) x D(Height) at its device
/// ratio (Canvas.h), and its canvas draws at that ratio. At ratio 1 the two are the same.
class TBitmap {
public:
    /// Neither side in device pixels may exceed this, nor the area MaxBitmapPixels; a larger
    /// size raises EOutOfResources and leaves the bitmap as it was.
    static constexpr int MaxBitmapSide = 32767;
    static constexpr long long MaxBitmapPixels = 1LL << 27; ///< 128 Mi pixels, 512 MiB
    /// A recorded bitmap (no pixels) may be larger: up to this on a side, in device pixels.
    static constexpr int MaxRecordedSide = 100000;

    /// Banded unless asked otherwise; the kind never changes.
    explicit TBitmap(TRasterKind Kind = TRasterKind::Banded);
    virtual ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return FWidth; }   ///< logical pixels
    int Height() const { return FHeight; } ///< logical pixels
    /// Resizing gives a black image (recorded as uniform, not written); a size of the same
    /// device pixels keeps the image. A negative size counts as 0.
    void SetWidth(int Value);
    void SetHeight(int Value); ///< as SetWidth
    /// Both sides at once, one resize: as SetWidth.
    void SetSize(int AWidth, int AHeight);
    /// Device pixels per logical pixel; 1 until SetDeviceRatio.
    double DeviceRatio() const { return FCanvas.DeviceRatio(); }
    /// Sizes the pixels for the ratio (taken as SaneDeviceRatio makes it), as SetSize does.
    void SetDeviceRatio(double Ratio);

    TRasterKind Kind() const { return FKind; } ///< as made
    /// The canvas that draws on this bitmap, at its device ratio.
    TCanvas& Canvas() { return FCanvas; }
    /// The pixels (or, recorded, the recording: RecordingOf).
    TSurface& Surface() { return FSurface; }

    /// The colour (0x00BBGGRR) of one device pixel, for tests and tools; clBlack outside the
    /// image.
    TColor PixelColor(int X, int Y);

    /// Exchanges pixels (memory, size, device ratio and the colours recorded unwritten) with
    /// another bitmap; canvases keep their other settings.
    void SwapPixels(TBitmap& Other);

private:
    void Resize(int AWidth, int AHeight, double Ratio);
    void SwapRecordings(TBitmap& Other);

    TRasterKind FKind;
    int FWidth = 0;
    int FHeight = 0;
    /// The pixels, the band records and what is known of the memory, in one block.
    TPixelBlock FMemory;
    TSurface FSurface;
    TCanvas FCanvas;
};

} // namespace karvo
