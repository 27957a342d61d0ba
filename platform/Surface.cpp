#include "Raster_p.h"
#include "SurfaceBands_p.h"
#include <karvo/platform/Surface.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace karvo {

TSurface::TSurface(TPixmap View) {
    Attach(View);
}

const TPixmap& TSurface::Pixels() {
    TSurfaceBands(*this).WriteAll();
    return FView;
}

const TPixmap& TSurface::PixelsToRead() {
    TSurfaceBands(*this).WriteAllToRead();
    return FView;
}

const TPixmap& TSurface::PixelsToOverwrite() {
    TSurfaceBands(*this).OverwriteAll();
    return FView;
}

void TSurface::Attach(TPixmap View, std::optional<TPixel> Uniform) {
    FView = View;
    FBands = nullptr;
    FUniform.reset();
    // Nothing is known of the memory of a view just attached.
    if (Empty())
        FKnownStorage.clear();
    else
        FKnownStorage.assign(TSurfaceBands::Count(Width(), Height()), TSurfaceBands::Written);
    FKnown = FKnownStorage.data();
    if (Uniform && !Empty()) TSurfaceBands(*this).Fill(0, 0, Width(), Height(), *Uniform);
}

void TSurface::AttachBanded(TPixmap View, std::uint32_t* Bands, std::uint32_t* Known,
                            std::optional<TPixel> Uniform) {
    FView = View;
    FBands = Bands;
    FKnown = Known;
    FUniform = Uniform;
    FKnownStorage.clear();
}

TPixel TSurface::PixelAt(int X, int Y) const {
    return TSurfaceBands(const_cast<TSurface&>(*this)).PixelAt(X, Y);
}

namespace {

// Sets the records to V.
void SetRecords(std::uint32_t* Rec, std::size_t N, std::uint32_t V) {
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(Rec), static_cast<wchar_t>(V), N);
}

// Writes the colour of the band [BL, BR) into its memory.
inline void WriteBandColour(TPixel* Row, int BL, int BR, TPixel P) {
    if (BR - BL == TSurfaceBands::BandWidth)
        Raster::FillFixed<TSurfaceBands::BandWidth>(Row + BL, P);
    else
        Raster::FillShort(Row + BL, std::size_t(BR - BL), P);
}

// Fills [L, R) of a row within the band [BL, BR) whose record is Rec and whose memory is known
// to hold Known.
inline void FillPart(TPixel* Row, std::uint32_t& Rec, std::uint32_t& Known, int BL, int BR, int L,
                     int R, TPixel P) {
    const std::uint32_t Was = Rec;
    if (L == BL && R == BR) {
        Rec = P;
    } else if (Was == TSurfaceBands::Written) {
        Raster::FillShort(Row + L, std::size_t(R - L), P);
    } else if (Was != P) { // the rest of the band keeps its colour
        if (Known != Was) WriteBandColour(Row, BL, BR, Was);
        Raster::FillShort(Row + L, std::size_t(R - L), P);
        Rec = Known = TSurfaceBands::Written;
    }
}

} // namespace

void TSurfaceBands::Spread() {
    if (!FS.FUniform) return;
    if (FS.FBands) SetRecords(FS.FBands, Count(FS.Width(), FS.Height()), *FS.FUniform);
    FS.FUniform.reset();
}

void TSurfaceBands::WriteBand(int Y, int K) {
    std::uint32_t& Rec = Record(K, Y);
    if (Rec == Written) return;
    std::uint32_t& Holds = Known(K, Y);
    if (Holds != Rec) WriteBandColour(FS.FView.Row(Y), BandLeft(K), BandRight(K), Rec);
    Rec = Holds = Written;
}

void TSurfaceBands::MaterializeBand(int Y, int K, TPixel P) {
    std::uint32_t& Holds = Known(K, Y);
    if (Holds == P) return;
    WriteBandColour(FS.FView.Row(Y), BandLeft(K), BandRight(K), P);
    Holds = P;
}

