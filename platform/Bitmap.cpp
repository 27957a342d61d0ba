#include "SurfaceBands_p.h"
#include <karvo/platform/Bitmap.h>

#include <algorithm>
#include <cstdlib>
#include <sys/mman.h>
#include <utility>

namespace karvo {

namespace {

using TBlockInfo = TBitmap::TBlockInfo;
using TBlockShape = TBitmap::TBlockShape;

// Memory for Count pixels. Large blocks lie on huge pages where the system allows it: a stroke
// down a large bitmap touches a new 4 KiB page at every row, and the translations of so many
// pages do not fit the processor's tables.
TPixel* Allocate(std::size_t Count) {
    constexpr std::size_t HugePage = std::size_t(2) << 20;
    const std::size_t Bytes = Count * sizeof(TPixel);
    if (Bytes < 2 * HugePage) return static_cast<TPixel*>(std::malloc(Bytes));
    void* P = nullptr;
    const std::size_t Rounded = (Bytes + HugePage - 1) / HugePage * HugePage;
    if (posix_memalign(&P, HugePage, Rounded) != 0) return nullptr;
    madvise(P, Rounded, MADV_HUGEPAGE); // a hint: without it the memory works all the same
    return static_cast<TPixel*>(P);
}

// Set once the recycler is destroyed at exit, for bitmaps that outlive it.
bool RecyclerGone = false;

// Whether a block of Capacity pixels serves a bitmap of Count pixels without wasting more
// than the bitmap uses.
bool Fits(std::size_t Capacity, std::size_t Count) {
    return Count <= Capacity && Capacity <= 2 * Count;
}

// Pixel memory of bitmaps freed lately, kept for the next bitmap of about the same size: a
// paint that creates and frees its bitmaps every time, even while its window is resized, then
// neither calls malloc nor faults fresh pages in. One GUI thread draws, so there is no lock.
class TPixelRecycler {
public:
    TPixelRecycler() = default;
    TPixelRecycler(const TPixelRecycler&) = delete;
    TPixelRecycler& operator=(const TPixelRecycler&) = delete;
    ~TPixelRecycler() { RecyclerGone = true; }

    // Two bitmaps for each of a dozen charts painted in turn, and two of the largest screen
    // (3840 x 2160) within the budget: memory dropped and taken again costs page faults, and
    // nothing is known of what it holds.
    static constexpr std::size_t Slots = 32;
    static constexpr std::size_t MaxKeptPixels = std::size_t(1) << 25;

    // Memory for at least Count words, its capacity and the shape its records were last laid
    // out for in Block; null when none can be had. A block of the same shape comes first, as
    // what is known of its memory still holds.
    TPixel* Take(std::size_t Count, TBlockShape Shape, TBlockInfo& Block) {
        TBlock* Best = nullptr;
        const auto Better = [&](const TBlock& B) {
            if (!Best) return true;
            if ((B.Info.Shape == Shape) != (Best->Info.Shape == Shape))
                return B.Info.Shape == Shape;
            return B.Info.Count < Best->Info.Count;
        };
        for (TBlock& B : FBlocks)
            if (B.Memory && Fits(B.Info.Count, Count) && Better(B)) Best = &B;
        if (Best) {
            FKept -= Best->Info.Count;
            Block = Best->Info;
            return Best->Memory.release();
        }
        Block = {Count, {}};
        return Allocate(Count);
    }

