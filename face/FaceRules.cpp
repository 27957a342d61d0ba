/*
 * Decides whether values from a host may reach the chart, and reads colours from text or from
 * three numbers. Each check returns an empty result to accept or a reason worded for the user, and
 * changes nothing. CheckBar builds on the single-value checks and puts the field's name before
 * their reason. The colour readers return no value on bad input, which CheckColor then turns into
 * the refusal.
 */
#include <karvo/FaceRules.h>

#include <karvo/Karvo.h>
#include <karvo/platform/Utf8.h>

#include <charconv>
#include <cmath>
#include <string>

namespace karvo {

namespace {

// Lists the forms ParseFaceColor reads, so the two must change together.
constexpr const char* ColorForms =
    "not a colour; give a colour name such as clRed or clBtnFace, #RRGGBB, or red, green and "
    "blue of 0 to 255";

std::string_view Trimmed(std::string_view Text) {
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t'))
        Text.remove_prefix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t'))
        Text.remove_suffix(1);
    return Text;
}

// The whole trimmed text must be one number: "12x" stops early and is refused, as are empty text
// and values too large for long long. A minus sign is read, a plus sign is not.
std::optional<long long> Decimal(std::string_view Text) {
    Text = Trimmed(Text);
    long long Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error != std::errc() || End != Text.data() + Text.size() || Text.empty()) return {};
    return Value;
}

bool IsValidUtf8(std::string_view Text) {
    for (std::size_t I = 0; I < Text.size();) {
        const TUtf8Char C = DecodeUtf8(Text, I);
        if (!C.Valid) return false;
        I += C.Length;
    }
    return true;
}

} // namespace

TFaceResult CheckText(std::string_view Utf8) {
    if (!IsValidUtf8(Utf8)) return {"not UTF-8 text"};
    return {};
}

TFaceResult CheckColor(const std::optional<TColor>& Color) {
    if (!Color) return {ColorForms};
    return {};
}

TFaceResult CheckFinite(double Value) {
    if (!std::isfinite(Value)) return {"not a finite number"};
    return {};
}

// The limit is the number of records, not of shown bars, so a record can be filled before it is
// shown.
TFaceResult CheckBarRecord(long long Bar) {
    if (Bar < 1 || Bar > TKarvo::BarRecordCount)
        return {"no bar " + std::to_string(Bar) + "; bars are 1 to " +
                std::to_string(TKarvo::BarRecordCount)};
    return {};
}

// Here the limit is the number of bars passed in, and 0 is allowed as no choice. With 3 bars, 4 is
// refused.
TFaceResult CheckCurrentBar(long long Bar, int Bars) {
    if (Bar < 0 || Bar > Bars)
        return {"no bar " + std::to_string(Bar) + "; bars are 1 to " + std::to_string(Bars) +
                " (0: none)"};
    return {};
}

TFaceResult CheckBarCount(std::size_t Count) {
    if (Count > std::size_t(TKarvo::BarRecordCount))
        return {std::to_string(Count) + " bars; a chart holds at most " +
                std::to_string(TKarvo::BarRecordCount)};
    return {};
}

TFaceResult CheckChoice(long long Value, std::span<const std::string_view> Names) {
    if (Value >= 0 && std::size_t(Value) < Names.size()) return {};
    std::string Reason = "no such choice; one of ";
    for (std::size_t I = 0; I < Names.size(); ++I)
        Reason += (I ? ", " : "") + std::string(Names[I]) + " (" + std::to_string(I) + ")";
    return {Reason};
}

// The first bad field decides the reason.
TFaceResult CheckBar(const TFaceBar& Bar) {
    if (TFaceResult R = CheckText(Bar.Name); !R) return {"name: " + R.Reason};
    if (TFaceResult R = CheckColor(Bar.Color); !R) return {"color: " + R.Reason};
    if (TFaceResult R = CheckFinite(Bar.FirstSerie); !R) return {"first value: " + R.Reason};
    if (TFaceResult R = CheckFinite(Bar.SecondSerie); !R) return {"second value: " + R.Reason};
    if (const auto& Range = Bar.FirstRange) {
        // Tested before the order of the ends, because a comparison with NaN is false and would
        // let it through. Equal ends are accepted.
        if (!std::isfinite(Range->Low) || !std::isfinite(Range->High))
            return {"range: not finite numbers"};
        if (Range->Low > Range->High) return {"range: its low end above its high end"};
    }
    return {};
}

// Red goes in the lowest byte: 255, 128, 0 gives 0x0080FF. The range test comes first, as a larger
// part would spill into its neighbour's bits.
std::optional<TColor> FaceColorOf(long long Red, long long Green, long long Blue) {
    const auto Byte = [](long long V) { return V >= 0 && V <= 255; };
    if (!Byte(Red) || !Byte(Green) || !Byte(Blue)) return {};
    return TColor(Red | Green << 8 | Blue << 16);
}

std::optional<TColor> ParseFaceColor(std::string_view Text) {
    Text = Trimmed(Text);
    if (TColor Named; IdentToColor(std::string(Text), Named)) return Named;
    if (Text.size() == 7 && Text.front() == '#') {
        unsigned Value = 0;
        const auto [End, Error] = std::from_chars(Text.data() + 1, Text.data() + 7, Value, 16);
        // All six digits must be read, so "#12G456" is refused. "#1080FF" splits into 16, 128 and
        // 255.
        if (Error != std::errc() || End != Text.data() + 7) return {};
        return FaceColorOf(Value >> 16, (Value >> 8) & 0xFF, Value & 0xFF);
    }
    // If there is no first comma, First + 1 wraps to 0 and the second search finds none either. A
    // third comma stays in the blue part, where Decimal refuses it.
    const std::size_t First = Text.find(','), Second = Text.find(',', First + 1);
    if (First == std::string_view::npos || Second == std::string_view::npos) return {};
    const auto R = Decimal(Text.substr(0, First));
    const auto G = Decimal(Text.substr(First + 1, Second - First - 1));
    const auto B = Decimal(Text.substr(Second + 1));
    if (!R || !G || !B) return {};
    return FaceColorOf(*R, *G, *B);
}

} // namespace karvo
