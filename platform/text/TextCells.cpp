#include "TextCells_p.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace karvo {

namespace {

constexpr std::size_t Slots = 256;          // a power of two
constexpr std::size_t MaxEntries = 128;     // at most half the slots taken
constexpr std::size_t PixelSpace = 1 << 18; // 1 MiB of cells

} // namespace

struct TTextCells::TEntry {
    std::uint64_t Hash = 0;
    bool Used = false;
    const TFontFace* Face = nullptr;
    std::uint8_t Style = 0;
    TPixel Ink = 0;
    TPixel Paper = 0;
    std::uint8_t TextLength = 0;
    char Text[MaxText];
    TTextCell Cell;

    bool Matches(const TTextCellKey& K, std::uint64_t H) const {
        return Hash == H && Face == K.Face && Style == K.Style && Ink == K.Ink &&
               Paper == K.Paper && K.Text == std::string_view(Text, TextLength);
    }
};

TTextCells::TTextCells() = default;
TTextCells::~TTextCells() = default;

std::uint64_t TTextCells::Hash(const TTextCellKey& K) {
    // FNV-1a over the text, then the rest mixed in.
    std::uint64_t H = 0xcbf29ce484222325ull;
    for (const char C : K.Text)
        H = (H ^ static_cast<unsigned char>(C)) * 0x100000001b3ull;
    H ^= reinterpret_cast<std::uintptr_t>(K.Face) + K.Style;
    H *= 0x9E3779B97F4A7C15ull;
    H ^= (std::uint64_t(K.Ink) << 32) | K.Paper;
    H *= 0x9E3779B97F4A7C15ull;
    return H ^ (H >> 29);
}

const TTextCell* TTextCells::Find(const TTextCellKey& Key) const {
    if (!FEntries || Key.Text.size() > MaxText) return nullptr;
    const std::uint64_t H = Hash(Key);
    for (std::size_t I = H & (Slots - 1);; I = (I + 1) & (Slots - 1)) {
        const TEntry& E = FEntries[I];
        if (!E.Used) return nullptr;
        if (E.Matches(Key, H)) return &E.Cell;
    }
}

void TTextCells::Keep(const TTextCellKey& Key, TConstPixmap Cell) {
    const int Width = Cell.Width, Height = Cell.Height;
    const std::size_t Count = std::size_t(Width) * std::size_t(Height);
    if (Key.Text.size() > MaxText || Count == 0 || Count > MaxCellPixels) return;
    if (!FEntries) {
        // Both or neither: an allocation that fails leaves no entries without pixels. Not
        // cleared: cells are written before they are read, and pages never used stay unbacked
        // (a lone chart's start-up touched the whole MiB).
        auto Pixels = std::make_unique_for_overwrite<TPixel[]>(PixelSpace);
        FEntries = std::make_unique<TEntry[]>(Slots);
        FPixels = std::move(Pixels);
    }
    if (FUsedEntries == MaxEntries || FUsedPixels + Count > PixelSpace) Clear();
    const std::uint64_t H = Hash(Key);
    std::size_t I = H & (Slots - 1);
    while (FEntries[I].Used) {
        if (FEntries[I].Matches(Key, H)) return; // kept already
        I = (I + 1) & (Slots - 1);
    }
    TEntry& E = FEntries[I];
    E.Used = true;
    E.Hash = H;
    E.Face = Key.Face;
    E.Style = Key.Style;
    E.Ink = Key.Ink;
    E.Paper = Key.Paper;
    E.TextLength = static_cast<std::uint8_t>(Key.Text.size());
    std::memcpy(E.Text, Key.Text.data(), Key.Text.size());
    TPixel* To = FPixels.get() + FUsedPixels;
    for (int R = 0; R < Height; ++R)
        std::memcpy(To + std::size_t(R) * Width, Cell.Row(R), sizeof(TPixel) * Width);
    E.Cell = {Width, Height, To};
    FUsedPixels += Count;
    ++FUsedEntries;
}

void TTextCells::Clear() {
    if (!FEntries) return;
    for (std::size_t I = 0; I < Slots; ++I)
        FEntries[I].Used = false;
    FUsedEntries = 0;
    FUsedPixels = 0;
}

// Per thread: cells are keyed by this thread's faces, and charts on other threads take no lock.
TTextCells& TextCells() {
    thread_local TTextCells Instance;
    return Instance;
}

} // namespace karvo
