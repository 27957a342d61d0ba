// UTF-8 as every layer reads it: one decoder, so that what is drawn, what is counted and what
// is written out agree on where each character ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace karvo {

/// One character of a text: its code point and its length in bytes.
struct TUtf8Char {
    char32_t Code = 0;      ///< the code point (a lone invalid byte: its value)
    std::size_t Length = 1; ///< bytes it takes in the text, at least 1
    bool Valid = true;      ///< false for a byte that is not part of well-formed UTF-8
};

/// The character that starts at Text[I], I < Text.size(). A well-formed sequence (no overlong
/// form, no surrogate, nothing past U+10FFFF) gives its code point. Any other byte is one
/// character by itself and stands for the code point of its value, as in Latin-1.
TUtf8Char DecodeUtf8(std::string_view Text, std::size_t I);

/// The code point of the character at Text[I]; moves I past it.
inline char32_t NextCodePoint(std::string_view Text, std::size_t& I) {
    const auto Lead = static_cast<unsigned char>(Text[I]);
    if (Lead < 0x80) { // the common case, without a call
        ++I;
        return Lead;
    }
    const TUtf8Char C = DecodeUtf8(Text, I);
    I += C.Length;
    return C.Code;
}

/// Length in bytes of the first Count characters of Text, as DecodeUtf8 cuts it into
/// characters: a prefix that never cuts a character in two (an invalid byte is one character).
std::size_t Utf8Prefix(std::string_view Text, int Count);

/// Text with each byte that is not part of well-formed UTF-8 as U+FFFD, so that it shows as
/// text wherever it goes.
std::string ReplaceInvalidUtf8(std::string_view Text);

} // namespace karvo
