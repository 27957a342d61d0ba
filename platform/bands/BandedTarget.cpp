// The banded target's fills, write-outs and reads (BandedTarget_p.h); its copies are in
// BandedCopy.cpp.
#include "BandedTarget_p.h"

#include "../raster/Raster_p.h"
#include "BandWriters_p.h"
#include <karvo/platform/Assert.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace karvo {

namespace {

using namespace BandWriters;

// Sets N records to V.
void SetRecords(TBandRecord* Rec, std::size_t N, TBandRecord V) {
    static_assert(sizeof(wchar_t) == sizeof(TBandRecord));
    std::wmemset(reinterpret_cast<wchar_t*>(Rec), static_cast<wchar_t>(V.Word()), N);
}

// Four records at a time, for passes over many.
typedef std::uint32_t TQuad __attribute__((vector_size(16)));

TQuad Load(const TBandRecord* P) {
    TQuad Q;
    std::memcpy(&Q, P, sizeof Q);
    return Q;
}

// Whether any lane of a comparison's result is set.
typedef std::int32_t TQuadMask __attribute__((vector_size(16)));
bool Any(TQuadMask Q) {
    std::uint64_t Half[2];
    std::memcpy(Half, &Q, sizeof Half);
    return (Half[0] | Half[1]) != 0;
}

// Four times one record's word.
TQuad Quad(TBandRecord R) {
    return TQuad{R.Word(), R.Word(), R.Word(), R.Word()};
}

// How many of the N records from Rec on are V.
std::size_t RunOf(const TBandRecord* Rec, std::size_t N, TBandRecord V) {
    const TQuad Vs = Quad(V);
    std::size_t I = 0;
    while (I + 4 <= N && !Any(Load(Rec + I) != Vs))
        I += 4;
    while (I < N && Rec[I] == V)
        ++I;
    return I;
}

// Writes what a band's record says, a colour or a pattern, into the band [BL, BR) of Row.
inline void WriteRecorded(TPixel* Row, int BL, int BR, TBandRecord Rec,
                          const TBandPatterns& Table) {
    if (Rec.IsPattern())
        std::copy_n(Table.Pixels(Rec), BR - BL, Row + BL);
    else
        WriteBandColour(Row, BL, BR, Rec.AsColour());
}

} // namespace

void TBandedTarget::AttachBlock(bool KnownHolds, std::optional<TPixel> Uniform) {
    FUniform = Uniform;
    if (!FView.Bits) {
        FRecords = FKnown = nullptr;
        FPatterns = nullptr;
        FPatternCapacity = 0;
        return;
    }
    const TBlockLayout Layout(FView.Width, FView.Height);
    FRecords = Layout.Records(FView.Bits);
    FKnown = Layout.Known(FView.Bits);
    FPatternCapacity = TBandPatterns::Capacity(Layout.Pixels, Layout.Bands);
    FPatterns = FPatternCapacity == 0 ? nullptr : Layout.Patterns(FView.Bits);
    if (!KnownHolds) {
        std::fill_n(FKnown, Layout.Bands, Written);
        Patterns().Clear();
    }
}

void TBandedTarget::LayWritten(TPixel* Block, int Width, int Height) {
    const TBlockLayout Layout(Width, Height);
    std::fill_n(Layout.Records(Block), Layout.Bands, Written);
    std::fill_n(Layout.Known(Block), Layout.Bands, Written);
    const std::size_t Capacity = TBandPatterns::Capacity(Layout.Pixels, Layout.Bands);
    TBandPatterns(Capacity == 0 ? nullptr : Layout.Patterns(Block), Capacity).Clear();
}

TBandedTarget::TRecords TBandedTarget::Current() {
    if (FUniform) FoldUniform();
    return TRecords(FRecords, FKnown, FView.Height);
}

void TBandedTarget::FoldUniform() {
    SetRecords(FRecords, Count(Width(), Height()), TBandRecord::Colour(*FUniform));
    FUniform.reset();
    // No record names a pattern now: time to empty a crowded table.
    if (Patterns().Crowded()) ForgetPatterns();
}

void TBandedTarget::ForgetPatterns() {
    std::replace_if(
        FKnown, FKnown + Count(Width(), Height()), [](TBandRecord K) { return K.IsPattern(); },
        Written);
    Patterns().Clear();
}

