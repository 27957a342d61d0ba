// Pixel memory that a canvas draws on.
#pragma once

#include <karvo/platform/Types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace karvo {

// One pixel, 0x00RRGGBB (the byte order of a little-endian BGRX image, as QImage::Format_RGB32
// and PNG writers expect once swizzled). The top byte is always zero.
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

// A non-owning view of pixel rows, only to read: what a host that shows a screen gets, so that
// nothing but the canvas changes a surface's memory.
struct TConstPixmap {
    const TPixel* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0; // in pixels
    const TPixel* Row(int Y) const { return Bits + Y * Stride; }
};

// A non-owning view of pixel rows, to write.
struct TPixmap {
    TPixel* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0; // in pixels
    TPixel* Row(int Y) const { return Bits + Y * Stride; }
    operator TConstPixmap() const { return {Bits, Width, Height, Stride}; }
};

// The pixels a canvas draws on: either a view of someone else's memory (a host's screen image),
// whose memory always holds its pixels, or memory owned by a TBitmap, which is lazy: its rows
// are cut into bands of a few dozen pixels, and a band filled with one colour records the
// colour without writing its memory until something else is drawn on it. The whole surface
// may be uniform too, one colour everywhere, recorded alone. Only the band layer
// (SurfaceBands_p.h) reads or changes the records.
class TSurface {
public:
    TSurface() = default;
    explicit TSurface(TPixmap View);
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;

    int Width() const { return FView.Width; }
    int Height() const { return FView.Height; }
    bool Empty() const { return FView.Width <= 0 || FView.Height <= 0; }

    // The pixels, with every colour still recorded written out first, to read and to change.
    const TPixmap& Pixels();
    // The pixels, only to read (a host showing its screen): the colours recorded stay recorded,
    // and the memory is known to hold them, so that nothing is written twice.
    TConstPixmap PixelsToRead();
    // The pixels with every recorded colour dropped unwritten, for a caller that is about to
    // overwrite every one of them.
    const TPixmap& PixelsToOverwrite();
    // The colour of every pixel when the whole surface is known to be one colour without
    // reading it.
    std::optional<TPixel> Uniform() const { return FUniform; }

    // Takes over a view of someone else's memory; a colour given is written into it at once.
    void Attach(TPixmap View, std::optional<TPixel> Uniform = std::nullopt);

    // The colour of the pixel (X, Y), which must lie on the surface; reads without writing
    // anything out.
    TPixel PixelAt(int X, int Y) const;

private:
    friend class TSurfaceBands;
    friend class TBitmap;

    // Takes over a bitmap's memory block of Width x Height pixels, laid out as
    // TSurfaceBands::TBlockLayout says, with its band records: uniform in Uniform, or else as
    // the records say. KnownHolds: what the block's records say of its memory is still true
    // (the block was last laid out for this size); otherwise nothing is known of it.
    void AttachBlock(TPixel* Block, int Width, int Height, bool KnownHolds,
                     std::optional<TPixel> Uniform);

    TPixmap FView;
    // One record per band; a view's always say written.
    std::uint32_t* FRecords = nullptr;
    // One record per band, laid out as the band records: the colour the memory is known to
    // hold in every pixel of the band, or written when not known. Sound because only the
    // canvas writes into the memory (hosts only read it), attaching another view starts with
    // nothing known, and a bitmap's memory carries its records to its next bitmap of the same
    // size.
    std::uint32_t* FKnown = nullptr;
    // The patterns that records and what is known may name (BandPatterns_p.h), in a large
    // bitmap's block after what is known; none on a view or a small bitmap.
    std::uint32_t* FPatterns = nullptr;
    std::size_t FPatternCapacity = 0;
    // A view's records: the band records, then what is known.
    std::vector<std::uint32_t> FViewRecords;
    // Whether a band's colour may stay recorded without being written: a bitmap's may; a
    // view's memory must hold its pixels at all times.
    bool FLazy = false;
    // Drawn plainly, every pixel written as it is drawn: the tests' reference (PlainDrawing_p.h).
    bool FPlain = false;
    // Set when every pixel has this colour (bitmaps only); the band records are then out of
    // date.
    std::optional<TPixel> FUniform;
};

} // namespace karvo
