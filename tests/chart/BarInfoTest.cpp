/*
 * Checks two limits of the chart's bar records: the length of a name and the range of valid
 * indexes.
 */
#include <karvo/BarInfo.h>
#include <karvo/Karvo.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace karvo;

TEST(BarInfoTest, NameCutAtFiftyCharactersNeverInsideOne) {
    TBarInfo Info;
    Info.Name = std::string(60, 'x');
    EXPECT_EQ(Info.Name.str(), std::string(50, 'x'));

    // 49 ASCII characters and then two-byte characters: the fiftieth is kept whole.
    Info.Name = std::string(49, 'a') + "\xC3\xA4\xC3\xB6";
    // 51 characters went in; the 50 kept take 51 bytes, so the limit counts characters, not bytes.
    EXPECT_EQ(Info.Name.str(), std::string(49, 'a') + "\xC3\xA4");

    // A shorter name leaves nothing of the longer one behind.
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
