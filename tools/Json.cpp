/*
 * Turns text and floats into JSON values, walking text one UTF-8 character at a time so that just
 * single-byte ones are looked at for escaping.
 */
#include "Json.h"

#include <karvo/platform/Numerics.h>
#include <karvo/platform/Utf8.h>

#include <cmath>
#include <cstdio>

using namespace karvo;

std::string JsonString(std::string_view Text) {
    std::string Out = "\"";
    while (!Text.empty()) {
        const TUtf8Char C = DecodeUtf8(Text, 0);
        const std::size_t Length = C.Length;
        const auto Lead = static_cast<unsigned char>(Text[0]);
        if (!C.Valid) {
            Out += "\\ufffd";
        } else if (Length > 1) {
            Out.append(Text.substr(0, Length));
        } else if (Lead == '"' || Lead == '\\') {
            Out += '\\';
            Out += char(Lead);
        } else if (Lead < 0x20 || Lead == 0x7F) {
            char Escape[8];
            std::snprintf(Escape, sizeof Escape, "\\u%04x", Lead);
            Out += Escape;
        } else {
            Out += char(Lead);
        }
        Text.remove_prefix(Length);
    }
    return Out + "\"";
}

std::string JsonFloat(float Value) {
    // Tested first, since what ShortestText returns is written without quotes and has to be a
    // number.
    if (std::isnan(Value)) return "\"NaN\"";
    if (std::isinf(Value)) return Value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return ShortestText(Value);
}
