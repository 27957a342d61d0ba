// Where bar N is, against the edges the bars were drawn at and the points a press hit before
// one value answered for both.
#include "tests/support/Printers.h"
#include <karvo/KarvoSlots.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace karvo;

namespace {

// Per bar: its drawn edges, the first and last column a press hits, the tip's column.
struct TColumns {
    // Right is the first column after the slot and equals the next bar's Left, while HitLast is
    // itself still a hit.
    int Left, Right, HitFirst, HitLast, Centre;
};

// The length of Bars is also the number of bars the slots are built for.
struct TCase {
    const char* Why;
    TKarvoLayout Layout;
    std::vector<TColumns> Bars;
};

// The expected columns follow from slot edges before rounding. In the first case twelve bars share
// columns 50 to 178, 128 / 12 = 10.67 each, so the edge between bars 1 and 2 is 60.67, drawn at
// 61. A press must lie more than one column inside the unrounded edges: bar 1 takes 52 to 59, and
// bar 2 starts at 62, just one column after its drawn edge.
TEST(KarvoSlotsTest, SlotsHoldTheDrawnAndHitRectanglesOfEveryBar) {
    const TCase Cases[] = {
        {"385 x 260 with its legend, twelve bars",
         CalcKarvoLayout(385, 260, true),
         {{50, 61, 52, 59, 55},
          {61, 71, 62, 70, 66},
          {71, 82, 73, 80, 77},
          {82, 93, 84, 91, 87},
          {93, 103, 94, 102, 98},
          {103, 114, 105, 112, 109},
          {114, 125, 116, 123, 119},
          {125, 135, 126, 134, 130},
          {135, 146, 137, 144, 141},
          {146, 157, 148, 155, 151},
          {157, 167, 158, 166, 162},
          {167, 178, 169, 176, 173}}},
        {"one bar", CalcKarvoLayout(385, 260, true), {{50, 178, 52, 176, 114}}},
        {"edges on whole pixels: a press on an edge's second column misses",
         {120, 100, 0, 10, 20},
         {{10, 40, 12, 38, 25},
          {40, 70, 42, 68, 55},
          {70, 100, 72, 98, 85},
          {100, 130, 102, 128, 115}}},
        {"578 x 279 without a legend, sixteen bars",
         CalcKarvoLayout(578, 279, false),
         {{185, 198, 187, 196, 191},
          {198, 211, 199, 209, 204},
          {211, 224, 212, 222, 217},
          {224, 237, 225, 235, 230},
          {237, 250, 238, 248, 243},
          {250, 263, 251, 261, 256},
          {263, 276, 264, 274, 269},
          {276, 288, 277, 287, 282},
          {288, 301, 290, 300, 295},
          {301, 314, 303, 313, 308},
          {314, 327, 316, 326, 321},
          {327, 340, 329, 339, 334},
          {340, 353, 342, 352, 347},
          {353, 366, 355, 365, 360},
          {366, 379, 368, 378, 373},
          {379, 392, 381, 390, 386}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Why);
        const int N = int(C.Bars.size());
        const TSlots Slots(C.Layout, N);
        ASSERT_EQ(Slots.Count(), N);
        const int T = C.Layout.PlotTop, B = C.Layout.PlotTop + C.Layout.PlotHeight;
        for (int I = 1; I <= N; ++I) {
            // Bars count from 1 and the table from 0; HitBar keeps 0 for a press on no bar.
            const TColumns& E = C.Bars[std::size_t(I - 1)];
            SCOPED_TRACE(I);
            EXPECT_EQ(Slots.Slot(I), (TRect{E.Left, T, E.Right, B}));
            // Starting one column in leaves the shared edge column to neither neighbour: bar 1 of
            // the first case covers 51 to 60 and bar 2 starts at 62. The rectangle also takes in
            // row B.
            EXPECT_EQ(Slots.Drawn(I), (TRect{E.Left + 1, T, E.Right, B + 1}));
            EXPECT_EQ(Slots.Hit(I), (TRect{E.HitFirst, T + 2, E.HitLast + 1, B - 1}));
            EXPECT_EQ(Slots.Centre(I), (TPoint{E.Centre, T + C.Layout.PlotHeight / 2}));
            // Just inside and just outside the hit rectangle.
            EXPECT_EQ(Slots.HitBar(E.HitFirst, T + 2), I);
            EXPECT_EQ(Slots.HitBar(E.HitLast, B - 2), I);
            EXPECT_NE(Slots.HitBar(E.HitFirst - 1, T + 2), I);
            EXPECT_NE(Slots.HitBar(E.HitLast + 1, T + 2), I);
            // Rows T + 1 and B - 1 are the nearest misses, since hits run from T + 2 to B - 2.
            EXPECT_EQ(Slots.HitBar(E.Centre, T + 1), 0);
            EXPECT_EQ(Slots.HitBar(E.Centre, B - 1), 0);
        }
    }
}

TEST(KarvoSlotsTest, NoBarsNoSlotsAndNoMoreThanTheRecords) {
    const TKarvoLayout Layout = CalcKarvoLayout(385, 260, true);
    // Column 100 belongs to bar 5 when this layout has twelve bars, so with none it must give 0.
    EXPECT_EQ(TSlots(Layout, 0).HitBar(100, 120), 0);
    EXPECT_EQ(TSlots().Count(), 0);
    // One past each end of the accepted range: a bad count is refused by the constructor, not
    // clamped.
    EXPECT_THROW(TSlots(Layout, MaxSlots + 1), std::out_of_range);
    EXPECT_THROW(TSlots(Layout, -1), std::out_of_range);
}

} // namespace
