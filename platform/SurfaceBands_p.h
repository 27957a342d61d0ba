// Private to the platform: the band records of a bitmap's surface and the clipped fills,
// write-outs and reads that keep them true.
//
// Each row is cut into bands of BandWidth pixels (the last band of a row may be shorter). A
// band's record is either a colour (top byte zero, as in every pixel): every pixel of the band
// has it, whatever the memory holds; or Written: the memory holds the band's pixels. A fill
// that covers a whole band only records its colour; drawing on part of a band writes the band
// out first. A whole-surface colour (TSurface::Uniform) stands above the records until
// something draws on part of the surface. A view of someone else's memory has no records:
// everything is written at once. Both remember for each band a colour its memory is known to
// hold throughout, and a write of that colour onto it is skipped; a band recorded Written is
// never known.
#pragma once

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

    explicit TSurfaceBands(TSurface& S) : FS(S) {}

    // The rectangles below are [L, R) x [T, B), non-empty and on the surface.

    // Fills the rectangle with P.
    void Fill(int L, int T, int R, int B, TPixel P);
    // Combines P into every pixel of the rectangle by exclusive-or.
    void Xor(int L, int T, int R, int B, TPixel P);
    // Writes out every band the rectangle touches, so that its pixels may be read and changed
    // in memory; gives the surface's memory.
    const TPixmap& WriteOut(int L, int T, int R, int B);
    // As WriteOut, for a caller that overwrites every pixel of the rectangle: bands that lie
    // wholly inside it are marked written without being written.
    const TPixmap& Overwrite(int L, int T, int R, int B);

    // Pixels [X, End) of a row that read alike: all of Colour, or all written in memory.
    struct TRun {
        int End;
        bool Written;
        TPixel Colour;
    };
    // The longest run from X on in row Y, ending at Limit at the latest (X < Limit <= Width).
    TRun RunAt(int X, int Y, int Limit) const {
        if (FS.FUniform) return {Limit, false, *FS.FUniform};
        if (!FS.FBands) return {Limit, true, 0};
        const std::size_t Height = std::size_t(FS.FView.Height);
        const std::uint32_t* Rec = &Record(X >> Shift, Y);
        const std::uint32_t First = *Rec;
        int End = ((X >> Shift) + 1) << Shift;
        while (End < Limit && *(Rec += Height) == First)
            End += BandWidth;
        return {End < Limit ? End : Limit, First == Written, First};
    }
    // Row Y of the memory, for the pixels of written runs.
    const TPixel* Memory(int Y) const { return FS.FView.Row(Y); }

    // On a view: fills [L, R) of row Y with P, skipping bands known to hold P already.
    void FillViewRow(int Y, int L, int R, TPixel P);
    // On a view: copies N pixels into row Y from X on; the bands they touch are no longer known.
    void CopyViewRow(int Y, int X, const TPixel* From, int N);
    // On a view: the bands the rectangle touches, or all, are about to change unseen.
    void Forget(int L, int T, int R, int B);
    void ForgetAll();

    // Writes out every band; or marks them all written, unwritten, before a full overwrite.
    void WriteAll();
    // Makes the memory hold every pixel, keeping the colours recorded: a bitmap's memory is
    // then known to hold them.
    void WriteAllToRead();
    void OverwriteAll();
    TPixel PixelAt(int X, int Y) const;

private:
    // Folds a whole-surface colour into the records before part of the surface changes.
    void Spread();
    // The records lie band column by band column, so that a stroke down a band column reads
    // and writes consecutive records.
    std::size_t Index(int K, int Y) const {
        return std::size_t(K) * std::size_t(FS.FView.Height) + std::size_t(Y);
    }
    std::uint32_t& Record(int K, int Y) const { return FS.FBands[Index(K, Y)]; }
    // The colour band K of row Y is known to hold in memory, or Written.
    std::uint32_t& Known(int K, int Y) const { return FS.FKnown[Index(K, Y)]; }
    // The columns of band K of a row.
    int BandLeft(int K) const { return K << Shift; }
    int BandRight(int K) const {
        const int R = (K + 1) << Shift;
        return R < FS.FView.Width ? R : FS.FView.Width;
    }
    // Fills [L, R) x [T, B), all within the band column K.
    void FillInBand(int K, int L, int T, int R, int B, TPixel P);
    // Writes out band K of row Y, for a caller that changes its memory next.
    void WriteBand(int Y, int K);
    // Makes the memory of band K of row Y hold its recorded colour, which stays recorded.
    void MaterializeBand(int Y, int K, TPixel P);

    TSurface& FS;
};

} // namespace karvo
