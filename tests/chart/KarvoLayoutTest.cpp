#include <karvo/KarvoLayout.h>

#include <gtest/gtest.h>

using namespace karvo;

TEST(CalcKarvoLayout, WorkedExamples) {
    struct Case {
        int Width, Height;
        bool Legend;
        TKarvoLayout Expected; // plot width, plot height, legend width, left, top
    };
    const Case Cases[] = {
        {385, 260, true, {128, 111, 157, 50, 74}},  // cut in height from 160
        {385, 260, false, {185, 160, 0, 100, 50}},  // cut in width from 285
        {578, 279, true, {207, 179, 236, 67, 50}},  // cut in width from 242
        {600, 500, true, {260, 225, 240, 50, 137}}, // legend capped from 245
        {589, 400, true, {249, 216, 240, 50, 92}},  // 240 uncapped
        {590, 400, true, {250, 217, 240, 50, 91}},  // capped from 241
        {219, 300, false, {119, 103, 0, 50, 98}},   // notice only
        {220, 300, false, {120, 104, 0, 50, 98}},   // notice and elements
        {221, 300, false, {121, 105, 0, 50, 97}},   // frame and elements
        {150, 150, true, {-11, -10, 61, 50, 80}},   // no room at all
        {0, 0, false, {-115, -100, 0, 57, 50}},     {100, 100, true, {-41, -36, 41, 50, 68}},
    };
    for (const Case& C : Cases) {
        const TKarvoLayout L = CalcKarvoLayout(C.Width, C.Height, C.Legend);
        const TKarvoLayout& E = C.Expected;
        EXPECT_EQ(L.PlotWidth, E.PlotWidth) << C.Width << "x" << C.Height << " " << C.Legend;
        EXPECT_EQ(L.PlotHeight, E.PlotHeight) << C.Width << "x" << C.Height << " " << C.Legend;
        EXPECT_EQ(L.LegendWidth, E.LegendWidth) << C.Width << "x" << C.Height << " " << C.Legend;
        EXPECT_EQ(L.PlotLeft, E.PlotLeft) << C.Width << "x" << C.Height << " " << C.Legend;
        EXPECT_EQ(L.PlotTop, E.PlotTop) << C.Width << "x" << C.Height << " " << C.Legend;
    }
}

TEST(CalcKarvoLayout, UncappedLegendWidth) {
    EXPECT_EQ(UncappedLegendWidth(385), 157);
    EXPECT_EQ(UncappedLegendWidth(589), 240);
    EXPECT_EQ(UncappedLegendWidth(590), 241);
    EXPECT_EQ(UncappedLegendWidth(600), 245);
    EXPECT_EQ(UncappedLegendWidth(0), 0);
}

TEST(ScaledFontSize, FollowsThePlotWidth) {
    struct Case {
        int PlotWidth, Cap, Size;
    };
    const Case Cases[] = {
        {207, 10, 7}, {207, 8, 7}, {300, 10, 9}, {300, 8, 8}, {363, 10, 10}, {362, 10, 9},
        {363, 8, 8},  {120, 8, 5}, {146, 8, 5},  {147, 8, 6}, {191, 8, 6},   {192, 8, 7},
        {242, 8, 7},  {243, 8, 8}, {27, 8, 2},   {26, 8, 1},  {0, 8, 1},     {-50, 10, 1},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ScaledFontSize(C.Cap, C.PlotWidth), C.Size) << C.PlotWidth << " cap " << C.Cap;
}