TBandedTarget::TRun TBandedTarget::RunAt(int X, int Y, int Limit) const {
    if (FUniform) return {Limit, false, *FUniform};
    const std::size_t Height = std::size_t(FView.Height);
    const TBandRecord* Rec = FRecords + std::size_t(X >> Shift) * Height + std::size_t(Y);
    const TBandRecord First = *Rec;
    if (First.IsPattern()) {
        const int BL = BandLeft(X >> Shift);
        const TBandPatterns::TRun Run =
            Patterns().RunAt(First, X - BL, std::min(BandRight(X >> Shift), Limit) - BL);
        return {BL + Run.End, false, Run.Colour};
    }
    int End = ((X >> Shift) + 1) << Shift;
    while (End < Limit && *(Rec += Height) == First)
        End += BandWidth;
    return {End < Limit ? End : Limit, First.IsWritten(), First.AsColour()};
}

void TBandedTarget::WriteBand(const TRecords& Rs, int Y, int K) {
    TBandRecord& Rec = *Rs.Record(K, Y);
    TBandRecord& Holds = *Rs.Known(K, Y);
    if (Rec != Written && Holds != Rec)
        WriteRecorded(FView.Row(Y), BandLeft(K), BandRight(K), Rec, Patterns());
    Rec = Holds = Written;
}

void TBandedTarget::Fill(int L, int T, int R, int B, TPixel P) {
    KARVO_ASSERT(OnSurface(L, T, R, B));
    const TPixmap& V = FView;
    if (L == 0 && T == 0 && R == V.Width && B == V.Height) {
        FUniform = P;
        return;
    }
    if (FUniform == P) return; // already that colour everywhere
    const TRecords Rs = Current();
    // The first and last bands may be partly covered; the bands between are wholly covered,
    // and only record the colour.
    const int K0 = L >> Shift, K1 = (R - 1) >> Shift;
    int First = K0, Last = K1;
    const auto Part = [&](int K, int PL, int PR) {
        if (FPatterns)
            FillPart<true>(Rs, K, PL, T, PR, B, P);
        else
            FillPart<false>(Rs, K, PL, T, PR, B, P);
    };
    if (L != BandLeft(K0)) {
        Part(K0, L, std::min(R, BandRight(K0)));
        ++First;
    }
    if (Last >= First && R != BandRight(K1)) {
        Part(K1, BandLeft(K1), R);
        --Last;
    }
    for (int K = First; K <= Last; ++K)
        SetRecords(Rs.Record(K, T), std::size_t(B - T), TBandRecord::Colour(P));
}

template <bool Describe>
void TBandedTarget::FillPart(const TRecords& Rs, int K, int L, int T, int R, int B, TPixel P) {
    // Locals, so that the pixel stores cannot be taken to change them.
    const std::ptrdiff_t Stride = FView.Stride;
    const int BL = BandLeft(K), BR = BandRight(K);
    TPixel* Row = FView.Row(T);
    TBandRecord* Rec = Rs.Record(K, T);
    TBandRecord* Holds = Rs.Known(K, T);
    const std::size_t N = std::size_t(R - L);
    const TBandRecord Painted = TBandRecord::Colour(P);
    const TBandPatterns Table = Patterns();
    // The pattern that the last band's record became: a stroke down a column meets the same
    // record row after row.
    TBandRecord From = Written, To = Written;
    const auto Rows = [&](auto Put) {
        for (int Y = T; Y < B; ++Y, Row += Stride, ++Rec, ++Holds) {
            const TBandRecord Was = *Rec;
            if (Was != Written) {
                if (Was == Painted) continue;
                if constexpr (Describe) {
                    if (Was != From) {
                        From = Was;
                        To = Table.Compose(Was, BR - BL, L - BL, R - BL, P);
                    }
                    if (To != Written) {
                        // A stroke down a band column meets the same record row after row.
                        const std::size_t Run = RunOf(Rec, std::size_t(B - Y), Was);
                        std::fill_n(Rec, Run, To);
                        const int Skipped = int(Run) - 1;
                        Y += Skipped;
                        Row += std::ptrdiff_t(Skipped) * Stride;
                        Rec += Skipped;
                        Holds += Skipped;
                        continue;
                    }
                }
                // The rest of the band keeps what it records.
                if (*Holds == Was) {
                } else if constexpr (Describe) {
                    WriteRecorded(Row, BL, BR, Was, Table);
                } else {
                    WriteBandColour(Row, BL, BR, Was.AsColour());
                }
                *Rec = *Holds = Written;
            }
            // A band recorded Written is never known: nothing to forget.
            Put(Row + L);
        }
    };
    // Pen strokes down a bar are a pixel or three wide: a loop for each, with no loop inside.
    switch (N) {
    case 1:
        Rows([P](TPixel* D) { D[0] = P; });
        break;
    case 2:
        Rows([P](TPixel* D) { D[0] = D[1] = P; });
        break;
    case 3:
        Rows([P](TPixel* D) { D[0] = D[1] = D[2] = P; });
        break;
    default:
        Rows([P, N](TPixel* D) { Raster::FillShort(D, N, P); });
    }
}

