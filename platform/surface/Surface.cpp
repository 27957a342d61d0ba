/*
 * Puts one of three raster targets, plain, recording or banded, in the surface's own bytes when it
 * is constructed. Attaching memory replaces FView first and then tells the target, which is bound
 * to that view. The pixel accessors ask the target rather than hand out FView themselves.
 */
#include "../bands/BandedTarget_p.h"
#include "../raster/PlainTarget_p.h"
#include "../record/RecordingTarget_p.h"
#include <karvo/platform/Assert.h>
#include <karvo/platform/Surface.h>

#include <new>

namespace karvo {

namespace {

// Makes a target of type T in a surface's state bytes, bound to its view.
template <typename T, std::size_t Bytes>
TRasterTarget* MakeTarget(unsigned char (&State)[Bytes], const TPixmap& View) {
    static_assert(sizeof(T) <= Bytes && alignof(T) <= alignof(std::max_align_t));
    return ::new (static_cast<void*>(State)) T(View);
}

} // namespace

TSurface::TSurface() : FTarget(MakeTarget<TPlainTarget>(FState, FView)) {}

// Delegates first because Attach already calls through FTarget.
TSurface::TSurface(TPixmap View) : TSurface() {
    Attach(View);
}

TSurface::TSurface(TRasterKind Kind)
    : FTarget(Kind == TRasterKind::Plain      ? MakeTarget<TPlainTarget>(FState, FView)
              : Kind == TRasterKind::Recorded ? MakeTarget<TRecordingTarget>(FState, FView)
                                              : MakeTarget<TBandedTarget>(FState, FView)) {}

TSurface::~TSurface() {
    // The target was built by placement new in FState, so it is destroyed in place and never
    // deleted.
    FTarget->~TRasterTarget();
}

const TPixmap& TSurface::Pixels() {
    return FTarget->WriteAll();
}

TConstPixmap TSurface::PixelsToRead() {
    return FTarget->WriteAllToRead();
}

const TPixmap& TSurface::PixelsToOverwrite() {
    return FTarget->OverwriteAll();
}

void TSurface::Attach(TPixmap View, std::optional<TPixel> Uniform) {
    KARVO_ASSERT(!FTarget->Banded()); // a bitmap's memory is its own
    FView = View;
    // Runs after FView is set, so that Width() and Height() are those of the new view; an empty
    // view skips the fill.
    if (Uniform && !Empty()) FTarget->Fill(0, 0, Width(), Height(), *Uniform);
}

void TSurface::AttachBlock(TPixel* Block, int Width, int Height, bool KnownHolds,
                           std::optional<TPixel> Uniform) {
    FView = TPixmap{Block, Width, Height, Width};
    if (TRecordingTarget* Recorder = FTarget->Recorder()) {
        Recorder->Reset();
        return;
    }
    if (TBandedTarget* Banded = FTarget->Banded()) {
        Banded->AttachBlock(KnownHolds, Uniform);
        return;
    }
    // Laid out all the same, for the banded bitmap the block may go to next.
    if (Block) TBandedTarget::LayWritten(Block, Width, Height);
    // The cast holds because recording and banded targets have returned above, leaving only the
    // plain kind.
    static_cast<TPlainTarget*>(FTarget)->AttachBlock(Uniform);
}

TPixel TSurface::PixelAt(int X, int Y) const {
    return FTarget->PixelAt(X, Y);
}

} // namespace karvo
