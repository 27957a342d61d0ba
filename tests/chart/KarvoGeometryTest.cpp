// The chart's drawing arithmetic, without pixels.
#include <karvo/KarvoGeometry.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace karvo;

namespace {

// The 578 x 279 chart with its legend: L = 67, W = 207, H = 179.
constexpr int L = 67, W = 207, H = 179;

// The left edge is added before rounding, and ties go to even: edge 2 is 67 + 34.5 = 101.5, so
// 102, and edge 6 is 170.5, so 170. Rounding the offset alone would put edge 2 at 101.
TEST(KarvoGeometryTest, SlotEdgesAndTickColumnsForTwelveBars) {
    const std::vector<int> Edges = {67, 84, 102, 119, 136, 153, 170, 188, 205, 222, 240, 257, 274};
    const std::vector<int> Ticks = {76, 93, 110, 127, 145, 162, 179, 196, 214, 231, 248, 265};
    for (int K = 0; K <= 12; ++K)
        EXPECT_EQ(SlotEdge(L, W, 12, K), Edges[std::size_t(K)]) << K;
    for (int I = 1; I <= 12; ++I)
        EXPECT_EQ(Round(SlotCentre(L, W, 12, I)), Ticks[std::size_t(I - 1)]) << I;
    EXPECT_THROW(SlotEdge(L, W, 0, 1), EZeroDivide);
}

// Row 5 is the delicate one: five steps of 17.9 make 89.5 on paper, which ties-to-even would turn
// into 90, yet 89 is expected.
TEST(KarvoGeometryTest, GridRowsUseADoubleStep) {
    const double Step = ScaleStep(H);
    const std::vector<int> Rows = {18, 36, 54, 72, 89, 107, 125, 143, 161};
    for (int I = 1; I <= 9; ++I)
        EXPECT_EQ(GridLineOffset(Step, I), Rows[std::size_t(I - 1)]) << I;
}

// The pairs fit half the height, rounded, less 2: 13 gives 6.5, then 6, then 4, while 15 gives
// 7.5, then 8, then 6. Small heights go negative.
TEST(KarvoGeometryTest, OverhangRoundsTiesToEven) {
    const std::pair<int, int> Cases[] = {{14, 5}, {13, 4}, {15, 6}, {11, 4},
                                         {3, 0},  {5, 0},  {2, -1}, {0, -2}};
    for (auto [Height, Overhang] : Cases)
        EXPECT_EQ(ScaleOverhang(Height), Overhang) << Height;
}

TEST(KarvoGeometryTest, ScaleLabels) {
    struct Case {
        float U;
        std::vector<std::string> Labels;
    };
    const Case Cases[] = {
        {100, {"90", "80", "70", "60", "50", "40", "30", "20", "10"}},
        {25, {"22", "20", "18", "15", "12", "10", "8", "5", "2"}},
        {0, {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {-100, {"-90", "-80", "-70", "-60", "-50", "-40", "-30", "-20", "-10"}},
        // Full 64-bit values, never cut to 32 bits.
        {1e10f,
         {"9000000000", "8000000000", "7000000000", "6000000000", "5000000000", "4000000000",
          "3000000000", "2000000000", "1000000000"}},
    };
    for (const Case& C : Cases)
        for (int I = 1; I <= 9; ++I)
            EXPECT_EQ(ScaleLabel(C.U, I), C.Labels[std::size_t(I - 1)]) << C.U << " " << I;
    EXPECT_THROW(ScaleLabel(3e38f, 1), EInvalidOp); // beyond 64 bits
}

// Here the margin is rounded before L is added, unlike in SlotEdge: 2.5 becomes 2 and gives 69,
// where rounding 69.5 would give 70.
TEST(KarvoGeometryTest, CentringTiesGoToEven) {
    EXPECT_EQ(CentredTextLeft(L, W, W - 5), L + 2);
    EXPECT_EQ(CentredTextLeft(L, W, W - 7), L + 4);
    EXPECT_EQ(CentredTextLeft(L, W, W + 3), L - 2); // wider than the plot
}

} // namespace
