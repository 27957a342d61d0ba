// The number format of value tips.
#pragma once

#include <string>
#include <string_view>

// Fixed-point text of V with Decimals (0 to 8) digits after the separator and at most 9
// significant digits, rounded half away from zero; "INF", "NAN"; exponent form beyond 9
// integer digits.
std::string FormatTipValue(double V, int Decimals, std::string_view DecimalSeparator);

// The decimal separator of the user's locale ("." where it gives none), read without changing
// the process's locale.
std::string LocaleDecimalSeparator();
