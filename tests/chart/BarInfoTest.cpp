#include <karvo/BarInfo.h>
#include <karvo/Karvo.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace karvo;

TEST(BarInfoTest, Utf8PrefixCountsCharactersNotBytes) {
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

TEST(BarInfoTest, NameCutAtFiftyCharactersNeverInsideOne) {
    TBarInfo Info;
    Info.Name = std::string(60, 'x');
    EXPECT_EQ(Info.Name.str(), std::string(50, 'x'));

    // 49 ASCII characters and then two-byte characters: the fiftieth is kept whole.
    Info.Name = std::string(49, 'a') + "\xC3\xA4\xC3\xB6";
    EXPECT_EQ(Info.Name.str(), std::string(49, 'a') + "\xC3\xA4");

    Info.Name = "short";
    EXPECT_EQ(Info.Name.str(), "short");
}

TEST(BarInfoTest, ListIndexOutsideTheRecordsThrows) {
    TKarvo Chart(nullptr);
    TBarList& List = Chart.BarList();
    ASSERT_EQ(List.Count(), 16);
    EXPECT_NO_THROW(List.Items(0));
    EXPECT_NO_THROW(List.Items(15));
    EXPECT_THROW(List.Items(16), std::out_of_range);
    EXPECT_THROW(List.Items(-1), std::out_of_range);
    EXPECT_THROW(std::as_const(List)[16], std::out_of_range);
}
