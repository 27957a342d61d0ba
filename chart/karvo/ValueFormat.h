// The number format of value tips.
#pragma once

#include <karvo/BarInfo.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace karvo {

/// A short text held in place, so that a paint writes values without allocating. Text that
/// does not fit is dropped, and Fits() says so.
class TShortText {
public:
    static constexpr std::size_t Capacity = 64; ///< bytes
    /// Empty, and fitting again.
    void Clear() { FSize = 0, FFits = true; }
    /// Adds Text when it fits whole and nothing was dropped before; otherwise adds nothing, and
    /// Fits() turns false.
    void Append(std::string_view Text);
    void Append(char C) { Append(std::string_view(&C, 1)); } ///< as Append of a text
    /// What was appended; valid until the next change.
    std::string_view View() const { return {FChars.data(), FSize}; }
    /// False once something was dropped since the last Clear.
    bool Fits() const { return FFits; }

private:
    std::array<char, Capacity> FChars{};
    std::size_t FSize = 0;
    bool FFits = true;
};

/// Fixed-point text of V with Decimals (0 to 8; values outside are clamped) digits after the
/// separator and at most 9 significant digits. V is first expanded to 18 significant decimal
/// digits (rounded to nearest); that decimal is then rounded half away from zero. Places beyond
/// the ninth significant digit are written "0"; a value that rounds to zero has no sign; the
/// integer part is "0" below 1. Infinite values give "INF", NaN gives "NAN", both unsigned.
/// A rounded value with more than 9 integer digits is written in exponent form, whatever
/// Decimals: sign, 9 significant digits as "d" + separator + "dddddddd", then "E+" and the
/// decimal exponent with at least two digits, e.g. "1.23456789E+10" or "-9.99999999E+308".
std::string FormatTipValue(double V, int Decimals, std::string_view DecimalSeparator);
/// The same text appended to Out, without allocating.
void AppendTipValue(TShortText& Out, double V, int Decimals, std::string_view DecimalSeparator);

/// The decimal separator of the user's locale ("." where it gives none), read without changing
/// the process's locale.
std::string LocaleDecimalSeparator();

/// LocaleDecimalSeparator, read once: the locale does not change under a running chart.
const std::string& TipDecimalSeparator();

/// A value and its range as the tip writes them, without a suffix: "F(V)", and with a range
/// " (F(Low) to F(High))", F being AppendTipValue with Decimals and DecimalSeparator.
void AppendRangedValue(TShortText& Out, float V, const TBarRange& Range, int Decimals,
                       std::string_view DecimalSeparator);

/// A bar's value in words: "F(First)", with a Range " (F(Low) to F(High))", then Suffix; and,
/// with Marks, " [+F(d)]" for a positive difference d = First - Second or " [F(d)]" otherwise,
/// followed by Suffix inside the bracket. F is FormatTipValue with Decimals and
/// DecimalSeparator. A difference of two infinities of the same sign shows as "NAN".
std::string ValueText(float First, float Second, bool Marks, int Decimals,
                      std::string_view DecimalSeparator, std::string_view Suffix = {},
                      const TBarRange& Range = {});

/// The text of a bar's value tip: "Name, " and the ValueText.
std::string TipText(std::string_view Name, float First, float Second, bool Marks, int Decimals,
                    std::string_view DecimalSeparator, std::string_view Suffix = {},
                    const TBarRange& Range = {});

} // namespace karvo
