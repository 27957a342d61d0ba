// Private to the platform: the banded target, a bitmap's (RasterTarget_p.h), the one place that
// reads or changes its band records and what is known of its memory.
//
// Words of the band layer:
// - band: BandWidth pixels of a row (the last band of a row may be shorter);
// - recorded: a band's record says a colour (or names a pattern, BandPatterns_p.h) that every
//   pixel of the band has, whatever the memory holds; a fill that covers whole bands only
//   records its colour;
// - written: a band's record says the memory holds the band's pixels; drawing on part of a
//   recorded band writes it out first (or, where patterns are kept, makes a pattern);
// - known: what a band's memory is known to hold, a colour, a pattern, or nothing; a write of
//   what is known is skipped, and a band recorded written is never known;
// - stale: a recorded band whose memory does not hold what it records, written when the
//   surface is read;
// - uniform: one colour for the whole surface, standing above the records until something
//   draws on part of it.
#pragma once

#include "../raster/RasterTarget_p.h"
#include "BandPatterns_p.h"
#include "BandRecord_p.h"

#include <cstddef>
#include <cstdint>

namespace karvo {

class TBandedTarget final : public TRasterTarget {
public:
    static constexpr int Shift = 5;
    static constexpr int BandWidth = 1 << Shift;
    static constexpr TBandRecord Written = TBandRecord::Written();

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
        // The records and what is known lie in the block as band records, nothing else.
        TBandRecord* Records(TPixel* Block) const { return AsRecords(Block + Pixels); }
        TBandRecord* Known(TPixel* Block) const { return AsRecords(Block + Pixels + Bands); }
        std::uint32_t* Patterns(TPixel* Block) const { return Block + Pixels + 2 * Bands; }

        std::size_t Pixels;
        std::size_t Bands;

    private:
        // Those words of a block hold band records and nothing else.
        static TBandRecord* AsRecords(std::uint32_t* Words) {
            return reinterpret_cast<TBandRecord*>(Words);
        }
    };

    using TRasterTarget::TRasterTarget;

    // Takes over the bitmap's block that the view now points at, as TSurface::AttachBlock.
    void AttachBlock(bool KnownHolds, std::optional<TPixel> Uniform);
    // Lays out a block so that a banded bitmap may take it over later: every band written,
    // nothing known, no pattern; for a bitmap drawn plainly, whose memory goes back to the
    // same recycler.
    static void LayWritten(TPixel* Block, int Width, int Height);

    TAbilities Abilities() const override { return {true, true}; }
    TBandedTarget* Banded() override { return this; }
    std::optional<TPixel> Uniform() const override { return FUniform; }

    void Fill(int L, int T, int R, int B, TPixel P) override;
    void Xor(int L, int T, int R, int B, TPixel P) override;
    // Colours recorded in a banded source become fills, written pixels are copied.
    void Copy(int L, int T, int Cols, int Rows, TRasterTarget& Source, int SL, int ST,
              TCombine How) override;
    void Put(int L, int T, int R, int B, const TPixel* From, std::ptrdiff_t FromStride) override;
    TPixmap Edit(int L, int T, int R, int B) override;
    TConstPixmap Read(int L, int T, int R, int B) override;

    const TPixmap& WriteAll() override;
    TConstPixmap WriteAllToRead() override;
    const TPixmap& OverwriteAll() override;

    TPixel PixelAt(int X, int Y) const override;
    void ReadRow(int Y, TPixel* Out) const override;

private:
    // The records, current: the only way to them for a change, so that a whole-surface colour
    // is always folded into them before part of the surface changes.
    class TRecords {
    public:
        TBandRecord* Record(int K, int Y) const { return FRecords + Index(K, Y); }
        // What band K of row Y is known to hold in memory, or Written.
        TBandRecord* Known(int K, int Y) const { return FKnown + Index(K, Y); }

    private:
        friend class TBandedTarget;
        TRecords(TBandRecord* Records, TBandRecord* Known, int Height)
            : FRecords(Records), FKnown(Known), FHeight(std::size_t(Height)) {}
        // The records lie band column by band column, so that a stroke down a band column
        // reads and writes consecutive records.
        std::size_t Index(int K, int Y) const { return std::size_t(K) * FHeight + std::size_t(Y); }

        TBandRecord* FRecords;
        TBandRecord* FKnown;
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
        return R < FView.Width ? R : FView.Width;
    }
    TBandPatterns Patterns() const { return {FPatterns, FPatternCapacity}; }
    // Fills [L, R) x [T, B), part of the band column K; Describe on a bitmap that keeps
    // patterns, where the bands crossed become patterns.
    template <bool Describe>
    void FillPart(const TRecords& Rs, int K, int L, int T, int R, int B, TPixel P);
    // Writes out band K of row Y, for a caller that changes its memory next.
    void WriteBand(const TRecords& Rs, int Y, int K);
    // Writes out every band the rectangle touches; bands that lie wholly inside it only when
    // Keep, else they are marked written unwritten, for a caller that overwrites them.
    void WriteOut(int L, int T, int R, int B, bool Keep);
    // Makes the memory of every band hold what it records, whole bands written by TWriter
    // (BandWriters_p.h).
    template <typename TWriter> void WriteStale();
    // Empties the table of patterns, which no record names, and forgets that any band's memory
    // holds one.
    void ForgetPatterns();
    // Combines a block of this surface's memory into itself, in an order that never reads a
    // pixel already written.
    void CopyWithin(int L, int T, int Cols, int Rows, int SL, int ST, TCombine How);

    // One record per band, band column by band column.
    TBandRecord* FRecords = nullptr;
    // One per band, laid out as the records: the colour or pattern the memory is known to hold
    // in every pixel of the band, or Written when not known. Sound because only the target
    // writes into the memory (hosts only read it), and a block carries its records and what
    // is known to the next bitmap of the same size.
    TBandRecord* FKnown = nullptr;
    // The patterns that records and what is known may name, after what is known in a large
    // bitmap's block; none on a small one.
    std::uint32_t* FPatterns = nullptr;
    std::size_t FPatternCapacity = 0;
    // Set when every pixel has this colour; the records are then out of date.
    std::optional<TPixel> FUniform;
};

} // namespace karvo
