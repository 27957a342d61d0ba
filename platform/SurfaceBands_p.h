// Private to the platform: the band layer, the one place that reads or changes a surface's band
// records and what is known of its memory. The canvas (lines, shapes, text, copies), TSurface
// and TBitmap change pixels only through the operations below.
//
// Each row is cut into bands of BandWidth pixels (the last band of a row may be shorter). A
// band's record is either a colour (top byte zero, as in every pixel): every pixel of the band
// has it, whatever the memory holds; or Written: the memory holds the band's pixels. On a
// bitmap a fill that covers a whole band only records its colour, and drawing on part of a band
// writes the band out first. A view of someone else's memory has records too, but they always
// say Written, since its memory must hold its pixels at all times: views and bitmaps take the
// same paths, and only where a whole band could stay recorded does a view write it instead. A
// whole-surface colour (TSurface::Uniform, bitmaps only) stands above the records until
// something draws on part of the surface.
//
// On a bitmap a band's record may also name a pattern, a few runs of colours (BandPatterns_p.h):
// a stroke across part of a band that records a colour or a pattern makes a new pattern instead
// of writing the band out. Every reader of records takes a pattern as the pixels it describes.
//
// Each band also remembers a colour or a pattern its memory is known to hold, or Written when
// nothing is known; a write of that colour or pattern onto it is skipped. On a bitmap a band
// recorded Written is never known.
#pragma once

#include "BandPatterns_p.h"
#include <karvo/platform/Surface.h>

#include <cstddef>
#include <cstdint>

namespace karvo {

class TSurfaceBands {
public:
    static constexpr int Shift = 5;
    static constexpr int BandWidth = 1 << Shift;
    static constexpr std::uint32_t Written = 0xFF000000u;

    static std::size_t PerRow(int Width) { return (std::size_t(Width) + BandWidth - 1) >> Shift; }
    // The records a surface of this size needs.
    static std::size_t Count(int Width, int Height) { return PerRow(Width) * std::size_t(Height); }

    // A bitmap's memory block, all of it 32-bit words: the pixels row after row, then one band
    // record per band, then what is known of each band's memory, then the patterns that records
    // name. What is known travels with the block to the next bitmap of the same size, and the
    // patterns with the records.
    struct TBlockLayout {
        TBlockLayout(int Width, int Height)
            : Pixels(std::size_t(Width) * std::size_t(Height)), Bands(Count(Width, Height)) {}
        std::size_t Words() const {
            return Pixels + 2 * Bands + TBandPatterns::Words(Pixels, Bands);
        }
        std::uint32_t* Records(TPixel* Block) const { return Block + Pixels; }
        std::uint32_t* Known(TPixel* Block) const { return Block + Pixels + Bands; }
        std::uint32_t* Patterns(TPixel* Block) const { return Block + Pixels + 2 * Bands; }

        std::size_t Pixels;
        std::size_t Bands;
    };

    explicit TSurfaceBands(TSurface& S) : FS(S) {}

    // Whether S draws plainly (PlainDrawing_p.h).
    static bool Plain(const TSurface& S) { return S.FPlain; }

    // The rectangles below are [L, R) x [T, B), non-empty and on the surface.

    // Fills the rectangle with P.
    void Fill(int L, int T, int R, int B, TPixel P);
    // Combines P into every pixel of the rectangle by exclusive-or.
    void Xor(int L, int T, int R, int B, TPixel P);

    enum class TCombine { Copy, Xor };
    // Combines Cols x Rows pixels of Source from (SL, ST) on into this surface from (L, T) on,
    // both blocks on their surfaces: colours recorded in the source become fills, written
    // pixels are copied. Source may be this surface, with overlapping blocks.
    void Copy(int L, int T, int Cols, int Rows, TSurface& Source, int SL, int ST, TCombine How);
    // Writes the pixels of the rectangle from From on, rows FromStride pixels apart (a kept
    // text cell).
    void Put(int L, int T, int R, int B, const TPixel* From, std::ptrdiff_t FromStride);
    // The rectangle's memory with its pixels written out, to change in place (glyphs blended
    // onto what is there); Bits points at (L, T).
    TPixmap Edit(int L, int T, int R, int B);
    // The rectangle's pixels in memory, to read; Bits points at (L, T).
    TConstPixmap Read(int L, int T, int R, int B);

