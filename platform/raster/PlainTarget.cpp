/*
 * Draws straight into the memory that FView describes. Each drawing or reading operation first
 * asserts that its rectangle is non-empty and on the surface, so clipping must be done by the
 * caller, and then reaches the pixels through FView.Row. Edit and Read hand out that same memory
 * rather than a copy.
 */
#include "PlainTarget_p.h"

#include <karvo/platform/Assert.h>

#include <algorithm>
#include <cstring>

namespace karvo {

// Without a colour the pixels already in memory stay as they are; a view with no memory is left
// alone.
void TPlainTarget::AttachBlock(std::optional<TPixel> Uniform) {
    if (FView.Bits && Uniform)
        std::fill_n(FView.Bits, std::size_t(FView.Width) * FView.Height, *Uniform);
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
    // Source may be this very target: both blocks then lie in one memory, and CombineBlock picks
    // the order that keeps unread pixels intact.
    CombineBlock(Block(L, T, L + Cols, T + Rows), Source.Read(SL, ST, SL + Cols, ST + Rows), Cols,
                 Rows, How);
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