void TSurfaceBands::Fill(int L, int T, int R, int B, TPixel P) {
    const TPixmap& V = FS.FView;
    const bool Whole = L == 0 && T == 0 && R == V.Width && B == V.Height;
    if (Whole && FS.FBands) {
        FS.FUniform = P;
        return;
    }
    if (FS.FUniform == P) return; // already that colour everywhere
    Spread();
    if (!FS.FBands) {
        for (int Y = T; Y < B; ++Y)
            FillViewRow(Y, L, R, P);
        return;
    }
    // Within one band column a narrow fill, as a pen stroke down a bar is, has a loop of its
    // own. Wider fills go row by row: the first and last bands may be partly covered, those
    // between are wholly covered and only take the colour.
    const int K0 = L >> Shift, K1 = (R - 1) >> Shift;
    if (K0 == K1) {
        FillInBand(K0, L, T, R, B, P);
        return;
    }
    const std::ptrdiff_t Stride = V.Stride;
    const int BL0 = BandLeft(K0), BR0 = BandRight(K0), BL1 = BandLeft(K1), BR1 = BandRight(K1);
    TPixel* Row = V.Row(T);
    std::uint32_t* First = &Record(K0, T);
    std::uint32_t* Last = &Record(K1, T);
    std::uint32_t* KnownFirst = &Known(K0, T);
    std::uint32_t* KnownLast = &Known(K1, T);
    for (int Y = T; Y < B; ++Y, Row += Stride, ++First, ++Last, ++KnownFirst, ++KnownLast) {
        FillPart(Row, *First, *KnownFirst, BL0, BR0, L, BR0, P);
        FillPart(Row, *Last, *KnownLast, BL1, BR1, BL1, R, P);
    }
    for (int K = K0 + 1; K < K1; ++K)
        SetRecords(&Record(K, T), std::size_t(B - T), P);
}

