// How the chart reads to every reader: its decimal mark and the bars' colours.
#include <karvo/Karvo.h>
#include <karvo/ValueFormat.h>

namespace karvo {

void TKarvo::SetDecimalComma(bool Value) {
    if (Value == FDecimalComma) return;
    FDecimalComma = Value;
    Invalidate();
}

std::string_view TKarvo::DecimalSeparator() const {
    return FDecimalComma ? std::string_view(",") : std::string_view(TipDecimalSeparator());
}

void TKarvo::SetBarColors(TBarColors Value) {
    if (Value == FBarColors || std::size_t(Value) >= BarColorsNames.size()) return;
    FBarColors = Value;
    Invalidate();
}

TColor TKarvo::BarColor(int Bar) const {
    if (FBarColors == bcColorBlindSafe)
        return ColorBlindSafeColors[std::size_t(Bar - 1) % ColorBlindSafeColors.size()];
    return FBarList.Items(Bar - 1).Color;
}

} // namespace karvo
