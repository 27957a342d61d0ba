#include <karvo/platform/Contrast.h>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

// WCAG's published extremes and the choice of text colour on the papers the charts use.
TEST(ContrastTest, RatiosAndTheReadableTextColour) {
    EXPECT_DOUBLE_EQ(ContrastRatio(clBlack, clWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(clWhite, clBlack), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(clNavy, clNavy), 1.0);
    EXPECT_NEAR(ContrastRatio(clWhite, TColor(0x767676)), 4.54, 0.01); // the AA grey on white

    const struct {
        TColor Background;
        TColor Text;
    } Cases[] = {
        {clWhite, clBlack},
        {clSilver, clBlack},
        {clBtnFace, clBlack},
        {clInfoBk, clBlack},
        {clYellow, clBlack},
        {clBlack, clWhite},
        {clNavy, clWhite},
        {TColor(0x3a3a3a), clWhite},
        {TColor(0x595959), clWhite},
        {TColor(0x777777), clBlack},
        {TColor(0x6a6a6a), clWhite}, // black would give 3.9:1, below 4.5:1
        {clRed, clBlack},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Background);
        EXPECT_EQ(ReadableTextColor(C.Background), C.Text);
        EXPECT_GE(ContrastRatio(ReadableTextColor(C.Background), C.Background), MinTextContrast);
    }
}

} // namespace
