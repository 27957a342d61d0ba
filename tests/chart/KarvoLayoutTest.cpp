/*
 * Checks the chart's size arithmetic on plain integers, with no chart, canvas or font involved.
 * The outer size gives the plot's rectangle and the legend's width, the plot width gives the font
 * size, and the plot's position with the measured text cell gives the legend's boxes and lines.
 * Each stage is fed fixed numbers rather than the result of the stage before, so a failure points
 * at one function.
 */
#include "tests/support/Printers.h"
#include <karvo/KarvoLayout.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace karvo;

TEST(KarvoLayoutTest, PlotWorkedExamples) {
    struct Case {
        int Width, Height;
        bool Legend;
        TKarvoLayout Expected; // plot width, plot height, legend width, left, top
    };
    // The expected figures leave 50 pixels on each side and a plot height of about 0.866 of its
    // width, rounded. For 578x279 with a legend, 578 - 100 - 236 leaves 242 across, but the 179
    // rows allow only 207; centring in the spare 35 puts the left edge at 50 + 17 = 67. Plots of
    // negative size are expected as they come, not clamped to zero.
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

// About 0.408 of the chart's width, rounded, so 590 is the first width to pass the layout's cap of
// 240.
TEST(KarvoLayoutTest, UncappedLegendWidth) {
    EXPECT_EQ(UncappedLegendWidth(385), 157);
    EXPECT_EQ(UncappedLegendWidth(589), 240);
    EXPECT_EQ(UncappedLegendWidth(590), 241);
    EXPECT_EQ(UncappedLegendWidth(600), 245);
    EXPECT_EQ(UncappedLegendWidth(0), 0);
}

TEST(KarvoLayoutTest, ScaledFontSizeFollowsThePlotWidth) {
    struct Case {
        int PlotWidth, Cap, Size;
    };
    // The sizes fit Trunc(Sqrt(width / 3)) - 1, held between 1 and the cap: 363 / 3 = 121 gives
    // 10, while 362 drops to 9.
    const Case Cases[] = {
        {207, 10, 7}, {207, 8, 7}, {300, 10, 9}, {300, 8, 8}, {363, 10, 10}, {362, 10, 9},
        {363, 8, 8},  {120, 8, 5}, {146, 8, 5},  {147, 8, 6}, {191, 8, 6},   {192, 8, 7},
        {242, 8, 7},  {243, 8, 8}, {27, 8, 2},   {26, 8, 1},  {0, 8, 1},     {-50, 10, 1},
    };
    // The cap goes first here though the table lists the width first; both are ints, so a swap
    // would still compile.
    for (const Case& C : Cases)
        EXPECT_EQ(ScaledFontSize(C.Cap, C.PlotWidth), C.Size) << C.PlotWidth << " cap " << C.Cap;
}

TEST(KarvoLayoutTest, LegendWorkedExamples) {
    struct TCase {
        const char* What;
        TLegendMeasures Measures; // plot left, top, width; cw, ch; widest name; lines
        TRect Box, RightShadow, BottomShadow;
        std::vector<std::pair<int, TLegendLine>> Lines; // K: number, swatch, name, band
    };
    constexpr int G = 1'000'000'000; // ClipCoordinate's limit
    // In the first case the box starts two cells right of the plot, 67 + 207 + 14 = 288, and two
    // lines above its top, 50 - 22 = 28. It is seven cells plus the widest name across, 49 + 60 =
    // 109, and 13 lines of 11 high. The shadows are offset by half a cell, truncated: 3 across, 5
    // down.
    const TCase Cases[] = {
        {"578 x 279, twelve names 60 wide",
         {67, 50, 207, 7, 11, 60, 12},
         {288, 28, 397, 171},
         {397, 33, 400, 171},
         {291, 171, 400, 176},
         {{1, {{295, 34}, {309, 34, 323, 43}, {330, 33}, {330, 33, 390, 44}}},
          {2, {{295, 45}, {309, 45, 323, 54}, {330, 44}, {330, 44, 390, 55}}},
          {12, {{295, 155}, {309, 155, 323, 164}, {330, 154}, {330, 154, 390, 165}}}}},
        {"one line in a 5 x 8 cell",
         {50, 137, 146, 5, 8, 40, 1},
         {206, 121, 281, 137},
         {281, 125, 283, 137},
         {208, 137, 283, 141},
         {{1, {{211, 125}, {221, 125, 231, 132}, {236, 125}, {236, 125, 276, 133}}}}},
        // Here k - 0.45 and k + 0.45 lines are whole numbers of pixels.
        {"ch a multiple of 20, empty names",
         {0, 40, 100, 10, 20, 0, 2},
         {120, 0, 190, 60},
         {190, 10, 195, 60},
         {125, 60, 195, 70},
         {{1, {{130, 11}, {150, 11, 170, 29}, {180, 10}, {180, 10, 180, 30}}},
          {2, {{130, 31}, {150, 31, 170, 49}, {180, 30}, {180, 30, 180, 50}}}}},
        {"beyond 32 bits, clipped",
         {2'000'000'000, -2'000'000'000, 2'000'000'000, 7, 11, 60, 1},
         {G, -G, G, -G},
         {G, -G, G, -G},
         {G, -G, G, -G},
         {{1, {{G, -G}, {G, -G, G, -G}, {G, -G}, {G, -G, G, -G}}}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        const TLegendLayout L = CalcLegendLayout(C.Measures);
        EXPECT_EQ(L.Box, C.Box);
        EXPECT_EQ(L.RightShadow, C.RightShadow);
        EXPECT_EQ(L.BottomShadow, C.BottomShadow);
        // Only the listed lines are compared, such as 1, 2 and 12 of twelve; K counts from 1, the
        // records from 0.
        for (const auto& [K, Line] : C.Lines) {
            SCOPED_TRACE("line " + std::to_string(K));
            const TLegendLine& Got = L.Lines[std::size_t(K - 1)];
            EXPECT_EQ(Got.Number, Line.Number);
            EXPECT_EQ(Got.Swatch, Line.Swatch);
            EXPECT_EQ(Got.Name, Line.Name);
            EXPECT_EQ(Got.Band, Line.Band);
        }
        // Lines beyond the measures' stay empty.
        for (std::size_t I = std::size_t(C.Measures.Lines); I < L.Lines.size(); ++I)
            EXPECT_EQ(L.Lines[I], TLegendLine{}) << "index " << I;
    }
}

TEST(KarvoLayoutTest, LegendOfMoreLinesThanRecordsThrows) {
    // One below zero and one past the last record; the full count must still pass, which pins the
    // bound exactly.
    for (int Lines : {-1, MaxLegendLines + 1}) {
        TLegendMeasures M{67, 50, 207, 7, 11, 60, Lines};
        EXPECT_THROW(CalcLegendLayout(M), std::out_of_range) << Lines;
    }
    EXPECT_NO_THROW(CalcLegendLayout({67, 50, 207, 7, 11, 60, MaxLegendLines}));
}