void TBandedTarget::Xor(int L, int T, int R, int B, TPixel P) {
    KARVO_ASSERT(OnSurface(L, T, R, B));
    if (P == 0) return; // exclusive-or with black changes nothing
    const TPixmap& V = FView;
    if (FUniform && L == 0 && T == 0 && R == V.Width && B == V.Height) {
        FUniform = *FUniform ^ P;
        return;
    }
    const TRecords Rs = Current();
    const int K0 = L >> Shift, K1 = (R - 1) >> Shift;
    for (int Y = T; Y < B; ++Y) {
        TPixel* Row = V.Row(Y);
        for (int K = K0; K <= K1; ++K) {
            const int BL = BandLeft(K), BR = BandRight(K);
            TBandRecord& Rec = *Rs.Record(K, Y);
            if (Rec.Kind() == TBandRecord::TKind::Colour && L <= BL && BR <= R) {
                Rec = TBandRecord::Colour(Rec.AsColour() ^ P);
                continue;
            }
            WriteBand(Rs, Y, K);
            for (int X = std::max(L, BL), To = std::min(R, BR); X < To; ++X)
                Row[X] ^= P;
        }
    }
}

void TBandedTarget::WriteOut(int L, int T, int R, int B, bool Keep) {
    const TRecords Rs = Current();
    const int K0 = L >> Shift, K1 = (R - 1) >> Shift;
    for (int Y = T; Y < B; ++Y) {
        for (int K = K0; K <= K1; ++K) {
            if (!Keep && L <= BandLeft(K) && BandRight(K) <= R)
                *Rs.Record(K, Y) = *Rs.Known(K, Y) = Written;
            else
                WriteBand(Rs, Y, K);
        }
    }
}

void TBandedTarget::Put(int L, int T, int R, int B, const TPixel* From, std::ptrdiff_t FromStride) {
    KARVO_ASSERT(OnSurface(L, T, R, B));
    WriteOut(L, T, R, B, false);
    const std::size_t Bytes = sizeof(TPixel) * std::size_t(R - L);
    for (int Y = T; Y < B; ++Y, From += FromStride)
        std::memmove(FView.Row(Y) + L, From, Bytes);
}

TPixmap TBandedTarget::Edit(int L, int T, int R, int B) {
    KARVO_ASSERT(OnSurface(L, T, R, B));
    WriteOut(L, T, R, B, true);
    return Block(L, T, R, B);
}

TConstPixmap TBandedTarget::Read(int L, int T, int R, int B) {
    KARVO_ASSERT(OnSurface(L, T, R, B));
    WriteOut(L, T, R, B, true);
    return Block(L, T, R, B);
}

const TPixmap& TBandedTarget::WriteAll() {
    if (Empty()) return FView;
    WriteAllToRead();
    // The memory is handed out to be changed: nothing stays recorded or known.
    FUniform.reset();
    const std::size_t N = Count(Width(), Height());
    SetRecords(FRecords, N, Written);
    SetRecords(FKnown, N, Written);
    return FView;
}

TConstPixmap TBandedTarget::WriteAllToRead() {
    if (Empty()) return FView;
    const TStreaming Streaming = StreamingOf(FView);
    switch (Streaming) {
#if defined(__SSE2__)
    case TStreaming::Wide:
        WriteStale<TWideStreams>();
        break;
    case TStreaming::Narrow:
        WriteStale<TNarrowStreams>();
        break;
#endif
    default:
        WriteStale<TCachedBands>();
    }
#if defined(__SSE2__)
    if (Streaming != TStreaming::None) _mm_sfence(); // seen before the pixels are read
#endif
    return FView;
}

