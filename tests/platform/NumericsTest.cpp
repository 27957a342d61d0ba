/*
 * Checks that rounding, narrowing and arithmetic on long double values give the exact result or
 * throw a typed exception. The tests share only the two constants below and can run in any order.
 * Inputs are long double literals, so ties and limits arrive unrounded.
 */
#include <karvo/platform/Numerics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace karvo;

namespace {

constexpr long double Inf = std::numeric_limits<long double>::infinity();
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();

TEST(NumericsTest, RoundIsTiesToEvenAndTruncTowardZero) {
    struct Case {
        long double X;
        std::int64_t Rounded, Truncated;
    };
    // A tie goes to the even neighbour: 1.5 gives 2, but 2.5 also gives 2.
    const Case Cases[] = {
        {0.5L, 0, 0},       {1.5L, 2, 1},
        {2.5L, 2, 2},       {-0.5L, 0, 0},
        {-1.5L, -2, -1},    {101.5L, 102, 101},
        {170.5L, 170, 170}, {2.49999L, 2, 2},
        {-2.7L, -3, -2},    {-9223372036854775808.0L, INT64_MIN, INT64_MIN},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Round(C.X), C.Rounded) << double(C.X);
        EXPECT_EQ(Trunc(C.X), C.Truncated) << double(C.X);
    }
}

TEST(NumericsTest, RoundingWhatNoIntegerHoldsRaisesInvalidOp) {
    // 9223372036854775808 is 2^63, one above INT64_MAX, while its negative is INT64_MIN and
    // converts.
    for (long double X : {NaN, Inf, -Inf, 9223372036854775808.0L, -1e30L}) {
        EXPECT_THROW(Round(X), EInvalidOp) << double(X);
        EXPECT_THROW(Trunc(X), EInvalidOp) << double(X);
    }
    EXPECT_EQ(ToInteger(INT32_MAX), INT32_MAX);
    // Widened before the addition, which would overflow in int.
    EXPECT_THROW(ToInteger(std::int64_t(INT32_MAX) + 1), EInvalidOp);
    EXPECT_THROW(ToInteger(std::int64_t(INT32_MIN) - 1), EInvalidOp);
}

TEST(NumericsTest, ArithmeticTrapsLikeTheFpu) {
    // 1e4000 is far beyond double's range, about 1.8e308, so Big needs a wider long double.
    const Extended Zero(0), One(1), Big(1e4000L);
    EXPECT_THROW(One / Zero, EZeroDivide);
    EXPECT_THROW(Zero / Zero, EInvalidOp);
    EXPECT_THROW(Extended(Inf) - Extended(Inf), EInvalidOp);
    EXPECT_THROW(Extended(Inf) * Zero, EInvalidOp);
    EXPECT_THROW(Extended(NaN) + One, EInvalidOp);
    EXPECT_THROW((void)(Extended(NaN) < One), EInvalidOp);
    EXPECT_THROW(Big * Big, EOverflow);
    EXPECT_THROW(Sqrt(Extended(-1)), EInvalidOp);
    EXPECT_THROW(ToDouble(Big), EOverflow);
    // Infinite operands are exact, not faults.
    EXPECT_EQ((Extended(Inf) / Extended(100)).Value(), Inf);
    // Only a finite nonzero dividend raises EZeroDivide.
    EXPECT_EQ((Extended(Inf) / Zero).Value(), Inf);
}

TEST(NumericsTest, DoubleHeldStepRoundsDifferentlyFromExtended) {
    // 179 / 10 held in a double is just below 17.9, so five steps stay below 89.5.
    const double Step = ToDouble(Extended(179) / Extended(10));
    // An exact 89.5 would tie to the even 90, so 89 shows the double's error survives the product.
    EXPECT_EQ(Round(Extended(5) * Extended(Step)), 89);
}

} // namespace
