// Copies between canvases: CopyRect and Draw, by the raster operations of CopyMode.
#include "../raster/RasterTarget_p.h"
#include "../raster/Raster_p.h"
#include "CanvasScale_p.h"
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/Canvas.h>

#include <algorithm>

namespace karvo {

namespace {

using i64 = std::int64_t;

// Combines the W x H block of S at (Sx, Sy) into D at (Dx, Dy), both clipped to their surfaces.
// S and D may be the same surface, with overlapping blocks.
void CopyBlock(TSurface& D, i64 Dx, i64 Dy, i64 W, i64 H, TSurface& S, i64 Sx, i64 Sy,
               TCopyMode Mode) {
    if (W <= 0 || H <= 0) return;
    if (Mode == BLACKNESS) { // needs no source
        Raster::FillRect(D, Dx, Dy, Dx + W, Dy + H, 0);
        return;
    }
    // Offsets (u, v) into the block for which both pixels lie on their surfaces.
    const i64 U0 = std::max({i64(0), -Dx, -Sx});
    const i64 U1 = std::min({W, i64(D.Width()) - Dx, i64(S.Width()) - Sx});
    const i64 V0 = std::max({i64(0), -Dy, -Sy});
    const i64 V1 = std::min({H, i64(D.Height()) - Dy, i64(S.Height()) - Sy});
    if (U0 >= U1 || V0 >= V1) return;
    TargetOf(D).Copy(static_cast<int>(Dx + U0), static_cast<int>(Dy + V0),
                     static_cast<int>(U1 - U0), static_cast<int>(V1 - V0), TargetOf(S),
                     static_cast<int>(Sx + U0), static_cast<int>(Sy + V0),
                     Mode == SRCCOPY ? TCombine::Copy : TCombine::Xor);
}

} // namespace

void TCanvas::CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect) {
    if (FScaled || Source.FScaled) {
        // Each rectangle in the device pixels of its own canvas.
        const Scale::TDeviceMap D{FRatio}, S{Source.FRatio};
        const i64 Dx = D.Pos(Dest.Left), Dy = D.Pos(Dest.Top);
        const i64 Sx = S.Pos(SourceRect.Left), Sy = S.Pos(SourceRect.Top);
        const i64 W = std::min(D.Pos(Dest.Right) - Dx, S.Pos(SourceRect.Right) - Sx);
        const i64 H = std::min(D.Pos(Dest.Bottom) - Dy, S.Pos(SourceRect.Bottom) - Sy);
        CopyBlock(*FSurface, Dx, Dy, W, H, *Source.FSurface, Sx, Sy, CopyMode);
        return;
    }
    const i64 W = std::min(i64(Dest.Right) - Dest.Left, i64(SourceRect.Right) - SourceRect.Left);
    const i64 H = std::min(i64(Dest.Bottom) - Dest.Top, i64(SourceRect.Bottom) - SourceRect.Top);
    CopyBlock(*FSurface, Dest.Left, Dest.Top, W, H, *Source.FSurface, SourceRect.Left,
              SourceRect.Top, CopyMode);
}

void TCanvas::Draw(int X, int Y, TBitmap& Graphic) {
    const Scale::TDeviceMap M{FRatio};
    TSurface& S = Graphic.Surface();
    CopyBlock(*FSurface, FScaled ? M.Pos(X) : X, FScaled ? M.Pos(Y) : Y, S.Width(), S.Height(), S,
              0, 0, CopyMode);
}

void TCanvas::DrawDisposing(TBitmap& Graphic) {
    // Where the copy would give exactly Graphic's pixels, they may simply move over.
    TRasterTarget& Mine = TargetOf(*FSurface);
    const bool GivesGraphic =
        CopyMode == SRCCOPY || (CopyMode == SRCINVERT && Mine.Uniform() == TPixel{0});
    const bool Exchange =
        Mine.Abilities().ExchangesMemory && TargetOf(Graphic.Surface()).Abilities().ExchangesMemory;
    if (FOwner && FOwner != &Graphic && GivesGraphic && Exchange &&
        FSurface->Width() == Graphic.Surface().Width() &&
        FSurface->Height() == Graphic.Surface().Height()) {
        FOwner->SwapPixels(Graphic);
        return;
    }
    Draw(0, 0, Graphic);
}

} // namespace karvo
