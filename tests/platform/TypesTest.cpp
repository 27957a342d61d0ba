#include <karvo/platform/Types.h>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

TEST(TypesTest, SystemColoursResolveThroughTheTable) {
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
    EXPECT_EQ(ColorToRGB(clSilver), 0xC0C0C0u);
    SetSysColor(COLOR_BTNFACE, 0x123456);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0x123456u);
    ResetSysColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
    TColor C = clBlack;
    EXPECT_TRUE(IdentToColor("clNavy", C));
    EXPECT_EQ(C, clNavy);
    EXPECT_FALSE(IdentToColor("clPurple", C));
}

} // namespace
