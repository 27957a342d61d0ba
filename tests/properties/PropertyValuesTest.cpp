/*
 * Checks the readers that turn property text into colours, booleans and floats, and the colour
 * texts refused with EPropertyError.
 */
#include <karvo/PropertyValues.h>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

TEST(PropertyValuesTest, ColoursReadAsNamesHexAndNumbers) {
    EXPECT_EQ(ParseColor("clSilver"), clSilver);
    EXPECT_EQ(ParseColor("$00C0C0C0"), clSilver);
    EXPECT_EQ(ParseColor("0x000000FF"), clRed);
    EXPECT_EQ(ParseColor("$8000000F"), clBtnFace);
    // This is 0x8000000F read as a signed 32-bit number, hence the same system colour.
    EXPECT_EQ(ParseColor("-2147483633"), clBtnFace);
    // #RRGGBB is red first; TColor keeps red in its low byte.
    EXPECT_EQ(ParseColor("#FF0000"), clRed);
    EXPECT_EQ(ParseColor("#0000ff"), clBlue);
    EXPECT_EQ(ParseColor("#123456"), TColor(0x00563412));
    // Six characters after "#" are not enough: "#+12345" has them, but a sign is no hex digit.
    for (const char* Bad : {"", "$", "$123456789", "$-1", "0x", "clNothing", "12x", "#", "#FFF",
                            "#1234567", "#12345G", "#+12345", "# 12345"})
        EXPECT_THROW(ParseColor(Bad), EPropertyError) << Bad;
    EXPECT_TRUE(ParseBoolean("TRUE"));
    EXPECT_FALSE(ParseBoolean("False"));
    EXPECT_EQ(ParseSingle("53.73"), 53.73f);
    EXPECT_EQ(ParseSingle("+1e2"), 100.0f);
}

} // namespace