    // The whole surface, for TSurface::Pixels, PixelsToRead and PixelsToOverwrite.
    const TPixmap& WriteAll();
    TConstPixmap WriteAllToRead();
    const TPixmap& OverwriteAll();

    // The colour of a pixel on the surface.
    TPixel PixelAt(int X, int Y) const;
    // The colours of row Y, Width of them, into Out, as PixelAt reads them: nothing is written
    // out (the tests' way to read a surface without changing what it records).
    void ReadRow(int Y, TPixel* Out) const;

private:
    // The records, current: the only way to them for a change, so that a whole-surface colour
    // is always folded into them before part of the surface changes.
    class TRecords {
    public:
        std::uint32_t* Record(int K, int Y) const { return FRecords + Index(K, Y); }
        // The colour band K of row Y is known to hold in memory, or Written.
        std::uint32_t* Known(int K, int Y) const { return FKnown + Index(K, Y); }

    private:
        friend class TSurfaceBands;
        TRecords(std::uint32_t* Records, std::uint32_t* Known, int Height)
            : FRecords(Records), FKnown(Known), FHeight(std::size_t(Height)) {}
        // The records lie band column by band column, so that a stroke down a band column
        // reads and writes consecutive records.
        std::size_t Index(int K, int Y) const { return std::size_t(K) * FHeight + std::size_t(Y); }

        std::uint32_t* FRecords;
        std::uint32_t* FKnown;
        std::size_t FHeight;
    };
    TRecords Current();
    // Writes the whole-surface colour into every record.
    void FoldUniform();

    // Pixels [X, End) of a row that read alike: all of Colour, or all written in memory.
    struct TRun {
        int End;
        bool Written;
        TPixel Colour;
    };
    // The longest run from X on in row Y, ending at Limit at the latest (X < Limit <= Width).
    TRun RunAt(int X, int Y, int Limit) const;

    // The columns of band K of a row.
    int BandLeft(int K) const { return K << Shift; }
    int BandRight(int K) const {
        const int R = (K + 1) << Shift;
        return R < FS.FView.Width ? R : FS.FView.Width;
    }
    bool OnSurface(int L, int T, int R, int B) const {
        return 0 <= L && L < R && R <= FS.FView.Width && 0 <= T && T < B && B <= FS.FView.Height;
    }
    TBandPatterns Patterns() const { return {FS.FPatterns, FS.FPatternCapacity}; }
    // Fills rows [T, B) of the whole band column K.
    void FillBands(const TRecords& Rs, int K, int T, int B, TPixel P);
    // Fills [L, R) x [T, B), part of the band column K; Lazy on a bitmap, whose bands recorded
    // Written are never known, so that its strokes skip that test; Describe on a bitmap that
    // keeps patterns, where the bands crossed become patterns.
    template <bool Lazy, bool Describe>
    void FillPart(const TRecords& Rs, int K, int L, int T, int R, int B, TPixel P);
    // Writes out band K of row Y, for a caller that changes its memory next.
    void WriteBand(const TRecords& Rs, int Y, int K);
    // Writes out every band the rectangle touches; bands that lie wholly inside it only when
    // Keep, else they are marked written unwritten, for a caller that overwrites them.
    void WriteOut(int L, int T, int R, int B, bool Keep);
    // Makes the memory of every band hold what it records, whole bands written by TWriter
    // (SurfaceBands.cpp).
    template <typename TWriter> void WriteStale();
    // Empties the table of patterns, which no record names, and forgets that any band's memory
    // holds one.
    void ForgetPatterns();
    // Combines a block of this surface's memory into itself, in an order that never reads a
    // pixel already written.
    void CopyWithin(int L, int T, int Cols, int Rows, int SL, int ST, TCombine How);

    TSurface& FS;
};

} // namespace karvo