void TSurfaceBands::FillInBand(int K, int L, int T, int R, int B, TPixel P) {
    // Locals, so that the pixel stores cannot be taken to change them.
    const std::ptrdiff_t Stride = FS.FView.Stride;
    const int BL = BandLeft(K), BR = BandRight(K);
    std::uint32_t* Rec = &Record(K, T);
    if (L == BL && R == BR) {
        SetRecords(Rec, std::size_t(B - T), P);
        return;
    }
    TPixel* Row = FS.FView.Row(T);
    std::uint32_t* Holds = &Known(K, T);
    const std::size_t N = std::size_t(R - L);
    const auto Rows = [&](auto Put) {
        for (int Y = T; Y < B; ++Y, Row += Stride, ++Rec, ++Holds) {
            const std::uint32_t Was = *Rec;
            if (Was != Written) {
                if (Was == P) continue;
                // The rest of the band keeps its colour.
                if (*Holds != Was) WriteBandColour(Row, BL, BR, Was);
                *Rec = *Holds = Written;
            }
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

void TSurfaceBands::Xor(int L, int T, int R, int B, TPixel P) {
    if (P == 0) return; // exclusive-or with black changes nothing
    const TPixmap& V = FS.FView;
    if (FS.FUniform && L == 0 && T == 0 && R == V.Width && B == V.Height) {
        FS.FUniform = *FS.FUniform ^ P;
        return;
    }
    Spread();
    const auto XorPixels = [P](TPixel* Row, int From, int To) {
        for (int X = From; X < To; ++X)
            Row[X] ^= P;
    };
    if (!FS.FBands) {
        Forget(L, T, R, B);
        for (int Y = T; Y < B; ++Y)
            XorPixels(V.Row(Y), L, R);
        return;
    }
    const int K0 = L >> Shift, K1 = (R - 1) >> Shift;
    for (int Y = T; Y < B; ++Y) {
        for (int K = K0; K <= K1; ++K) {
            const int BL = BandLeft(K), BR = BandRight(K);
            std::uint32_t& Rec = Record(K, Y);
            if (Rec != Written && L <= BL && BR <= R) {
                Rec ^= P;
                continue;
            }
            WriteBand(Y, K);
            XorPixels(V.Row(Y), std::max(L, BL), std::min(R, BR));
        }
    }
}

const TPixmap& TSurfaceBands::WriteOut(int L, int T, int R, int B) {
    Spread();
    if (!FS.FBands) {
        Forget(L, T, R, B);
        return FS.FView;
    }
    const int K0 = L >> Shift, K1 = (R - 1) >> Shift;
    for (int Y = T; Y < B; ++Y)
        for (int K = K0; K <= K1; ++K)
            WriteBand(Y, K);
    return FS.FView;
}

const TPixmap& TSurfaceBands::Overwrite(int L, int T, int R, int B) {
    Spread();
    if (!FS.FBands) {
        Forget(L, T, R, B);
        return FS.FView;
    }
    const int K0 = L >> Shift, K1 = (R - 1) >> Shift;
    for (int Y = T; Y < B; ++Y) {
        for (int K = K0; K <= K1; ++K) {
            if (L <= BandLeft(K) && BandRight(K) <= R)
                Record(K, Y) = Known(K, Y) = Written;
            else
                WriteBand(Y, K);
        }
    }
    return FS.FView;
}

void TSurfaceBands::WriteAll() {
    if (FS.Empty()) return;
    if (!FS.FBands) {
        ForgetAll(); // the memory is handed out to be changed
        return;
    }
    WriteAllToRead();
    FS.FUniform.reset();
    const std::size_t N = Count(FS.Width(), FS.Height());
    SetRecords(FS.FBands, N, Written);
    SetRecords(FS.FKnown, N, Written);
}

void TSurfaceBands::WriteAllToRead() {
    if (FS.Empty() || !FS.FBands) return; // a view's memory holds its pixels
    const std::size_t Height = std::size_t(FS.Height());
    const std::size_t N = Count(FS.Width(), FS.Height());
    const std::uint32_t* Rec = FS.FBands;
    const std::uint32_t* Holds = FS.FKnown;
    const auto Materialize = [&](std::size_t I, TPixel P) {
        MaterializeBand(int(I % Height), int(I / Height), P);
    };
    // Four records at a time: a repaint of an unchanged picture finds its memory holding
    // every colour recorded, and writes nothing.
    typedef std::uint32_t TQuad __attribute__((vector_size(16)));
    const auto Load = [](const std::uint32_t* P) {
        TQuad Q;
        std::memcpy(&Q, P, sizeof Q);
        return Q;
    };
    const auto Any = [](TQuad Q) {
        std::uint64_t Half[2];
        std::memcpy(Half, &Q, sizeof Half);
        return (Half[0] | Half[1]) != 0;
    };
    std::size_t I = 0;
    if (FS.FUniform) {
        const TPixel P = *FS.FUniform;
        const TQuad Colour = {P, P, P, P};
        for (; I + 4 <= N; I += 4)
            if (Any(Load(Holds + I) != Colour))
                for (std::size_t J = I; J < I + 4; ++J)
                    Materialize(J, P);
        for (; I < N; ++I)
            Materialize(I, P);
        return;
    }
    const TQuad Unwritten = {Written, Written, Written, Written};
    for (; I + 4 <= N; I += 4) {
        const TQuad R = Load(Rec + I);
        if (Any((R != Unwritten) & (Load(Holds + I) != R)))
            for (std::size_t J = I; J < I + 4; ++J)
                if (Rec[J] != Written) Materialize(J, Rec[J]);
    }
    for (; I < N; ++I)
        if (Rec[I] != Written) Materialize(I, Rec[I]);
}

void TSurfaceBands::OverwriteAll() {
    FS.FUniform.reset();
    if (FS.Empty()) return;
    const std::size_t N = Count(FS.Width(), FS.Height());
    if (FS.FBands) SetRecords(FS.FBands, N, Written);
    SetRecords(FS.FKnown, N, Written);
}

void TSurfaceBands::FillViewRow(int Y, int L, int R, TPixel P) {
    TPixel* Row = FS.FView.Row(Y);
    // Bands not known to hold P are filled together, run by run.
    int From = -1;
    const int K1 = (R - 1) >> Shift;
    for (int K = L >> Shift; K <= K1; ++K) {
        const int BL = BandLeft(K), BR = BandRight(K);
        std::uint32_t& Holds = Known(K, Y);
        if (Holds == P) {
            if (From >= 0) Raster::FillPixels(Row + From, std::size_t(BL - From), P);
            From = -1;
            continue;
        }
        if (From < 0) From = BL < L ? L : BL;
        Holds = L <= BL && BR <= R ? P : Written;
    }
    if (From >= 0) Raster::FillPixels(Row + From, std::size_t(R - From), P);
}

void TSurfaceBands::CopyViewRow(int Y, int X, const TPixel* From, int N) {
    std::memmove(FS.FView.Row(Y) + X, From, sizeof(TPixel) * std::size_t(N));
    for (int K = X >> Shift, K1 = (X + N - 1) >> Shift; K <= K1; ++K)
        Known(K, Y) = Written;
}

void TSurfaceBands::Forget(int L, int T, int R, int B) {
    const int K0 = L >> Shift, K1 = (R - 1) >> Shift;
    for (int K = K0; K <= K1; ++K)
        SetRecords(&Known(K, T), std::size_t(B - T), Written);
}

void TSurfaceBands::ForgetAll() {
    if (!FS.Empty()) SetRecords(FS.FKnown, Count(FS.Width(), FS.Height()), Written);
}

TPixel TSurfaceBands::PixelAt(int X, int Y) const {
    if (FS.FUniform) return *FS.FUniform;
    if (FS.FBands) {
        const std::uint32_t Rec = Record(X >> Shift, Y);
        if (Rec != Written) return Rec;
    }
    return FS.FView.Row(Y)[X];
}

} // namespace karvo
