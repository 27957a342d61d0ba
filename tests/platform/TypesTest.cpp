#include <karvo/platform/Types.h>

#include <gtest/gtest.h>

#include <string>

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

// Names and colours read both ways from one list: a system colour by its own name, a plain
// colour that has a name by it, any other colour by none.
TEST(TypesTest, ColourNamesBothWays) {
    struct TCase {
        TColor Color;
        const char* Name; // nullptr: no name
    };
    const TCase Cases[] = {{clBlack, "clBlack"},   {clSilver, "clSilver"}, {clBtnFace, "clBtnFace"},
                           {clInfoBk, "clInfoBk"}, {clWhite, "clWhite"},   {0x00123456, nullptr}};
    for (const TCase& C : Cases) {
        std::string Name = "unchanged";
        EXPECT_EQ(ColorToIdent(C.Color, Name), C.Name != nullptr) << C.Color;
        EXPECT_EQ(Name, C.Name ? C.Name : "unchanged");
        TColor Back = 0;
        if (C.Name) {
            EXPECT_TRUE(IdentToColor(Name, Back) && Back == C.Color) << Name;
        }
    }
}

} // namespace
