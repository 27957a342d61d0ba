/*
 * Turns property text into typed values, or throws an EPropertyError that quotes the rejected
 * text. The numeric readers rest on std::from_chars, which ignores the locale and skips no leading
 * blanks, so "." is the decimal separator under any user settings and " 5" is refused. ReadInteger
 * does the integer work for ParseInteger and for the hex and decimal forms of ParseColor, and
 * leaves the error wording to them. Nothing is kept between calls.
 */
#include <karvo/PropertyValues.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace karvo {

namespace {

std::string Quoted(std::string_view Text) {
    return "\"" + std::string(Text) + "\"";
}

// The casts to unsigned char are needed because std::tolower is undefined for negative values
// other than EOF, which a plain char above 127 may be. The sizes are compared first, as std::equal
// reads B for the whole length of A.
bool SameText(std::string_view A, std::string_view B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return std::tolower(static_cast<unsigned char>(X)) ==
                      std::tolower(static_cast<unsigned char>(Y));
           });
}

// The whole of Text as an integer in base Base; false when anything is left over.
bool ReadInteger(std::string_view Text, int Base, long long& Value) {
    const char* End = Text.data() + Text.size();
    // from_chars stops at the first character it can't use, so "12px" yields 12 with Ptr at "p";
    // only the comparison with End rejects it. A leading "-" is taken in any base, a leading "+"
    // is not.
    const auto [Ptr, Error] = std::from_chars(Text.data(), End, Value, Base);
    return !Text.empty() && Error == std::errc() && Ptr == End;
}

} // namespace

bool ParseBoolean(std::string_view Text) {
    if (SameText(Text, "true")) return true;
    if (SameText(Text, "false")) return false;
    throw EPropertyError("expected True or False, got " + Quoted(Text));
}

long long ParseInteger(std::string_view Text, long long Min, long long Max) {
    long long Value = 0;
    if (!ReadInteger(Text, 10, Value))
        throw EPropertyError("expected an integer, got " + Quoted(Text));
    // Both bounds are inclusive: with 0 and 255, "255" passes and "256" is refused.
    if (Value < Min || Value > Max)
        throw EPropertyError(Quoted(Text) + " is out of range " + std::to_string(Min) + ".." +
                             std::to_string(Max));
    return Value;
}

float ParseSingle(std::string_view Text) {
    float Value = 0;
    const char* End = Text.data() + Text.size();
    const char* Begin = Text.data();
    // from_chars takes a minus sign but no plus sign, so a leading "+" is stepped over here.
    if (!Text.empty() && Text.front() == '+') ++Begin;
    const auto [Ptr, Error] = std::from_chars(Begin, End, Value);
    // Malformed text is ruled out before the range test. For "1e99" from_chars consumes everything
    // and reports out of range, so it passes this check and gets the more exact message below.
    if (Text.empty() || Ptr != End || Error == std::errc::invalid_argument)
        throw EPropertyError("expected a number, got " + Quoted(Text));
    if (Error == std::errc::result_out_of_range)
        throw EPropertyError(Quoted(Text) + " does not fit a 32-bit float");
    return Value;
}

TColor ParseColor(std::string_view Text) {
    TColor Color = 0;
    // Names are tried first; Color is returned only when the lookup succeeds.
    if (IdentToColor(std::string(Text), Color)) return Color;
    long long Value = 0;
    // #RRGGBB as web pages and image editors write it; TColor holds red in its low byte.
    if (Text.starts_with('#')) {
        // Each character is checked because ReadInteger alone would accept a sign, as in
        // "#-12345", which also has six characters after the "#".
        const std::string_view Rgb = Text.substr(1);
        if (Rgb.size() != 6 || !std::all_of(Rgb.begin(), Rgb.end(), [](char C) {
                return std::isxdigit(static_cast<unsigned char>(C));
            }))
            throw EPropertyError("expected #RRGGBB (6 hex digits) in colour " + Quoted(Text));
        ReadInteger(Rgb, 16, Value);
        // Red and blue change places and green stays. "#FF8000" reads as 0xFF8000; blue 00 moves
        // to the top, green 80 stays in the middle and red FF moves to the low byte, giving
        // 0x0080FF.
        return TColor(((Value & 0xFF) << 16) | (Value & 0xFF00) | ((Value >> 16) & 0xFF));
    }
    std::string_view Hex;
    if (Text.starts_with('$'))
        Hex = Text.substr(1);
    else if (Text.starts_with("0x") || Text.starts_with("0X"))
        Hex = Text.substr(2);
    // A lone "$" leaves Hex empty, so it is named here to get the message about hex digits. A lone
    // "0x" goes on to the decimal attempt and fails there.
    if (!Hex.empty() || Text == "$") {
        if (Hex.size() > 8 || !ReadInteger(Hex, 16, Value) || Hex.starts_with('-') ||
            Hex.starts_with('+'))
            throw EPropertyError("expected up to 8 hex digits in colour " + Quoted(Text));
        // Eight hex digits are at most 0xFFFFFFFF, so the 32-bit cast loses nothing.
        return TColor(std::uint32_t(Value));
    }
    // The limits are tested on the long long, before the cast could change a value too large for
    // TColor.
    if (ReadInteger(Text, 10, Value) && Value >= std::numeric_limits<TColor>::min() &&
        Value <= std::numeric_limits<TColor>::max())
        return TColor(Value);
    throw EPropertyError("unknown colour " + Quoted(Text) +
                         " (use a name like clSilver, #RRGGBB or $00BBGGRR)");
}

std::size_t ParseChoice(std::string_view Text, std::span<const std::string_view> Names) {
    for (std::size_t I = 0; I < Names.size(); ++I)
        if (Text == Names[I]) return I;
    std::string Known;
    // Joins the names for the message: three names read "A, B or C", two read "A or B", and one
    // stands alone.
    for (std::size_t I = 0; I < Names.size(); ++I)
        Known += (I == 0 ? "" : I + 1 == Names.size() ? " or " : ", ") + std::string(Names[I]);
    throw EPropertyError("unknown value " + Quoted(Text) + " (" + Known + ")");
}

TAlign ParseAlign(std::string_view Text) {
    static constexpr std::pair<std::string_view, TAlign> Names[] = {
        {"alNone", alNone}, {"alTop", alTop},     {"alBottom", alBottom},
        {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient},
    };
    // The comparison is case-sensitive, unlike that of ParseBoolean: "altop" is an error.
    for (const auto& [Name, Value] : Names)
        if (Text == Name) return Value;
    throw EPropertyError("unknown alignment " + Quoted(Text));
}

} // namespace karvo
