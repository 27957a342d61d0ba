// The banded target's copies (BandedTarget_p.h): from another banded target run by run of
// source pixels that read alike, from a plain one row by row.
#include "BandedTarget_p.h"

#include <karvo/platform/Assert.h>

#include <cstring>

namespace karvo {

void TBandedTarget::Copy(int L, int T, int Cols, int Rows, TRasterTarget& Source, int SL, int ST,
                         TCombine How) {
    KARVO_ASSERT(OnSurface(L, T, L + Cols, T + Rows));
    if (const auto Colour = Source.Uniform()) {
        if (How == TCombine::Copy)
            Fill(L, T, L + Cols, T + Rows, *Colour);
        else
            Xor(L, T, L + Cols, T + Rows, *Colour);
        return;
    }
    // An exclusive-or onto black is a copy.
    if (How == TCombine::Xor && FUniform == TPixel{0}) How = TCombine::Copy;
    if (&Source == this) {
        CopyWithin(L, T, Cols, Rows, SL, ST, How);
        return;
    }
    TBandedTarget* Banded = Source.Banded();
    if (!Banded) { // a plain source's memory holds every pixel
        const TConstPixmap From = Source.Read(SL, ST, SL + Cols, ST + Rows);
        for (int R = 0; R < Rows; ++R) {
            if (How == TCombine::Copy) {
                Put(L, T + R, L + Cols, T + R + 1, From.Row(R), 0);
                continue;
            }
            TPixel* To = Edit(L, T + R, L + Cols, T + R + 1).Bits;
            for (int I = 0; I < Cols; ++I)
                To[I] ^= From.Row(R)[I];
        }
        return;
    }
    // Row by row, run by run of source pixels that read alike: a colour recorded for a run
    // becomes a fill, written pixels are copied.
    const TBandedTarget& From = *Banded;
    KARVO_ASSERT(From.OnSurface(SL, ST, SL + Cols, ST + Rows));
    for (int R = 0; R < Rows; ++R) {
        const int Y = T + R, SY = ST + R;
        for (int X = 0; X < Cols;) {
            const TRun Run = From.RunAt(SL + X, SY, SL + Cols);
            const int N = Run.End - SL - X;
            const int Left = L + X, Right = L + X + N;
            const TPixel* Pixels = From.FView.Row(SY) + SL + X;
            if (!Run.Written) {
                if (How == TCombine::Copy)
                    Fill(Left, Y, Right, Y + 1, Run.Colour);
                else
                    Xor(Left, Y, Right, Y + 1, Run.Colour);
            } else if (How == TCombine::Copy) {
                Put(Left, Y, Right, Y + 1, Pixels, 0);
            } else {
                TPixel* To = Edit(Left, Y, Right, Y + 1).Bits;
                for (int I = 0; I < N; ++I)
                    To[I] ^= Pixels[I];
            }
            X += N;
        }
    }
}

void TBandedTarget::CopyWithin(int L, int T, int Cols, int Rows, int SL, int ST, TCombine How) {
    WriteAll();
    CombineBlock(Block(L, T, L + Cols, T + Rows), Block(SL, ST, SL + Cols, ST + Rows), Cols, Rows,
                 How);
}

} // namespace karvo
