// What a face of the chart accepts: every rule for a caller's bad input, once, with the reason
// text that every face passes on as it is (Qt: a warning; Python: an exception).
#pragma once

#include <karvo/platform/Types.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace karvo {

/// A face's answer to a write: empty when the value was taken, else why it was refused and
/// what would be accepted ("not a colour; …"), without the property's name, which each face
/// writes in its own convention.
struct TFaceResult {
    std::string Reason;
    explicit operator bool() const { return Reason.empty(); }
};

/// The range of a bar's first value, as a caller gives it.
struct TFaceRange {
    double Low = 0;
    double High = 0;
    friend bool operator==(const TFaceRange&, const TFaceRange&) = default;
};

/// A bar's record as a face's caller gives it; Color is empty where the caller's colour does
/// not parse.
struct TFaceBar {
    std::string Name;
    std::optional<TColor> Color = clWhite;
    double FirstSerie = 0;
    double SecondSerie = 0;
    std::optional<TFaceRange> FirstRange; ///< none: the bar has no range
};

/// @name The rules
/// Each gives the reason a value is refused, or an empty result.
///@{
TFaceResult CheckText(std::string_view Utf8);
TFaceResult CheckColor(const std::optional<TColor>& Color);
TFaceResult CheckFinite(double Value);
TFaceResult CheckBarRecord(long long Bar);
TFaceResult CheckCurrentBar(long long Bar, int Bars);
TFaceResult CheckBarCount(std::size_t Count);
/// A choice by its index among Names (an enumeration's, in its order).
TFaceResult CheckChoice(long long Value, std::span<const std::string_view> Names);
TFaceResult CheckBar(const TFaceBar& Bar);
///@}

/// A colour as a caller writes it: a colour name ("clRed", "clBtnFace"), "#RRGGBB", or
/// "r, g, b" of 0 to 255 each; empty for anything else.
std::optional<TColor> ParseFaceColor(std::string_view Text);
/// The colour of red, green and blue of 0 to 255 each; empty beyond.
std::optional<TColor> FaceColorOf(long long Red, long long Green, long long Blue);

} // namespace karvo
