// How the chart reads to every reader: its decimal mark and the bars' colours and hatches.
#include <karvo/Karvo.h>
#include <karvo/ValueFormat.h>
#include <karvo/platform/Contrast.h>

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

void TKarvo::SetBarPatterns(TBarPatterns Value) {
    if (Value == FBarPatterns || std::size_t(Value) >= BarPatternsNames.size()) return;
    FBarPatterns = Value;
    Invalidate();
}

TBrushStyle TKarvo::BarPattern(int Bar) const {
    if (FBarPatterns == bpNone) return bsSolid;
    return BarHatches[std::size_t(Bar - 1) % BarHatches.size()];
}

void TKarvo::DrawBarHatch(TCanvas& Canvas, int Bar, const TRect& Inside) {
    const TBrushStyle Hatch = BarPattern(Bar);
    if (Hatch == bsSolid) return;
    // Black or white lines, whichever reads on the fill, so that greyscale keeps the hatch.
    Canvas.Brush.Style = Hatch;
    Canvas.Brush.Color = ReadableTextColor(BarColor(Bar));
    Canvas.FillRect(Inside);
    Canvas.Brush.Style = bsSolid;
}

} // namespace karvo
