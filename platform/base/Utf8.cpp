/*
 * Decodes UTF-8 one character at a time without failing: a byte that starts no well-formed
 * sequence comes back as itself, one byte long and marked invalid. As the length is at least 1,
 * the loops below get through malformed text too.
 */
#include <karvo/platform/Utf8.h>

namespace karvo {

TUtf8Char DecodeUtf8(std::string_view Text, std::size_t I) {
    const auto At = [&](std::size_t K) { return static_cast<unsigned char>(Text[I + K]); };
    const unsigned char Lead = At(0);
    const TUtf8Char Stray{Lead, 1, false};
    std::size_t Length = 0;
    unsigned char Low = 0x80, High = 0xBF; // the range allowed for the second byte
    if (Lead < 0x80) return {Lead, 1, true};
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
        return Stray;
    }
    if (Text.size() - I < Length || At(1) < Low || At(1) > High) return Stray;
    // Keeps the lead's payload bits. For E2 82 AC the mask is 0x0F, and Code goes 0x2, 0x82,
    // 0x20AC.
    char32_t Code = Lead & (0x7F >> Length);
    for (std::size_t K = 1; K < Length; ++K) {
        if ((At(K) & 0xC0) != 0x80) return Stray;
        Code = (Code << 6) | (At(K) & 0x3F);
    }
    return {Code, Length, true};
}

std::size_t Utf8Prefix(std::string_view Text, int Count) {
    std::size_t Bytes = 0;
    for (int N = 0; N < Count && Bytes < Text.size(); ++N)
        Bytes += DecodeUtf8(Text, Bytes).Length;
    return Bytes;
}

// Each stray byte becomes a U+FFFD of three bytes, so the result can outgrow the reserved size.
std::string ReplaceInvalidUtf8(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size();) {
        const TUtf8Char C = DecodeUtf8(Text, I);
        if (C.Valid)
            Out.append(Text.substr(I, C.Length));
        else
            Out += "\xEF\xBF\xBD";
        I += C.Length;
    }
    return Out;
}

} // namespace karvo
