// The one UTF-8 decoder: where each character ends and what a stray byte stands for.
#include <karvo/platform/Utf8.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace karvo;

namespace {

TEST(Utf8Test, WellFormedSequencesAndStrayBytes) {
    struct TCase {
        std::string_view Text;
        TUtf8Char Want;
    };
    const TCase Cases[] = {
        {"A", {U'A', 1, true}},
        {"\xC3\xA9", {U'\u00E9', 2, true}},
        {"\xE2\x82\xAC", {U'\u20AC', 3, true}},
        {"\xF0\x9F\x98\x80", {U'\U0001F600', 4, true}},
        {"\xF4\x8F\xBF\xBF", {U'\U0010FFFF', 4, true}},
        // Each of these is one stray byte, standing for its value as in Latin-1.
        {"\xE9", {0xE9, 1, false}},             // a lead without its continuation
        {"\x80", {0x80, 1, false}},             // a continuation without its lead
        {"\xC0\xAF", {0xC0, 1, false}},         // overlong, two bytes
        {"\xE0\x80\xAF", {0xE0, 1, false}},     // overlong, three bytes
        {"\xF0\x80\x80\xAF", {0xF0, 1, false}}, // overlong, four bytes
        {"\xED\xA0\x80", {0xED, 1, false}},     // a surrogate
        {"\xF4\x90\x80\x80", {0xF4, 1, false}}, // past U+10FFFF
        {"\xE2\x82", {0xE2, 1, false}},         // cut short
        {"\xE2\x41\xAC", {0xE2, 1, false}},     // a third byte that continues nothing
        {"\xF5\x80\x80\x80", {0xF5, 1, false}}, // no lead byte at all
    };
    for (const TCase& C : Cases) {
        const TUtf8Char Got = DecodeUtf8(C.Text, 0);
        EXPECT_EQ(Got.Code, C.Want.Code) << testing::PrintToString(C.Text);
        EXPECT_EQ(Got.Length, C.Want.Length) << testing::PrintToString(C.Text);
        EXPECT_EQ(Got.Valid, C.Want.Valid) << testing::PrintToString(C.Text);
        std::size_t I = 0;
        EXPECT_EQ(NextCodePoint(C.Text, I), C.Want.Code);
        EXPECT_EQ(I, C.Want.Length);
    }
}

TEST(Utf8Test, Utf8PrefixCountsCharactersNotBytes) {
    struct Case {
        std::string Text;
        int Count;
        std::size_t Bytes;
    };
    const Case Cases[] = {
        {"abc", 2, 2},
        {"abc", 5, 3},
        {"abc", 0, 0},
        {"abc", -1, 0},
        {"\xC3\xA4\xC3\xB6", 1, 2},  // two-byte characters
        {"\xE2\x82\xAC!", 1, 3},     // three-byte character
        {"\xF0\x9F\x98\x80x", 1, 4}, // four-byte character
        {"\xC3", 1, 1},              // truncated sequence: one invalid byte
        {"\xE2\x82x", 2, 2},         // broken sequence: each byte on its own
        {"\xC0\xAF", 1, 1},          // overlong form is invalid
        {"\xED\xA0\x80", 1, 1},      // surrogate is invalid
        {"\x80\x80", 1, 1},          // stray continuation byte
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Utf8Prefix(C.Text, C.Count), C.Bytes) << C.Text << " " << C.Count;
}

// Each stray byte becomes U+FFFD on its own; well-formed characters pass unchanged.
TEST(Utf8Test, InvalidBytesAreReplaced) {
    struct TCase {
        std::string_view Text;
        std::string_view Want;
    };
    const TCase Cases[] = {
        {"", ""},
        {"A\xC3\xA9\xE2\x82\xAC", "A\xC3\xA9\xE2\x82\xAC"},
        {"a\xC3", "a\xEF\xBF\xBD"},
        {"\xE2\x82x", "\xEF\xBF\xBD\xEF\xBF\xBDx"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80!", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!"},
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ReplaceInvalidUtf8(C.Text), C.Want) << C.Text;
}

} // namespace
