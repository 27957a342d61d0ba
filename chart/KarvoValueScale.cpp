#include <karvo/KarvoGeometry.h>
#include <karvo/KarvoValueScale.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace karvo {

namespace {

// A float's decimal precision: an end written as 0.001 reads as a float a few parts in 1e9
// away from the decade, and still stands on it.
constexpr long double DecadeSlack = 1e-6L;

// Only called with positive finite values.
Extended Lg(float V) {
    return Extended(std::log10(static_cast<long double>(V)));
}

// Where V lies between Lower (0) and Upper (1), V held to that range; NaN lies at Lower.
Extended Place(float V, float Lower, float Upper) {
    if (!(V > Lower)) return 0;
    if (V >= Upper) return 1;
    return (Lg(V) - Lg(Lower)) / (Lg(Upper) - Lg(Lower));
}

} // namespace

TValueScale TValueScale::Logarithmic(float Lower, float Upper) {
    // Neither a decade nor a share of one exists outside 0 < Lower < Upper < infinity.
    if (!(std::isfinite(Lower) && std::isfinite(Upper) && 0 < Lower && Lower < Upper))
        throw EInvalidOp();
    return {true, Lower, Upper};
}

double TValueScale::Share(float Value) const {
    if (FLog) return double(Place(Value, FLower, FUpper).Value());
    if (!(Value > 0)) return 0;
    return Value >= FUpper ? 1 : double(Value) / double(FUpper);
}

int TValueScale::Height(float Value, int PlotHeight) const {
    if (!FLog) return BarHeight(Value, FUpper, PlotHeight);
    std::int64_t Rows = Round(Place(Value, FLower, FUpper) * PlotHeight);
    Rows = std::max<std::int64_t>(Rows, 4);
    Rows = std::min<std::int64_t>(Rows, std::int64_t(PlotHeight) - 3);
    return ToInteger(Rows);
}

std::int64_t TValueScale::Distance(float A, float B, int PlotHeight) const {
    if (!FLog) return ValueDistance(A, B, FUpper, PlotHeight);
    return Round(Abs(Place(A, FLower, FUpper) - Place(B, FLower, FUpper)) * PlotHeight);
}

TWhiskerHeights WhiskerHeights(const TValueScale& Scale, const TBarRange& Range, int PlotHeight) {
    TWhiskerHeights W;
    W.OpenHigh = Scale.Above(Range.High());
    W.OpenLow = Scale.Below(Range.Low()) || Scale.Empty(Range.Low());
    W.High = Scale.Height(W.OpenHigh ? Scale.Upper() : Range.High(), PlotHeight);
    W.Low = Scale.Height(W.OpenLow ? Scale.Lower() : Range.Low(), PlotHeight);
    return W;
}

TDecadeTicks DecadeTicks(const TValueScale& Scale, int PlotHeight, int MinSpacing) {
    if (!Scale.Log()) throw EInvalidOp();
    TDecadeTicks Result;
    if (PlotHeight <= 0) return Result;
    const long double LgLower = Lg(Scale.Lower()).Value(), LgUpper = Lg(Scale.Upper()).Value();
    const long double Span = LgUpper - LgLower;
    const long double PerDecade = PlotHeight / Span;
    if (PerDecade < MinSpacing)
        Result.Stride = int(std::min(std::ceil(MinSpacing / PerDecade), 1000.0L));
    const int First = int(std::ceil(LgLower - DecadeSlack));
    const int Last = int(std::floor(LgUpper + DecadeSlack));
    for (int K = First; K <= Last && Result.Count < MaxDecadeTicks; ++K) {
        if ((K % Result.Stride + Result.Stride) % Result.Stride != 0) continue;
        const std::int64_t Rows = Round((Extended(K) - Extended(LgLower)) / Span * PlotHeight);
        Result.Ticks[std::size_t(Result.Count++)] = {
            K, ToInteger(std::clamp<std::int64_t>(Rows, 0, PlotHeight))};
    }
    return Result;
}

std::string DecadeLabel(int Exponent) {
    constexpr int Plain = 4; // zeros written out before the exponent form takes over
    // Appended, not concatenated: GCC 12 warns falsely (-Wrestrict) of "1" + string in Release.
    if (Exponent >= 0 && Exponent <= Plain) {
        std::string Text = "1";
        Text.append(std::size_t(Exponent), '0');
        return Text;
    }
    if (Exponent < 0 && Exponent >= -Plain) {
        std::string Text = "0.";
        Text.append(std::size_t(-Exponent - 1), '0');
        Text += '1';
        return Text;
    }
    char Text[16];
    std::snprintf(Text, sizeof Text, "1E%c%02d", Exponent < 0 ? '-' : '+', std::abs(Exponent));
    return Text;
}

} // namespace karvo
