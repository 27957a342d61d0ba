// Pixel memory of bitmaps freed lately, kept for the next bitmap of about the same size: a
// paint that creates and frees its bitmaps every time, even while its window is resized, then
// neither calls malloc nor faults fresh pages in. TPixelBlock is how a bitmap holds it.
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/PixelBlock.h>

#include <cstdlib>
#include <memory>
#include <sys/mman.h>
#include <utility>

namespace karvo {

namespace {

// Memory for Count words. Large blocks lie on huge pages where the system allows it: a stroke
// down a large bitmap touches a new 4 KiB page at every row, and the translations of so many
// pages do not fit the processor's tables.
std::uint32_t* Allocate(std::size_t Count) {
    constexpr std::size_t HugePage = std::size_t(2) << 20;
    const std::size_t Bytes = Count * sizeof(std::uint32_t);
    if (Bytes < 2 * HugePage) return static_cast<std::uint32_t*>(std::malloc(Bytes));
    void* P = nullptr;
    const std::size_t Rounded = (Bytes + HugePage - 1) / HugePage * HugePage;
    if (posix_memalign(&P, HugePage, Rounded) != 0) return nullptr;
    madvise(P, Rounded, MADV_HUGEPAGE); // a hint: without it the memory works all the same
    return static_cast<std::uint32_t*>(P);
}

// Whether a block of Capacity words serves a need of Count words without wasting more than
// it uses.
bool Fits(std::size_t Capacity, std::size_t Count) {
    return Count <= Capacity && Capacity <= 2 * Count;
}

// Set once this thread's recycler is destroyed at the thread's or the program's end, for
// bitmaps that outlive it.
thread_local bool RecyclerGone = false;

// A block and what the recycler knows of it: its capacity in words and the size of surface it
// was last laid out for.
struct TBlockInfo {
    std::size_t Words = 0;
    int Width = 0;
    int Height = 0;
    bool SameShape(int W, int H) const { return Width == W && Height == H; }
};

// Each thread has its own (see Recycler()), so there is no lock.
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
    static constexpr std::size_t MaxKeptWords = std::size_t(1) << 25;

    // Memory for at least Count words, with what is known of it in Info; null when none can be
    // had. A block last laid out for Width x Height comes first, as what is known of its
    // memory still holds.
    std::uint32_t* Take(std::size_t Count, int Width, int Height, TBlockInfo& Info) {
        TBlock* Best = nullptr;
        const auto Better = [&](const TBlock& B) {
            if (!Best) return true;
            const bool Same = B.Info.SameShape(Width, Height);
            if (Same != Best->Info.SameShape(Width, Height)) return Same;
            return B.Info.Words < Best->Info.Words;
        };
        for (TBlock& B : FBlocks)
            if (B.Memory && Fits(B.Info.Words, Count) && Better(B)) Best = &B;
        if (Best) {
            FKept -= Best->Info.Words;
            Info = Best->Info;
            return Best->Memory.release();
        }
        Info = {Count, 0, 0};
        return Allocate(Count);
    }

    // Keeps the block, dropping the oldest kept ones when the slots or the budget are full:
    // the sizes painted now matter, not those of a window long since resized.
    void Give(std::uint32_t* P, TBlockInfo Info) {
        const std::size_t Count = Info.Words;
        if (Count > MaxKeptWords) {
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
            if (Free && FKept + Count <= MaxKeptWords) {
                Free->Memory.reset(P);
                Free->Info = Info;
                Free->Age = ++FClock;
                FKept += Count;
                return;
            }
            FKept -= Oldest->Info.Words; // there is one: a free slot alone would have taken it
            Oldest->Memory.reset();
        }
    }

private:
    struct TFree {
        void operator()(std::uint32_t* P) const { std::free(P); }
    };
    struct TBlock {
        std::unique_ptr<std::uint32_t, TFree> Memory;
        TBlockInfo Info;
        unsigned long long Age = 0; // when it was given back
    };
    TBlock FBlocks[Slots];
    std::size_t FKept = 0;
    unsigned long long FClock = 0;
};

// Per thread, so that bitmaps come and go on several threads at once without a lock; a block
// given back on another thread than the one it came from simply stays with that thread.
TPixelRecycler& Recycler() {
    thread_local TPixelRecycler Instance;
    return Instance;
}

} // namespace

TPixelBlock::TPixelBlock(TPixelBlock&& Other) noexcept
    : FData(std::exchange(Other.FData, nullptr)), FWords(std::exchange(Other.FWords, 0)),
      FWidth(std::exchange(Other.FWidth, 0)), FHeight(std::exchange(Other.FHeight, 0)) {}

TPixelBlock& TPixelBlock::operator=(TPixelBlock&& Other) noexcept {
    if (this != &Other) {
        Reset();
        FData = std::exchange(Other.FData, nullptr);
        FWords = std::exchange(Other.FWords, 0);
        FWidth = std::exchange(Other.FWidth, 0);
        FHeight = std::exchange(Other.FHeight, 0);
    }
    return *this;
}

bool TPixelBlock::Reserve(std::size_t Words, int Width, int Height, bool Fresh) {
    if (Fresh || !FData || !Fits(FWords, Words)) {
        // The new memory is taken before the old goes back, so the old is not taken again.
        TBlockInfo Info{Words, 0, 0};
        std::uint32_t* P = Fresh ? Allocate(Words) : Recycler().Take(Words, Width, Height, Info);
        if (!P) throw EOutOfResources("Out of system resources");
        TPixelBlock Taken;
        Taken.FData = P;
        Taken.FWords = Info.Words;
        Taken.FWidth = Info.Width;
        Taken.FHeight = Info.Height;
        *this = std::move(Taken);
    }
    const bool Same = FWidth == Width && FHeight == Height;
    FWidth = Width;
    FHeight = Height;
    return Same;
}

void TPixelBlock::Reset() noexcept {
    if (!FData) return;
    if (RecyclerGone)
        std::free(FData);
    else
        Recycler().Give(FData, {FWords, FWidth, FHeight});
    FData = nullptr;
    FWords = 0;
    FWidth = FHeight = 0;
}

} // namespace karvo
