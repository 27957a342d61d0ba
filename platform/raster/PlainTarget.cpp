#include "PlainTarget_p.h"

#include <karvo/platform/Assert.h>

#include <algorithm>
#include <cstring>

namespace karvo {

void TPlainTarget::AttachBlock(std::optional<TPixel> Uniform) {
    if (FView.Bits && Uniform) std::fill_n(FView.Bits, std::size_t(FView.Width) * FView.Height, *Uniform);
}

void TPlainTarget::Fill(int L, int T, int R, int B, TPixel P) {
    KARVO_ASSERT(OnSurface(L, T, R, B));
    for (int Y = T; Y < B; ++Y)
        std::fill(FView.Row(Y) + L, FView.Row(Y) + R, P);
}

void TPlainTarget::Xor(int L, int T, int R, int B, TPixel P) {
    KARVO_ASSERT(OnSurface(L, T, R, B));
    for (int Y = T; Y < B; ++Y)
        for (TPixel *X = FView.Row(Y) + L, *End = FView.Row(Y) + R; X < End; ++X)
            *X ^= P;
}

void TPlainTarget::Copy(int L, int T, int Cols, int Rows, TRasterTarget& Source, int SL, int ST,
                        TCombine How) {
    KARVO_ASSERT(OnSurface(L, T, L + Cols, T + Rows));
    const TConstPixmap From = Source.Read(SL, ST, SL + Cols, ST + Rows);
    // Within one memory, rows in the order that never reads a row already written, and the
    // pixels of a row as memmove takes them or, for an exclusive-or, from the far end.
    const bool Upward = &Source == this && T > ST;
    for (int I = 0; I < Rows; ++I) {
        const int R = Upward ? Rows - 1 - I : I;
        TPixel* To = FView.Row(T + R) + L;
        const TPixel* Src = From.Row(R);
        if (How == TCombine::Copy) {
            std::memmove(To, Src, sizeof(TPixel) * std::size_t(Cols));
        } else if (To > Src && To < Src + Cols) {
            for (int X = Cols - 1; X >= 0; --X)
                To[X] ^= Src[X];
        } else {
            for (int X = 0; X < Cols; ++X)
                To[X] ^= Src[X];
        }
    }
}

void TPlainTarget::Put(int L, int T, int R, int B, const TPixel* From, std::ptrdiff_t FromStride) {
    KARVO_ASSERT(OnSurface(L, T, R, B));
    for (int Y = T; Y < B; ++Y, From += FromStride)
        std::memmove(FView.Row(Y) + L, From, sizeof(TPixel) * std::size_t(R - L));
}

TPixmap TPlainTarget::Edit(int L, int T, int R, int B) {
    KARVO_ASSERT(OnSurface(L, T, R, B));
    return Block(L, T, R, B);
}

TConstPixmap TPlainTarget::Read(int L, int T, int R, int B) {
    KARVO_ASSERT(OnSurface(L, T, R, B));
    return Block(L, T, R, B);
}

TPixel TPlainTarget::PixelAt(int X, int Y) const {
    KARVO_ASSERT(OnSurface(X, Y, X + 1, Y + 1));
    return FView.Row(Y)[X];
}

void TPlainTarget::ReadRow(int Y, TPixel* Out) const {
    KARVO_ASSERT(OnSurface(0, Y, FView.Width, Y + 1));
    std::copy_n(FView.Row(Y), FView.Width, Out);
}

} // namespace karvo
