#include <karvo/ValueFormat.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

using namespace karvo;

namespace {

struct TFormatCase {
    double Value;
    int Decimals;
    const char* Separator;
    const char* Expected;
};

void PrintTo(const TFormatCase& C, std::ostream* Out) {
    *Out << C.Value << " with " << C.Decimals << " decimals";
}

class ValueFormatTest : public testing::TestWithParam<TFormatCase> {};

TEST_P(ValueFormatTest, FormatTipValueGivesTheFixedText) {
    const TFormatCase& C = GetParam();
    EXPECT_EQ(FormatTipValue(C.Value, C.Decimals, C.Separator), C.Expected)
        << "value " << C.Value << ", decimals " << C.Decimals;
}

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Table, ValueFormatTest,
    testing::Values(
        // Half away from zero, not ties to even.
        TFormatCase{45.5, 0, ".", "46"}, TFormatCase{44.5, 0, ".", "45"},
        TFormatCase{-44.5, 0, ".", "-45"}, TFormatCase{45.5, 2, ".", "45.50"},
        TFormatCase{5.25, 2, ".", "5.25"}, TFormatCase{-5.25, 2, ".", "-5.25"},
        TFormatCase{0.0, 2, ".", "0.00"}, TFormatCase{-0.0, 2, ".", "0.00"},
        TFormatCase{0.0, 0, ".", "0"},
        // Rounds on the 18-digit decimal, not on the binary value: 0.125f is exact, 2.675 is
        // 2.67499999999999982236431605997495353221893310546875 in binary.
        TFormatCase{0.125, 2, ".", "0.13"}, TFormatCase{2.675, 2, ".", "2.67"},
        // 1.0049999999999998934 has 18 digits 1.00499999999999989: below the tie.
        TFormatCase{1.005, 2, ".", "1.00"},
        // A negative value that rounds to zero carries no sign.
        TFormatCase{-0.004, 2, ".", "0.00"}, TFormatCase{-0.4, 0, ".", "0"},
        TFormatCase{-0.005, 2, ".", "-0.01"}, TFormatCase{0.0004, 3, ".", "0.000"},
        TFormatCase{0.0005, 3, ".", "0.001"}, TFormatCase{0.5, 0, ".", "1"},
        // Below 1 the integer part is "0"; leading zeros of the fraction are kept.
        TFormatCase{0.0123456789, 8, ".", "0.01234568"},
        // At most 9 significant digits; places beyond them are "0". The float 123456.789f is
        // 123456.7890625 exactly.
        TFormatCase{double(123456.789f), 8, ".", "123456.78900000"},
        TFormatCase{123456789.123, 2, ".", "123456789.00"},
        TFormatCase{12345678.96, 2, ".", "12345679.00"},
        // Carry through all nines adds a digit.
        TFormatCase{9.996, 2, ".", "10.00"}, TFormatCase{99.5, 0, ".", "100"},
        // More than 9 integer digits after rounding: exponent form.
        TFormatCase{999999999.4, 0, ".", "999999999"},
        TFormatCase{999999999.5, 0, ".", "1.00000000E+09"},
        TFormatCase{12345678900.0, 2, ".", "1.23456789E+10"},
        TFormatCase{-12345678951.0, 0, ",", "-1,23456790E+10"},
        TFormatCase{1e300, 8, ".", "1.00000000E+300"},
        TFormatCase{std::numeric_limits<double>::max(), 2, ".", "1.79769313E+308"},
        // Non-finite values have no sign.
        TFormatCase{Inf, 2, ".", "INF"}, TFormatCase{-Inf, 2, ".", "INF"},
        TFormatCase{NaN, 2, ".", "NAN"}, TFormatCase{-NaN, 0, ".", "NAN"},
        // The locale's separator, of any length.
        TFormatCase{45.5, 2, ",", "45,50"},
        TFormatCase{-5.25, 3, "\xd9\xab",
                    "-5\xd9\xab"
                    "250"},
        // Decimals outside 0 to 8 are clamped.
        TFormatCase{1.5, -3, ".", "2"}, TFormatCase{1.0 / 3.0, 12, ".", "0.33333333"},
        // The smallest double: only zeros survive.
        TFormatCase{std::numeric_limits<double>::denorm_min(), 8, ".", "0.00000000"},
        TFormatCase{-std::numeric_limits<double>::denorm_min(), 8, ".", "0.00000000"}));

TEST(ValueFormatTest, TipTextShowsNameValueAndDifference) {
    EXPECT_EQ(TipText("Liquid", 45.5f, 40.25f, true, 2, "."), "Liquid, 45.50 [+5.25]");
    EXPECT_EQ(TipText("Liquid", 45.5f, 40.25f, false, 2, "."), "Liquid, 45.50");
    EXPECT_EQ(TipText("Liquid", 40.25f, 45.5f, true, 2, "."), "Liquid, 40.25 [-5.25]");
    EXPECT_EQ(TipText("Liquid", 45.5f, 45.5f, true, 2, "."), "Liquid, 45.50 [0.00]");
    EXPECT_EQ(TipText("", 45.5f, 40.25f, true, 0, ","), ", 46 [+5]");
    // The suffix follows each value; the accessible text is the tip without the name.
    EXPECT_EQ(TipText("Liquid", 45.5f, 40.25f, true, 2, ".", " %"), "Liquid, 45.50 % [+5.25 %]");
    EXPECT_EQ(ValueText(45.5f, 40.25f, false, 2, ".", " %"), "45.50 %");
    // A tiny positive difference that rounds to zero still takes the plus sign.
    EXPECT_EQ(TipText("A", 1.0001f, 1.0f, true, 2, "."), "A, 1.00 [+0.00]");
}

TEST(ValueFormatTest, TipTextNonFiniteValuesShowAsText) {
    const float FInf = std::numeric_limits<float>::infinity();
    const float FNaN = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(TipText("A", FInf, 1.0f, true, 2, "."), "A, INF [+INF]");
    EXPECT_EQ(TipText("A", 1.0f, FInf, true, 2, "."), "A, 1.00 [INF]");
    EXPECT_EQ(TipText("A", FInf, FInf, true, 2, "."), "A, INF [NAN]");
    EXPECT_EQ(TipText("A", FNaN, 1.0f, true, 2, "."), "A, NAN [NAN]");
    // The extreme floats differ by far more than 9 integer digits.
    EXPECT_EQ(TipText("A", std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                      true, 0, "."),
              "A, 3.40282347E+38 [+6.80564693E+38]");
}

// Restores an environment variable when the test ends.
class TEnvGuard {
public:
    explicit TEnvGuard(const char* Name) : FName(Name) {
        if (const char* Old = std::getenv(Name)) FOld = Old, FHad = true;
    }
    ~TEnvGuard() {
        if (FHad)
            setenv(FName.c_str(), FOld.c_str(), 1);
        else
            unsetenv(FName.c_str());
    }

private:
    std::string FName;
    std::string FOld;
    bool FHad = false;
};

TEST(ValueFormatTest, LocaleDecimalSeparatorFallsBackToPoint) {
    TEnvGuard Guard("LC_ALL");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(LocaleDecimalSeparator(), ".");
    // A locale that does not exist cannot be opened: the point stands in.
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    EXPECT_EQ(LocaleDecimalSeparator(), ".");
}

TEST(ValueFormatTest, LocaleDecimalSeparatorLeavesTheProcessLocaleAlone) {
    const std::string Before = std::setlocale(LC_NUMERIC, nullptr);
    LocaleDecimalSeparator();
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), Before);
}

} // namespace
