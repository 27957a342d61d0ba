// Private to the banded target (BandedTarget_p.h): what a band's record says, or what its memory
// is known to hold. One 32-bit word of one of three kinds, which the type keeps apart; the words
// lie in arrays of a bitmap's block that the passes over many records read four at a time.
#pragma once

#include <karvo/platform/Surface.h>

#include <cstdint>
#include <type_traits>

namespace karvo {

class TBandRecord {
public:
    enum class TKind {
        Colour,  // every pixel of the band has one colour
        Written, // a record: the memory holds the band's pixels; known: nothing is known
        Pattern  // the band reads as a kept pattern (BandPatterns_p.h)
    };

    static constexpr TBandRecord Written() { return TBandRecord(WrittenWord); }
    // P's top byte is zero, as every pixel's.
    static constexpr TBandRecord Colour(TPixel P) { return TBandRecord(P); }
    static constexpr TBandRecord Pattern(std::uint32_t Index) {
        return TBandRecord(PatternTag | Index);
    }

    constexpr TKind Kind() const {
        return FWord == WrittenWord              ? TKind::Written
               : (FWord & TagMask) == PatternTag ? TKind::Pattern
                                                 : TKind::Colour;
    }
    constexpr bool IsWritten() const { return FWord == WrittenWord; }
    constexpr bool IsPattern() const { return (FWord & TagMask) == PatternTag; }
    // The colour of a colour record.
    constexpr TPixel AsColour() const { return FWord; }
    // The index of a pattern record.
    constexpr std::uint32_t PatternIndex() const { return FWord & ~TagMask; }
    // The word itself, for the passes that compare four records at once.
    constexpr std::uint32_t Word() const { return FWord; }

    friend constexpr bool operator==(TBandRecord, TBandRecord) = default;

private:
    static constexpr std::uint32_t TagMask = 0xFF000000u;
    static constexpr std::uint32_t WrittenWord = 0xFF000000u;
    static constexpr std::uint32_t PatternTag = 0xFE000000u;

    explicit constexpr TBandRecord(std::uint32_t Word) : FWord(Word) {}

    std::uint32_t FWord;
};

static_assert(sizeof(TBandRecord) == sizeof(std::uint32_t) &&
              std::is_trivially_copyable_v<TBandRecord>);

} // namespace karvo
