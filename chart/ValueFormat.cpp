#include <karvo/ValueFormat.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace karvo {

namespace {

constexpr int MaxSignificant = 9;
constexpr int MaxDecimals = 8;
// Digits of the exact binary value that the rounding starts from.
constexpr int ExpandedDigits = 18;

// The magnitude of a value as decimal digits: Value = 0.Digits * 10^Point.
struct TDecimal {
    std::string Digits;
    int Point = 0;
};

// |V| (finite, non-zero) to ExpandedDigits significant digits, rounded to nearest.
TDecimal Expand(double V) {
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.*e", ExpandedDigits - 1, std::fabs(V));
    // Buffer holds "d.ddddddddddddddddde[+-]xx".
    TDecimal Result;
    const char* P = Buffer;
    for (; *P != 'e'; ++P)
        if (*P >= '0' && *P <= '9') Result.Digits += *P;
    Result.Point = std::atoi(P + 1) + 1;
    return Result;
}

// Keeps the first Keep digits (Keep may be zero or negative: nothing kept) and rounds half away
// from zero on the first dropped digit. The result may gain a digit ("999" -> "1000").
TDecimal RoundDigits(const TDecimal& Value, int Keep) {
    TDecimal Result;
    Result.Point = Value.Point;
    if (Keep < 0) return Result; // the dropped part starts below the first kept place: zero
    const int Count = std::min<int>(Keep, int(Value.Digits.size()));
    Result.Digits = Value.Digits.substr(0, Count);
    const bool Up = Keep < int(Value.Digits.size()) && Value.Digits[Keep] >= '5';
    if (!Up) return Result;
    int I = Count - 1;
    for (; I >= 0 && Result.Digits[I] == '9'; --I)
        Result.Digits[I] = '0';
    if (I >= 0) {
        ++Result.Digits[I];
    } else {
        Result.Digits.insert(Result.Digits.begin(), '1');
        ++Result.Point;
    }
    return Result;
}

// The digit of the rounded value at place Index counted from the first significant digit
// (negative: leading zeros; beyond the kept digits: "0").
char DigitAt(const TDecimal& Value, int Index) {
    if (Index < 0 || Index >= int(Value.Digits.size())) return '0';
    return Value.Digits[Index];
}

std::string ExponentForm(const TDecimal& Value, std::string_view Separator) {
    std::string Text(1, DigitAt(Value, 0));
    Text += Separator;
    for (int I = 1; I < MaxSignificant; ++I)
        Text += DigitAt(Value, I);
    char Exponent[16];
    std::snprintf(Exponent, sizeof Exponent, "E+%02d", Value.Point - 1);
    return Text + Exponent;
}

} // namespace

std::string FormatTipValue(double V, int Decimals, std::string_view DecimalSeparator) {
    if (std::isnan(V)) return "NAN";
    if (std::isinf(V)) return "INF";
    Decimals = std::clamp(Decimals, 0, MaxDecimals);

    TDecimal Rounded;
    if (V != 0) {
        const TDecimal Exact = Expand(V);
        Rounded = RoundDigits(Exact, std::min(MaxSignificant, Exact.Point + Decimals));
    }
    const bool Zero =
        std::all_of(Rounded.Digits.begin(), Rounded.Digits.end(), [](char C) { return C == '0'; });
    std::string Text = (V < 0 && !Zero) ? "-" : "";
    if (Zero) Rounded = TDecimal{};

    if (Rounded.Point > MaxSignificant) return Text + ExponentForm(Rounded, DecimalSeparator);

    if (Rounded.Point <= 0) {
        Text += '0';
    } else {
        for (int I = 0; I < Rounded.Point; ++I)
            Text += DigitAt(Rounded, I);
    }
    if (Decimals > 0) {
        Text += DecimalSeparator;
        for (int J = 0; J < Decimals; ++J)
            Text += DigitAt(Rounded, Rounded.Point + J);
    }
    return Text;
}

std::string LocaleDecimalSeparator() {
    // A locale object of its own leaves the process's (and other threads') locale untouched.
    locale_t Locale = newlocale(LC_NUMERIC_MASK, "", locale_t(nullptr));
    if (Locale == locale_t(nullptr)) return ".";
    const char* Radix = nl_langinfo_l(RADIXCHAR, Locale);
    std::string Separator = Radix != nullptr ? Radix : "";
    freelocale(Locale);
    return Separator.empty() ? "." : Separator;
}

std::string ValueText(float First, float Second, bool Marks, int Decimals,
                      std::string_view DecimalSeparator, std::string_view Suffix) {
    std::string Text = FormatTipValue(First, Decimals, DecimalSeparator);
    Text += Suffix;
    if (!Marks) return Text;
    // Taken in extended precision, held as a double; the difference of two floats always fits.
    // Non-finite operands give INF or NAN here rather than a fault: the tip can show both.
    const double Difference =
        static_cast<double>(static_cast<long double>(First) - static_cast<long double>(Second));
    Text += Difference > 0 ? " [+" : " [";
    Text += FormatTipValue(Difference, Decimals, DecimalSeparator);
    Text += Suffix;
    Text += "]";
    return Text;
}

std::string TipText(std::string_view Name, float First, float Second, bool Marks, int Decimals,
                    std::string_view DecimalSeparator, std::string_view Suffix) {
    std::string Text(Name);
    Text += ", ";
    return Text + ValueText(First, Second, Marks, Decimals, DecimalSeparator, Suffix);
}

} // namespace karvo