template <typename TWriter> void TBandedTarget::WriteStale() {
    const std::size_t Height = std::size_t(FView.Height);
    const int Columns = int(PerRow(FView.Width));
    // A whole-surface colour stands above the records, which are then not read.
    const bool Uniform = FUniform.has_value();
    const TPixel Colour = Uniform ? *FUniform : 0;
    const TBandRecord* Rec = FRecords;
    const TBandRecord* Holds = FKnown;
    // Four records at a time: a repaint of an unchanged picture finds its memory holding
    // every colour recorded, and writes nothing.
    const TQuad Unwritten = Quad(Written);
    const TQuad Colours = Quad(TBandRecord::Colour(Colour));
    // Which of the four bands from record I on have memory that does not hold their colour.
    const auto Stale = [&](std::size_t I) {
        if (Uniform) return Load(Holds + I) != Colours;
        const TQuad R = Load(Rec + I);
        return (R != Unwritten) & (Load(Holds + I) != R);
    };
    // Makes the memory of rows Y to Y + Rows - 1 of band column K, from record I on, hold
    // what they record, which stays recorded; whole bands of a large surface are written
    // around the caches.
    const TBandPatterns Table = Patterns();
    const bool Patterned = Table.Kept();
    TBandRecord* Known = FKnown;
    const auto Materialize = [&](std::size_t I, int K, int Y, int Rows) {
        const int BL = BandLeft(K), BR = BandRight(K);
        const bool Whole = BR - BL == BandWidth;
        TPixel* Row = FView.Row(Y);
        for (std::size_t J = I; J < I + std::size_t(Rows); ++J, Row += FView.Stride) {
            const TBandRecord R = Uniform ? TBandRecord::Colour(Colour) : Rec[J];
            if (R == Written || Known[J] == R) continue;
            const bool Pattern = Patterned && R.IsPattern();
            if (Whole && Pattern)
                TWriter::Pixels(Row + BL, Table.Pixels(R));
            else if (Whole)
                TWriter::Colour(Row + BL, R.AsColour());
            else if (Pattern)
                std::copy_n(Table.Pixels(R), BR - BL, Row + BL);
            else
                WriteBandColour(Row, BL, BR, R.AsColour());
            Known[J] = R;
        }
    };
    // The records lie band column by band column, memory row by row. Sixteen rows at a time
    // (a cache line of records) across all band columns, the next line of each column fetched
    // ahead: a changed picture's bands are written as sixteen streams from left to right, not
    // one band per row down a column, and no band's place comes from a division.
    constexpr int Group = 16;
    int Y = 0;
    for (; Y + Group <= int(Height); Y += Group) {
        for (int K = 0; K < Columns; ++K) {
            const std::size_t I = std::size_t(K) * Height + std::size_t(Y);
            __builtin_prefetch(Rec + I + Group);
            __builtin_prefetch(Holds + I + Group);
            if (!Any(Stale(I) | Stale(I + 4) | Stale(I + 8) | Stale(I + 12))) continue;
            for (int J = 0; J < Group; J += 4)
                if (Any(Stale(I + std::size_t(J)))) Materialize(I + std::size_t(J), K, Y + J, 4);
        }
    }
    for (int K = 0; K < Columns && Y < int(Height); ++K) {
        const std::size_t First = std::size_t(K) * Height;
        int J = Y;
        for (; J + 4 <= int(Height); J += 4)
            if (Any(Stale(First + std::size_t(J)))) Materialize(First + std::size_t(J), K, J, 4);
        Materialize(First + std::size_t(J), K, J, int(Height) - J);
    }
}

const TPixmap& TBandedTarget::OverwriteAll() {
    FUniform.reset();
    if (Empty()) return FView;
    const std::size_t N = Count(Width(), Height());
    SetRecords(FRecords, N, Written);
    SetRecords(FKnown, N, Written);
    return FView;
}

TPixel TBandedTarget::PixelAt(int X, int Y) const {
    KARVO_ASSERT(OnSurface(X, Y, X + 1, Y + 1));
    if (FUniform) return *FUniform;
    const TBandRecord Rec =
        FRecords[std::size_t(X >> Shift) * std::size_t(FView.Height) + std::size_t(Y)];
    if (Rec.IsPattern()) return Patterns().Pixels(Rec)[X - BandLeft(X >> Shift)];
    if (Rec != Written) return Rec.AsColour();
    return FView.Row(Y)[X];
}

void TBandedTarget::ReadRow(int Y, TPixel* Out) const {
    KARVO_ASSERT(OnSurface(0, Y, FView.Width, Y + 1));
    const TPixel* Row = FView.Row(Y);
    for (int X = 0; X < FView.Width;) {
        const TRun Run = RunAt(X, Y, FView.Width);
        if (Run.Written)
            std::copy(Row + X, Row + Run.End, Out + X);
        else
            std::fill(Out + X, Out + Run.End, Run.Colour);
        X = Run.End;
    }
}

} // namespace karvo
