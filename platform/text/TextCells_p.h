// Private to the canvas: text cells drawn lately, kept as pixels. A TextOut with a solid brush
// whose ink stays inside its cell gives a cell that depends only on the face, the two colours
// and the text; the next TextOut of the same copies it instead of blending every glyph again.
// Bounded in entries and pixels; once its memory is taken, nothing is allocated.
#pragma once

#include <karvo/platform/Surface.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace karvo {

class TFontFace;

// What a cell's pixels depend on.
struct TTextCellKey {
    const TFontFace* Face = nullptr;
    std::uint8_t Style = 0; // underline and strike-out are drawn in the cell
    TPixel Ink = 0;
    TPixel Paper = 0;
    std::string_view Text;
};

// A kept cell: Width x Height pixels, row after row.
struct TTextCell {
    int Width = 0;
    int Height = 0;
    const TPixel* Pixels = nullptr;
};

class TTextCells {
public:
    // Texts longer than this, and cells larger than MaxCellPixels, are not kept.
    static constexpr std::size_t MaxText = 64;
    static constexpr std::size_t MaxCellPixels = 1 << 15;

    TTextCells();
    ~TTextCells();
    TTextCells(const TTextCells&) = delete;
    TTextCells& operator=(const TTextCells&) = delete;

    // The cell kept for Key, or null.
    const TTextCell* Find(const TTextCellKey& Key) const;
    // Keeps the pixels of Cell for Key; when entries or memory run out, everything kept so far
    // is dropped first.
    void Keep(const TTextCellKey& Key, TConstPixmap Cell);
    // Drops every kept cell.
    void Clear();

private:
    struct TEntry;
    static std::uint64_t Hash(const TTextCellKey& Key);

    std::unique_ptr<TEntry[]> FEntries; // open addressing, Slots of them
    std::unique_ptr<TPixel[]> FPixels;  // PixelSpace, taken in order
    std::size_t FUsedEntries = 0;
    std::size_t FUsedPixels = 0;
};

// The calling thread's kept cells: each thread has its own.
TTextCells& TextCells();

} // namespace karvo
