// How values become heights: linear from 0 to UpperLimit, or logarithmic from LowerLimit to
// UpperLimit with a line at each decade. Pure arithmetic, checked without pixels.
#pragma once

#include <karvo/BarInfo.h>

#include <array>
#include <cstdint>
#include <string>

namespace karvo {

/// The value scale of a plot. Heights count rows above the plot's bottom row; a drawn height is
/// clamped to at least 4 and at most PlotHeight - 3, the rows a bar's body can take.
class TValueScale {
public:
    /// 0 to Upper, heights in proportion: Round(v / U * H).
    static TValueScale Linear(float Upper) { return {false, 0, Upper}; }
    /// Lower to Upper by decades: Round((lg v - lg l) / (lg u - lg l) * H). EInvalidOp unless
    /// 0 < Lower < Upper and both are finite.
    static TValueScale Logarithmic(float Lower, float Upper);

    bool Log() const { return FLog; }      ///< logarithmic, not linear
    float Lower() const { return FLower; } ///< 0 on a linear scale
    float Upper() const { return FUpper; } ///< the plot's top
    /// Height of Value, clamped as above: BarHeight on a linear scale; on a logarithmic one a
    /// value at or below Lower (or NaN) is 4, at or above Upper PlotHeight - 3.
    int Height(float Value, int PlotHeight) const;
    /// Distance in pixels between two values, unclamped on a linear scale (ValueDistance); on
    /// a logarithmic one between their places held to Lower..Upper.
    std::int64_t Distance(float A, float B, int PlotHeight) const;
    /// Where Value lies on the scale, 0 at its bottom to 1 at its top, held to that range; NaN
    /// lies at the bottom.
    double Share(float Value) const;
    /// A value drawn without a body: on a logarithmic scale at or below Lower, or NaN. Never on
    /// a linear scale, whose zero keeps its one-row body.
    bool Empty(float Value) const { return FLog && !(Value > FLower); }
    /// A value beyond the scale's top, or below its bottom (0, or Lower).
    bool Above(float Value) const { return Value > FUpper; }
    bool Below(float Value) const { return Value < FLower; } ///< as Above, at the bottom

private:
    TValueScale(bool Log, float Lower, float Upper) : FLog(Log), FLower(Lower), FUpper(Upper) {}
    bool FLog = false;
    float FLower = 0;
    float FUpper = 0;
};

/// Where a range's whisker goes: its two ends as heights (clamped as Height), each open where
/// the range leaves the scale there.
struct TWhiskerHeights {
    int High = 0;          ///< the top end's height
    int Low = 0;           ///< the bottom end's height
    bool OpenHigh = false; ///< the range reaches above the scale's top
    bool OpenLow = false;  ///< below its bottom (or, on a logarithmic scale, to it)
    /// Equal when every field is.
    friend bool operator==(const TWhiskerHeights&, const TWhiskerHeights&) = default;
};

/// Columns either side of the whisker's shaft that its caps and open ends take, in a slot whose
/// outline stands on columns Lb and Rb: a quarter of it, at least 1, so they stay within the
/// body's columns. An open end's arms reach as many rows back in, plus one.
inline int WhiskerReach(int Lb, int Rb) {
    return (Rb - Lb) / 4 > 1 ? (Rb - Lb) / 4 : 1;
}

/// The whisker of Range (which must have one) in a plot PlotHeight high. Only ends within the
/// scale are measured; one beyond it is held to the scale's edge, so no end is too far out.
TWhiskerHeights WhiskerHeights(const TValueScale& Scale, const TBarRange& Range, int PlotHeight);

/// A decade's line and number on a logarithmic scale.
struct TDecadeTick {
    int Exponent = 0; ///< the decade 10^Exponent
    int Height = 0;   ///< rows above the plot's bottom row, unclamped: 0 to PlotHeight
    /// Equal when both fields are.
    friend bool operator==(const TDecadeTick&, const TDecadeTick&) = default;
};

/// Positive finite floats span 84 decades (1e-45 to 1e38).
constexpr int MaxDecadeTicks = 84;

/// The decade lines of a scale, held in place: a paint draws them without allocating.
struct TDecadeTicks {
    std::array<TDecadeTick, MaxDecadeTicks> Ticks{}; ///< bottom to top; the first Count hold
    int Count = 0;                                   ///< how many ticks there are
    int Stride = 1;                                  ///< decades from one tick to the next
};

/// The ticks of a logarithmic Scale in a plot PlotHeight high (EInvalidOp for a linear one;
/// none for a plot without height): every decade from the first at or above Lower to the last
/// at or below Upper (an end within a float's precision of a decade counts as on it), thinned
/// to the decades whose exponents Stride divides, Stride the least that keeps neighbours at
/// least MinSpacing rows apart. Each tick's height is Round((k - lg l) / (lg u - lg l) * H).
TDecadeTicks DecadeTicks(const TValueScale& Scale, int PlotHeight, int MinSpacing);

/// A decade's label: "1", "10", "0.01" up to four zeros, else "1E+05", "1E-05".
std::string DecadeLabel(int Exponent);

} // namespace karvo
