// Pixel memory that a canvas draws on.
#pragma once

#include "Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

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

// A non-owning view of pixel rows.
struct TPixmap {
    TPixel* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0; // in pixels
    TPixel* Row(int Y) const { return Bits + Y * Stride; }
};

// The pixels a canvas draws on: either a view of someone else's memory (a host's screen image)
// or memory owned by a TBitmap. A surface may be uniform, one colour everywhere, without its
// memory holding that colour yet: whole-surface fills cost nothing until something is drawn
// over them.
class TSurface {
public:
    TSurface() = default;
    explicit TSurface(TPixmap View);
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;

    int Width() const { return FView.Width; }
    int Height() const { return FView.Height; }

    // The pixels, with any pending uniform colour written out first.
    const TPixmap& Pixels();
    // The pixels with any pending uniform colour dropped unwritten, for a caller that is about
    // to overwrite every one of them.
    const TPixmap& PixelsToOverwrite() {
        FUniform.reset();
        return FView;
    }
    // The colour of every pixel when the surface is uniform.
    std::optional<TPixel> Uniform() const { return FUniform; }
    // Declares every pixel to be P; the memory is written when something draws on it.
    void SetUniform(TPixel P) { FUniform = P; }

    // Takes over another view of the same size, as when a bitmap's memory is replaced.
    void Attach(TPixmap View, std::optional<TPixel> Uniform);

    // The colour of the pixel (X, Y), which must lie on the surface; reads without writing a
    // pending uniform colour out.
    TPixel PixelAt(int X, int Y) const {
        return FUniform ? *FUniform : FView.Bits[X + Y * FView.Stride];
    }
    bool Empty() const { return FView.Width <= 0 || FView.Height <= 0; }

private:
    TPixmap FView;
    std::optional<TPixel> FUniform;
};
