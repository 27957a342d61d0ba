// Pixel memory that a canvas draws on.
#pragma once

#include <karvo/platform/Types.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace karvo {

/// One pixel, 0x00RRGGBB (the byte order of a little-endian BGRX image, as QImage::Format_RGB32
/// and PNG writers expect once swizzled). The top byte is always zero.
using TPixel = std::uint32_t;

inline TPixel PixelFromRGB(std::uint32_t BGR) {
    return ((BGR & 0xFF) << 16) | (BGR & 0xFF00) | ((BGR >> 16) & 0xFF);
}
inline std::uint32_t RGBFromPixel(TPixel P) {
    return PixelFromRGB(P);
}
inline TPixel PixelOf(TColor Color) {
    return PixelFromRGB(ColorToRGB(Color));
}

/// An 8 x 8 cell of a hatch, repeated from the surface's origin: bit (Y mod 8) * 8 + (X mod 8)
/// set where the hatch paints pixel (X, Y), the rest left as it was.
using THatchCell = std::uint64_t;
/// Whether Cell paints pixel (X, Y); negative coordinates continue the repetition.
constexpr bool HatchInks(THatchCell Cell, std::int64_t X, std::int64_t Y) {
    return ((Cell >> (((Y & 7) << 3) | (X & 7))) & 1) != 0;
}

/// A non-owning view of pixel rows, only to read: what a host that shows a screen gets, so that
/// nothing but the canvas changes a surface's memory.
struct TConstPixmap {
    const TPixel* Bits = nullptr; ///< the first pixel of the top row
    int Width = 0;                ///< pixels in a row
    int Height = 0;               ///< rows
    std::ptrdiff_t Stride = 0;    ///< in pixels
    /// The first pixel of row Y; Y is not checked.
    const TPixel* Row(int Y) const { return Bits + Y * Stride; }
};

/// A non-owning view of pixel rows, to write.
struct TPixmap {
    TPixel* Bits = nullptr;    ///< the first pixel of the top row
    int Width = 0;             ///< pixels in a row
    int Height = 0;            ///< rows
    std::ptrdiff_t Stride = 0; ///< in pixels
    /// The first pixel of row Y; Y is not checked.
    TPixel* Row(int Y) const { return Bits + Y * Stride; }
    /// The same rows, only to read.
    operator TConstPixmap() const { return {Bits, Width, Height, Stride}; }
};

/// How a bitmap's pixels are drawn: both give the same pixels.
enum class TRasterKind {
    /// Colours of whole bands recorded and written only when read, memory written only where
    /// it changed: what every bitmap is unless asked otherwise.
    Banded,
    /// Every pixel written as it is drawn, no shortcut taken: the reference for tests.
    Plain,
    /// No pixels: what is drawn is kept as steps (Recording.h), to be written as a vector file.
    /// Its size may exceed the bitmap limits up to TBitmap::MaxRecordedSide.
    Recorded
};

class TRasterTarget;

/// The pixels a canvas draws on: either a view of someone else's memory (a host's screen image),
/// whose memory always holds its pixels, or a bitmap's own memory, which a banded bitmap writes
/// only when it is read. Only the surface's target (a private part of the platform) changes
/// them.
class TSurface {
public:
    /// A view of nothing.
    TSurface();
    /// A view of View's memory, which must outlive the surface.
    explicit TSurface(TPixmap View);
    ~TSurface();
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;

    int Width() const { return FView.Width; }   ///< in pixels
    int Height() const { return FView.Height; } ///< in pixels
    /// True when there is not one pixel to draw on.
    bool Empty() const { return FView.Width <= 0 || FView.Height <= 0; }

    /// The pixels, with every colour still recorded written out first, to read and to change.
    const TPixmap& Pixels();
    /// The pixels, only to read (a host showing its screen): the colours recorded stay recorded,
    /// and the memory is known to hold them, so that nothing is written twice.
    TConstPixmap PixelsToRead();
    /// The pixels with every recorded colour dropped unwritten, for a caller that is about to
    /// overwrite every one of them.
    const TPixmap& PixelsToOverwrite();

    /// A view takes over a view of someone else's memory; a colour given is written into it at
    /// once. Not for a bitmap's surface, whose memory is the bitmap's.
    void Attach(TPixmap View, std::optional<TPixel> Uniform = std::nullopt);

    /// The colour of the pixel (X, Y), which must lie on the surface; reads without writing
    /// anything out.
    TPixel PixelAt(int X, int Y) const;

private:
    friend class TBitmap;
    friend TRasterTarget& TargetOf(TSurface& S);

    /// A bitmap's surface, of no size yet, drawn as Kind says.
    explicit TSurface(TRasterKind Kind);
    TRasterTarget& Target() const { return *FTarget; }
    /// Takes over a bitmap's memory block of Width x Height pixels (BandedTarget_p.h lays it
    /// out): uniform in Uniform or else as its records say; KnownHolds: what the block says of
    /// its memory still holds (it was last laid out for this size).
    void AttachBlock(TPixel* Block, int Width, int Height, bool KnownHolds,
                     std::optional<TPixel> Uniform);

    TPixmap FView;
    /// The target lives in FState, made when the surface is made; FTarget points at it.
    static constexpr std::size_t StateBytes = 64;
    alignas(std::max_align_t) unsigned char FState[StateBytes];
    TRasterTarget* FTarget;
};

} // namespace karvo