    // Keeps the block, dropping the oldest kept ones when the slots or the budget are full:
    // the sizes painted now matter, not those of a window long since resized.
    void Give(TPixel* P, TBlockInfo Info) {
        const std::size_t Count = Info.Count;
        if (Count > MaxKeptPixels) {
            std::free(P);
            return;
        }
        for (;;) {
            TBlock* Free = nullptr;
            TBlock* Oldest = nullptr;
            for (TBlock& B : FBlocks) {
                if (!B.Memory)
                    Free = &B;
                else if (!Oldest || B.Age < Oldest->Age)
                    Oldest = &B;
            }
            if (Free && FKept + Count <= MaxKeptPixels) {
                Free->Memory.reset(P);
                Free->Info = Info;
                Free->Age = ++FClock;
                FKept += Count;
                return;
            }
            FKept -= Oldest->Info.Count; // there is one: a free slot alone would have taken it
            Oldest->Memory.reset();
        }
    }

private:
    struct TFree {
        void operator()(TPixel* P) const { std::free(P); }
    };
    struct TBlock {
        std::unique_ptr<TPixel, TFree> Memory;
        TBlockInfo Info;
        unsigned long long Age = 0; // when it was given back
    };
    TBlock FBlocks[Slots];
    std::size_t FKept = 0;
    unsigned long long FClock = 0;
};

TPixelRecycler& Recycler() {
    static TPixelRecycler Instance;
    return Instance;
}

} // namespace

void TBitmap::TFreeDeleter::operator()(TPixel* P) const {
    if (RecyclerGone)
        std::free(P);
    else
        Recycler().Give(P, Info);
}

// A new bitmap is 0 x 0; its canvas draws on its own surface.
TBitmap::TBitmap() : FCanvas(FSurface, this) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int Value) {
    SetSize(Value, Height());
}

void TBitmap::SetHeight(int Value) {
    SetSize(Width(), Value);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == Width() && AHeight == Height()) return; // unchanged: the image stays as it is
    const long long Count = static_cast<long long>(AWidth) * AHeight;
    if (AWidth > MaxBitmapSide || AHeight > MaxBitmapSide || Count > MaxBitmapPixels)
        throw EOutOfResources("Out of system resources");
    // Memory is kept when it still fits the new size; it is never cleared, since the surface
    // is declared uniform black and written out only when something draws on it. The band
    // records and what is known of each band's memory follow the pixels in the same block;
    // what is known holds as long as the block keeps its shape.
    const std::size_t Pixels = std::size_t(Count);
    const std::size_t Bands = TSurfaceBands::Count(AWidth, AHeight);
    const TBlockShape Shape{AWidth, AHeight};
    if (Count == 0) {
        FMemory.reset();
    } else {
        if (!FMemory || !Fits(FMemory.get_deleter().Info.Count, Pixels + 2 * Bands)) {
            TBlockInfo Block;
            TPixel* P = Recycler().Take(Pixels + 2 * Bands, Shape, Block);
            if (!P) throw EOutOfResources("Out of system resources");
            FMemory = std::unique_ptr<TPixel, TFreeDeleter>(P, TFreeDeleter{Block});
        }
        TBlockInfo& Info = FMemory.get_deleter().Info;
        if (Info.Shape != Shape) {
            std::fill_n(FMemory.get() + Pixels + Bands, Bands, TSurfaceBands::Written);
            Info.Shape = Shape;
        }
    }
    AttachMemory(Shape, TPixel{0});
}

void TBitmap::AttachMemory(TBlockShape Shape, std::optional<TPixel> Uniform) {
    const std::size_t Pixels = std::size_t(Shape.Width) * std::size_t(Shape.Height);
    const std::size_t Bands = TSurfaceBands::Count(Shape.Width, Shape.Height);
    TPixel* P = FMemory.get();
    FSurface.AttachBanded(TPixmap{P, Shape.Width, Shape.Height, Shape.Width},
                          P ? P + Pixels : nullptr, P ? P + Pixels + Bands : nullptr, Uniform);
}

TColor TBitmap::PixelColor(int X, int Y) {
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return clBlack;
    return static_cast<TColor>(RGBFromPixel(FSurface.PixelAt(X, Y)));
}

void TBitmap::SwapPixels(TBitmap& Other) {
    const TBlockShape Mine{Width(), Height()}, Theirs{Other.Width(), Other.Height()};
    const auto MyUniform = FSurface.Uniform();
    const auto TheirUniform = Other.FSurface.Uniform();
    std::swap(FMemory, Other.FMemory);
    AttachMemory(Theirs, TheirUniform);
    Other.AttachMemory(Mine, MyUniform);
}

} // namespace karvo
