#include <karvo/ValueFormat.h>

#include <algorithm>
#include <array>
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

// The magnitude of a value as decimal digits: Value = 0.Digits * 10^Point. Held in place: a
// label's text is written on every paint.
struct TDecimal {
    std::array<char, ExpandedDigits + 1> Digits{};
    int Count = 0;
    int Point = 0;
    bool AllZero() const {
        return std::all_of(Digits.begin(), Digits.begin() + Count, [](char C) { return C == '0'; });
    }
};

// |V| (finite, non-zero) to ExpandedDigits significant digits, rounded to nearest.
TDecimal Expand(double V) {
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.*e", ExpandedDigits - 1, std::fabs(V));
    // Buffer holds "d.ddddddddddddddddde[+-]xx".
    TDecimal Result;
    const char* P = Buffer;
    for (; *P != 'e'; ++P)
        if (*P >= '0' && *P <= '9' && Result.Count < ExpandedDigits)
            Result.Digits[std::size_t(Result.Count++)] = *P;
    Result.Point = std::atoi(P + 1) + 1;
    return Result;
}

// Keeps the first Keep digits (Keep may be zero or negative: nothing kept) and rounds half away
// from zero on the first dropped digit. The result may gain a digit ("999" -> "1000").
TDecimal RoundDigits(const TDecimal& Value, int Keep) {
    TDecimal Result;
    Result.Point = Value.Point;
    if (Keep < 0) return Result; // the dropped part starts below the first kept place: zero
    const int Count = std::min<int>(Keep, Value.Count);
    std::copy_n(Value.Digits.begin(), Count, Result.Digits.begin());
    Result.Count = Count;
    const bool Up = Keep < Value.Count && Value.Digits[std::size_t(Keep)] >= '5';
    if (!Up) return Result;
    int I = Count - 1;
    for (; I >= 0 && Result.Digits[std::size_t(I)] == '9'; --I)
        Result.Digits[std::size_t(I)] = '0';
    if (I >= 0) {
        ++Result.Digits[std::size_t(I)];
    } else {
        // Count < Keep <= MaxSignificant here, so there is room for the new first digit.
        std::copy_backward(Result.Digits.begin(), Result.Digits.begin() + Count,
                           Result.Digits.begin() + Count + 1);
        Result.Digits[0] = '1';
        ++Result.Count;
        ++Result.Point;
    }
    return Result;
}

// The digit of the rounded value at place Index counted from the first significant digit
// (negative: leading zeros; beyond the kept digits: "0").
char DigitAt(const TDecimal& Value, int Index) {
    if (Index < 0 || Index >= Value.Count) return '0';
    return Value.Digits[std::size_t(Index)];
}

void AppendExponentForm(TShortText& Out, const TDecimal& Value, std::string_view Separator) {
    Out.Append(DigitAt(Value, 0));
    Out.Append(Separator);
    for (int I = 1; I < MaxSignificant; ++I)
        Out.Append(DigitAt(Value, I));
    char Exponent[16];
    const int Length = std::snprintf(Exponent, sizeof Exponent, "E+%02d", Value.Point - 1);
    Out.Append(std::string_view(Exponent, std::size_t(std::max(Length, 0))));
}

} // namespace

void TShortText::Append(std::string_view Text) {
    if (!FFits || Text.size() > Capacity - FSize) {
        FFits = false;
        return;
    }
    std::copy(Text.begin(), Text.end(), FChars.begin() + std::ptrdiff_t(FSize));
    FSize += Text.size();
}

void AppendTipValue(TShortText& Out, double V, int Decimals, std::string_view DecimalSeparator) {
    if (std::isnan(V)) return Out.Append("NAN");
    if (std::isinf(V)) return Out.Append("INF");
    Decimals = std::clamp(Decimals, 0, MaxDecimals);

    TDecimal Rounded;
    if (V != 0) {
        const TDecimal Exact = Expand(V);
        Rounded = RoundDigits(Exact, std::min(MaxSignificant, Exact.Point + Decimals));
    }
    const bool Zero = Rounded.AllZero();
    if (V < 0 && !Zero) Out.Append('-');
    if (Zero) Rounded = TDecimal{};

    if (Rounded.Point > MaxSignificant) return AppendExponentForm(Out, Rounded, DecimalSeparator);

    if (Rounded.Point <= 0) {
        Out.Append('0');
    } else {
        for (int I = 0; I < Rounded.Point; ++I)
            Out.Append(DigitAt(Rounded, I));
    }
    if (Decimals > 0) {
        Out.Append(DecimalSeparator);
        for (int J = 0; J < Decimals; ++J)
            Out.Append(DigitAt(Rounded, Rounded.Point + J));
    }
}

std::string FormatTipValue(double V, int Decimals, std::string_view DecimalSeparator) {
    // The longest form is sign, 9 digits, separator and 8 decimals: a separator of a few bytes
    // leaves room to spare.
    TShortText Text;
    AppendTipValue(Text, V, Decimals, DecimalSeparator);
    return std::string(Text.View());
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

const std::string& TipDecimalSeparator() {
    static const std::string Separator = LocaleDecimalSeparator();
    return Separator;
}

void AppendRangedValue(TShortText& Out, float V, const TBarRange& Range, int Decimals,
                       std::string_view DecimalSeparator) {
    AppendTipValue(Out, V, Decimals, DecimalSeparator);
    if (!Range.Has()) return;
    Out.Append(" (");
    AppendTipValue(Out, Range.Low(), Decimals, DecimalSeparator);
    Out.Append(" to ");
    AppendTipValue(Out, Range.High(), Decimals, DecimalSeparator);
    Out.Append(')');
}

std::string ValueText(float First, float Second, bool Marks, int Decimals,
                      std::string_view DecimalSeparator, std::string_view Suffix,
                      const TBarRange& Range) {
    // Three values of at most 15 characters and a separator of a few bytes fit a TShortText.
    TShortText Ranged;
    AppendRangedValue(Ranged, First, Range, Decimals, DecimalSeparator);
    std::string Text(Ranged.View());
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
                    std::string_view DecimalSeparator, std::string_view Suffix,
                    const TBarRange& Range) {
    std::string Text(Name);
    Text += ", ";
    return Text + ValueText(First, Second, Marks, Decimals, DecimalSeparator, Suffix, Range);
}

} // namespace karvo
