// The few JSON values the render tool writes.
#pragma once

#include <string>
#include <string_view>

// A quoted JSON string. Quotes, backslashes and control characters are escaped; well-formed
// UTF-8 passes through; each byte that is not part of well-formed UTF-8 becomes \ufffd.
std::string JsonString(std::string_view Text);
// The shortest decimal that reads back as the same float; NaN and the infinities, which JSON
// cannot hold as numbers, as the strings "NaN", "Infinity" and "-Infinity".
std::string JsonFloat(float Value);
inline std::string JsonBool(bool Value) {
    return Value ? "true" : "false";
}
