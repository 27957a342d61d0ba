/*
 * Binds a surface to pixel memory and passes pixel access on to the band layer. Attach takes a
 * view, keeps its records in FViewRecords and fills in a uniform colour at once. AttachBlock takes
 * a bitmap's block, whose records lie behind its pixels, and leaves the colour pending unless
 * drawing is plain.
 */
#include "PlainDrawing_p.h"
#include "SurfaceBands_p.h"
#include <karvo/platform/Surface.h>

#include <algorithm>

namespace karvo {

TSurface::TSurface(TPixmap View) {
    Attach(View);
}

const TPixmap& TSurface::Pixels() {
    return TSurfaceBands(*this).WriteAll();
}

TConstPixmap TSurface::PixelsToRead() {
    return TSurfaceBands(*this).WriteAllToRead();
}

const TPixmap& TSurface::PixelsToOverwrite() {
    return TSurfaceBands(*this).OverwriteAll();
}

void TSurface::Attach(TPixmap View, std::optional<TPixel> Uniform) {
    FView = View;
    FLazy = false;
    FPlain = TPlainDrawing::On();
    FUniform.reset();
    // A view's records say written, and nothing is known of the memory of a view just attached.
    const std::size_t Count = Empty() ? 0 : TSurfaceBands::Count(Width(), Height());
    // One array serves both tables: Count records, then Count known colours.
    FViewRecords.assign(2 * Count, TSurfaceBands::Written);
    FRecords = FViewRecords.data();
    FKnown = FRecords + Count;
    FPatterns = nullptr;
    FPatternCapacity = 0;
    // Comes last, since Fill works through the records and pointers set above.
    if (Uniform && !Empty()) TSurfaceBands(*this).Fill(0, 0, Width(), Height(), *Uniform);
}

void TSurface::AttachBlock(TPixel* Block, int Width, int Height, bool KnownHolds,
                           std::optional<TPixel> Uniform) {
    FViewRecords.clear();
    // FPlain is read here, not set: the caller settles it before attaching a block.
    FLazy = !FPlain;
    FUniform = Uniform;
    FView = TPixmap{Block, Width, Height, Width};
    if (!Block) {
        FRecords = FKnown = FPatterns = nullptr;
        FPatternCapacity = 0;
        return;
    }
    const TSurfaceBands::TBlockLayout Layout(Width, Height);
    FRecords = Layout.Records(Block);
    FKnown = Layout.Known(Block);
    FPatternCapacity = TBandPatterns::Capacity(Layout.Pixels, Layout.Bands);
    FPatterns = FPatternCapacity == 0 ? nullptr : Layout.Patterns(Block);
    // Known entries may name patterns, so both are cleared together.
    if (!KnownHolds || FPlain) {
        std::fill_n(FKnown, Layout.Bands, TSurfaceBands::Written);
        TBandPatterns(FPatterns, FPatternCapacity).Clear();
    }
    if (FPlain) {
        // Every pixel written now, nothing recorded.
        std::fill_n(FRecords, Layout.Bands, TSurfaceBands::Written);
        // Without a colour the block must already hold its pixels, which SwapPixels ensures by
        // calling Pixels() first.
        if (Uniform) std::fill_n(Block, Layout.Pixels, *Uniform);
        FUniform.reset();
    }
}

TPixel TSurface::PixelAt(int X, int Y) const {
    return TSurfaceBands(const_cast<TSurface&>(*this)).PixelAt(X, Y);
}

} // namespace karvo
