// Property values written as text, as a form description or a command line holds them.
#pragma once

#include <karvo/platform/GraphicControl.h>
#include <karvo/platform/Types.h>

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace karvo {

// A value that does not read as its property's type; the message says what was wrong.
class EPropertyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// "True" or "False", in any letter case.
bool ParseBoolean(std::string_view Text);
// A decimal integer of the given range.
long long ParseInteger(std::string_view Text, long long Min, long long Max);
// A 32-bit float in decimal or exponent form; "nan" and "inf" are accepted, values beyond the
// float range are not.
float ParseSingle(std::string_view Text);
// A colour name ("clSilver"), "#RRGGBB", "$00BBGGRR" or "0x00BBGGRR" hex, or a decimal TColor.
TColor ParseColor(std::string_view Text);
// The index of Text among Names (exactly as written); for any other text EPropertyError that
// lists the names.
std::size_t ParseChoice(std::string_view Text, std::span<const std::string_view> Names);
// "alNone", "alTop", "alBottom", "alLeft", "alRight" or "alClient".
TAlign ParseAlign(std::string_view Text);

} // namespace karvo
