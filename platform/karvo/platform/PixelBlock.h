// The memory block behind a TBitmap, which holds it and nothing else does: lent by the
// platform's recycler (PixelRecycler.cpp), which takes it back when it is freed and lends it
// again to the next bitmap of about the same size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace karvo {

/// Owns one block of pixel memory, moved never copied; freed back to the recycler.
class TPixelBlock {
public:
    TPixelBlock() noexcept = default;
    ~TPixelBlock() { Reset(); }
    /// Takes Other's memory; Other is left empty.
    TPixelBlock(TPixelBlock&& Other) noexcept;
    /// Gives back the memory held, then takes Other's; Other is left empty.
    TPixelBlock& operator=(TPixelBlock&& Other) noexcept;

    /// Makes the block hold at least Words 32-bit words for a surface of Width x Height,
    /// keeping the memory it has when that fits, else trading it for memory from the recycler.
    /// True when the block was last laid out for this size, so that whatever its words said of
    /// the memory still holds. Fresh: new memory from the heap, never memory lent before (a
    /// bitmap drawn plainly). EOutOfResources when no memory can be had.
    bool Reserve(std::size_t Words, int Width, int Height, bool Fresh = false);
    /// Gives the memory back to the recycler; the block is empty.
    void Reset() noexcept;
    /// The first word; null while the block is empty.
    std::uint32_t* Data() const { return FData; }

private:
    std::uint32_t* FData = nullptr;
    std::size_t FWords = 0; ///< capacity
    int FWidth = 0;         ///< the size it was last laid out for
    int FHeight = 0;
};

} // namespace karvo
