// Private to the platform: what a canvas draws onto. Every surface has one target, chosen when
// the surface is made and never changed:
// - the plain target (PlainTarget_p.h) writes every pixel as it is drawn and takes no shortcut:
//   views of someone else's memory, and the reference that every shortcut must match;
// - the banded target (BandedTarget_p.h), a bitmap's, records colours of whole bands, knows
//   what its memory holds and writes only what changed.
// The canvas (lines, shapes, text, copies), TSurface and TBitmap change pixels only through
// the operations below, and ask a target what it can do rather than which one it is.
#pragma once

#include <karvo/platform/Surface.h>

#include <cstddef>
#include <cstring>
#include <optional>

namespace karvo {

class TBandedTarget;
class TRecordingTarget;

// How a copy puts source pixels onto the destination.
enum class TCombine { Copy, Xor };

class TRasterTarget {
public:
    // What a target lets the canvas do beyond drawing every pixel as drawn. The plain target
    // allows none of it, so that drawing on it is the reference.
    struct TAbilities {
        // Shortcuts that must give the pixels of the long way: an axis-parallel line or
        // rectangle filled at once, text cells kept and copied.
        bool Shortcuts = false;
        // DrawDisposing may exchange two bitmaps' memory instead of copying it.
        bool ExchangesMemory = false;
    };

    explicit TRasterTarget(const TPixmap& View) : FView(View) {}
    virtual ~TRasterTarget() = default;
    TRasterTarget(const TRasterTarget&) = delete;
    TRasterTarget& operator=(const TRasterTarget&) = delete;

    virtual TAbilities Abilities() const = 0;
    // The banded target, when this is one: copies between two of them read records directly.
    virtual TBandedTarget* Banded() { return nullptr; }
    // The recording target, when this is one.
    virtual TRecordingTarget* Recorder() { return nullptr; }
    // Whether the target keeps steps, not pixels (TRecordingTarget): text comes to it as glyph
    // runs, and what only a screen shows is left out. A plain load, so that the raster paths
    // pay one predictable branch for it.
    bool IsRecorder() const { return FIsRecorder; }
    // The colour of every pixel when the whole surface is known to be one colour without
    // reading it.
    virtual std::optional<TPixel> Uniform() const { return std::nullopt; }

    // The rectangles below are [L, R) x [T, B), non-empty and on the surface.

    // Fills the rectangle with P.
    virtual void Fill(int L, int T, int R, int B, TPixel P) = 0;
    // Fills the pixels of the rectangle that Cell paints (HatchInks) with P, the rest kept.
    virtual void Hatch(int L, int T, int R, int B, THatchCell Cell, TPixel P) {
        const TPixmap Block = Edit(L, T, R, B);
        for (int Y = T; Y < B; ++Y) {
            TPixel* Row = Block.Row(Y - T) - L;
            for (int X = L; X < R; ++X)
                if (HatchInks(Cell, X, Y)) Row[X] = P;
        }
    }
    // Combines P into every pixel of the rectangle by exclusive-or.
    virtual void Xor(int L, int T, int R, int B, TPixel P) = 0;
    // Combines Cols x Rows pixels of Source from (SL, ST) on into this surface from (L, T) on,
    // both blocks on their surfaces. Source may be this target, with overlapping blocks.
    virtual void Copy(int L, int T, int Cols, int Rows, TRasterTarget& Source, int SL, int ST,
                      TCombine How) = 0;
    // Writes the pixels of the rectangle from From on, rows FromStride pixels apart (a kept
    // text cell).
    virtual void Put(int L, int T, int R, int B, const TPixel* From, std::ptrdiff_t FromStride) = 0;
    // The rectangle's memory holding its pixels, to change in place (glyphs blended onto what
    // is there); Bits points at (L, T).
    virtual TPixmap Edit(int L, int T, int R, int B) = 0;
    // The rectangle's pixels in memory, to read; Bits points at (L, T).
    virtual TConstPixmap Read(int L, int T, int R, int B) = 0;

    // The whole surface, for TSurface::Pixels, PixelsToRead and PixelsToOverwrite.
    virtual const TPixmap& WriteAll() = 0;
    virtual TConstPixmap WriteAllToRead() = 0;
    virtual const TPixmap& OverwriteAll() = 0;

    // The colour of a pixel on the surface, read without writing anything out.
    virtual TPixel PixelAt(int X, int Y) const = 0;
    // The colours of row Y, as PixelAt reads them, into Out (the tests' way to read a surface
    // without changing what it records).
    virtual void ReadRow(int Y, TPixel* Out) const = 0;

    int Width() const { return FView.Width; }
    int Height() const { return FView.Height; }
    bool Empty() const { return FView.Width <= 0 || FView.Height <= 0; }

protected:
    bool OnSurface(int L, int T, int R, int B) const {
        return 0 <= L && L < R && R <= FView.Width && 0 <= T && T < B && B <= FView.Height;
    }
    // The W x H block of memory at (L, T).
    TPixmap Block(int L, int T, int R, int B) const {
        return {FView.Row(T) + L, R - L, B - T, FView.Stride};
    }
    // The surface's memory, owned by the surface; a target only draws into it.
    const TPixmap& FView;
    bool FIsRecorder = false;
};

// Combines the Cols x Rows block From into To, which may overlap it in one memory: rows in an
// order that never reads a row already written, and an exclusive-or from the far end of a row
// that it would overtake.
inline void CombineBlock(const TPixmap& To, const TConstPixmap& From, int Cols, int Rows,
                         TCombine How) {
    const bool Upward = To.Bits > From.Bits;
    for (int I = 0; I < Rows; ++I) {
        const int R = Upward ? Rows - 1 - I : I;
        TPixel* T = To.Row(R);
        const TPixel* F = From.Row(R);
        if (How == TCombine::Copy) {
            std::memmove(T, F, sizeof(TPixel) * std::size_t(Cols));
        } else if (T > F && T < F + Cols) {
            for (int X = Cols - 1; X >= 0; --X)
                T[X] ^= F[X];
        } else {
            for (int X = 0; X < Cols; ++X)
                T[X] ^= F[X];
        }
    }
}

// The canvas's way to a surface's target.
inline TRasterTarget& TargetOf(TSurface& S) {
    return S.Target();
}

} // namespace karvo
