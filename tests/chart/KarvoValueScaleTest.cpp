// The value scale's arithmetic, without pixels: decade lines and bar heights for each pair of
// limits and plot height, and where a range's whisker goes.
#include <karvo/KarvoValueScale.h>
#include <karvo/platform/Numerics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace karvo;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

struct TLogCase {
    float Lower, Upper;
    int Height;
    std::vector<TDecadeTick> Ticks;          // bottom to top, heights above the bottom row
    std::vector<std::pair<float, int>> Bars; // value -> bar height (its top is Bottom - height)
};

TEST(KarvoValueScaleTest, DecadesAndBarTopsForEachPairOfLimits) {
    const TLogCase Cases[] = {
        // The default limits in the 578 x 279 chart's plot: a decade every 44.75 rows. The float
        // 0.01 lies just below 0.01, which lifts every decade a hair: 89.5000002 rounds up.
        {0.01f,
         100,
         179,
         {{-2, 0}, {-1, 45}, {0, 90}, {1, 134}, {2, 179}},
         {{0.001f, 4},
          {0.01f, 4},
          {0.05f, 31},
          {1, 90},
          {10, 134},
          {99, 176},
          {100, 176},
          {1e30f, 176}}},
        // Limits off the decades: the decades between them only.
        {0.02f,
         50,
         100,
         {{-1, 21}, {0, 50}, {1, 79}},
         {{0.03f, 5}, {0.1f, 21}, {10, 79}, {49, 97}}},
        {1, 1e6f, 200, {{0, 0}, {1, 33}, {2, 67}, {3, 100}, {4, 133}, {5, 167}, {6, 200}}, {}},
        // An end a float's precision off its decade still carries that decade's line.
        {0.001f, 1, 60, {{-3, 0}, {-2, 20}, {-1, 40}, {0, 60}}, {{0.002f, 6}, {0.5f, 54}}},
        // A plot too low for the body's clamps: the top clamp wins, as on the linear scale; the
        // middle decade's 2.5 rows round to even.
        {1, 100, 5, {{0, 0}, {1, 2}, {2, 5}}, {{50, 2}}},
    };
    for (const TLogCase& C : Cases) {
        const TValueScale Scale = TValueScale::Logarithmic(C.Lower, C.Upper);
        const TDecadeTicks Ticks = DecadeTicks(Scale, C.Height, 1);
        const std::vector<TDecadeTick> Got(Ticks.Ticks.begin(), Ticks.Ticks.begin() + Ticks.Count);
        EXPECT_EQ(Got, C.Ticks) << C.Lower << ".." << C.Upper << " in " << C.Height;
        for (auto [Value, Height] : C.Bars)
            EXPECT_EQ(Scale.Height(Value, C.Height), Height) << Value << " on " << C.Lower;
    }
}

TEST(KarvoValueScaleTest, CrowdedDecadesAreThinnedToMultiplesOfAStride) {
    // 84 decades in 179 rows, a label 14 rows high: every 7th decade, 1e-42 to 1e35.
    const TValueScale Scale = TValueScale::Logarithmic(std::numeric_limits<float>::denorm_min(),
                                                       std::numeric_limits<float>::max());
    const TDecadeTicks Ticks = DecadeTicks(Scale, 179, 14);
    EXPECT_EQ(Ticks.Stride, 7);
    ASSERT_EQ(Ticks.Count, 12);
    EXPECT_EQ(Ticks.Ticks[0].Exponent, -42);
    EXPECT_EQ(Ticks.Ticks[11].Exponent, 35);
    for (int I = 1; I < Ticks.Count; ++I)
        EXPECT_GE(Ticks.Ticks[std::size_t(I)].Height - Ticks.Ticks[std::size_t(I - 1)].Height, 14);
    // No plot, no lines.
    EXPECT_EQ(DecadeTicks(Scale, 0, 14).Count, 0);
    EXPECT_EQ(DecadeTicks(Scale, -20, 14).Count, 0);
}

TEST(KarvoValueScaleTest, ALogarithmicScaleNeedsRoomAbovePositiveFiniteLimits) {
    const std::pair<float, float> Refused[] = {{0, 100}, {-1, 100},  {100, 100},
                                               {10, 1},  {NaN, 100}, {1, NaN},
                                               {1, Inf}, {Inf, Inf}, {-Inf, 100}};
    for (auto [Lower, Upper] : Refused)
        EXPECT_THROW(TValueScale::Logarithmic(Lower, Upper), EInvalidOp) << Lower << " " << Upper;
    EXPECT_THROW(DecadeTicks(TValueScale::Linear(100), 179, 14), EInvalidOp);
}

TEST(KarvoValueScaleTest, OnlyALogarithmicScaleHasEmptyBars) {
    const TValueScale Log = TValueScale::Logarithmic(0.01f, 100);
    const TValueScale Linear = TValueScale::Linear(100);
    for (float V : {0.01f, 0.001f, 0.0f, -5.0f, NaN, -Inf}) {
        EXPECT_TRUE(Log.Empty(V)) << V;
        EXPECT_FALSE(Linear.Empty(V)) << V;
    }
    for (float V : {0.0101f, 1.0f, 100.0f, Inf})
        EXPECT_FALSE(Log.Empty(V)) << V;
    // The linear scale keeps its own arithmetic, faults included.
    EXPECT_EQ(Linear.Height(50, 179), 90);
    EXPECT_THROW(Linear.Height(NaN, 179), EInvalidOp);
    // Distances between places held to the scale: a value below the bottom is at the bottom.
    EXPECT_EQ(Log.Distance(0.001f, 1, 179), Log.Distance(0.01f, 1, 179));
    EXPECT_EQ(Log.Distance(1, 10, 179), 45);
}

TEST(KarvoValueScaleTest, WhiskerEndsAreHeldToTheScaleAndOpenWhereTheyLeaveIt) {
    struct Case {
        TValueScale Scale;
        TBarRange Range;
        TWhiskerHeights Whisker;
    };
    const TValueScale Linear = TValueScale::Linear(100);
    const TValueScale Log = TValueScale::Logarithmic(0.01f, 100);
    const float Max = std::numeric_limits<float>::max();
    const Case Cases[] = {
        {Linear, {51.2f, 55.9f}, {100, 92, false, false}},
        {Linear, {50, 50}, {90, 90, false, false}},
        {Linear, {0, 100}, {176, 4, false, false}},
        // Ends far beyond the scale are never scaled: no fault, the edge and an open end.
        {Linear, {-Max, Max}, {176, 4, true, true}},
        {Linear, {120, 130}, {176, 176, true, false}},
        {Log, {0.001f, 1}, {90, 4, false, true}},
        // On the logarithmic scale the bottom itself is as far as a range can be read.
        {Log, {0.01f, 10}, {134, 4, false, true}},
        {Log, {-3, 1e30f}, {176, 4, true, true}},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(WhiskerHeights(C.Scale, C.Range, 179), C.Whisker)
            << C.Range.Low() << " to " << C.Range.High() << (C.Scale.Log() ? " log" : "");
}

TEST(KarvoValueScaleTest, DecadeLabels) {
    const std::pair<int, std::string> Cases[] = {{0, "1"},      {1, "10"},      {4, "10000"},
                                                 {-1, "0.1"},   {-4, "0.0001"}, {5, "1E+05"},
                                                 {-5, "1E-05"}, {38, "1E+38"},  {-45, "1E-45"}};
    for (const auto& [Exponent, Label] : Cases)
        EXPECT_EQ(DecadeLabel(Exponent), Label) << Exponent;
}

} // namespace
