#include <karvo/BarInfo.h>

#include <stdexcept>
#include <string>

namespace karvo {

namespace {

bool IsContinuation(unsigned char Byte) {
    return (Byte & 0xC0) == 0x80;
}

// Bytes of the well-formed UTF-8 character at the start of Text, or 1 when it is not one.
std::size_t CharacterLength(std::string_view Text) {
    const auto At = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char Lead = At(0);
    std::size_t Length = 1;
    unsigned char Low = 0x80, High = 0xBF; // allowed range of the second byte
    if (Lead < 0x80) return 1;
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        if (Lead == 0xE0) Low = 0xA0;  // no overlong forms
        if (Lead == 0xED) High = 0x9F; // no surrogates
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        if (Lead == 0xF0) Low = 0x90;
        if (Lead == 0xF4) High = 0x8F; // nothing beyond U+10FFFF
    } else {
        return 1;
    }
    if (Text.size() < Length) return 1;
    if (At(1) < Low || At(1) > High) return 1;
    for (std::size_t I = 2; I < Length; ++I)
        if (!IsContinuation(At(I))) return 1;
    return Length;
}

} // namespace

std::size_t Utf8Prefix(std::string_view Text, int Count) {
    std::size_t Bytes = 0;
    for (int N = 0; N < Count && Bytes < Text.size(); ++N)
        Bytes += CharacterLength(Text.substr(Bytes));
    return Bytes;
}

TBarInfo& TBarList::Items(int Index) {
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("Bar list index out of bounds (" + std::to_string(Index) + ")");
    return *FItems[std::size_t(Index)];
}

const TBarInfo& TBarList::Items(int Index) const {
    return const_cast<TBarList&>(*this).Items(Index);
}

} // namespace karvo
