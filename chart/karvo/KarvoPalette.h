// The bars' fills: the records' own colours or a set that every eye tells apart, and hatches
// that tell the bars apart without colour.
#pragma once

#include <karvo/platform/Canvas.h>
#include <karvo/platform/Types.h>

#include <array>
#include <span>
#include <string_view>

namespace karvo {

/// Where the bars' fill colours (and the legend's swatches) come from.
enum class TBarColors {
    bcRecords,        ///< each record's Color
    bcColorBlindSafe, ///< ColorBlindSafeColors, cycled from bar 1
};
using enum TBarColors;

/// The published names, in the enum's order.
inline constexpr std::array<std::string_view, 2> BarColorsNames = {"bcRecords", "bcColorBlindSafe"};
constexpr std::span<const std::string_view> ChoiceNames(TBarColors) {
    return BarColorsNames;
}

/// Okabe and Ito's eight, black taken lighter (#595959) so that the black mark of a second
/// value shows on it, in an order where neighbours, the last and the first included, differ
/// by a CIEDE2000 of at least 10 in normal vision, under simulated protanopia, deuteranopia
/// and tritanopia, and in greyscale.
inline constexpr std::array<TColor, 8> ColorBlindSafeColors = {
    0x00009FE6, // orange
    0x00005ED5, // vermillion
    0x00E9B456, // sky blue
    0x00B27200, // blue
    0x00A779CC, // reddish purple
    0x0042E4F0, // yellow
    0x00739E00, // bluish green
    0x00595959, // dark grey
};

/// Whether the bars (and the legend's swatches) carry hatches over their fills.
enum class TBarPatterns {
    bpNone,    ///< plain fills
    bpHatches, ///< BarHatches, cycled from bar 1
};
using enum TBarPatterns;

/// The published names, in the enum's order.
inline constexpr std::array<std::string_view, 2> BarPatternsNames = {"bpNone", "bpHatches"};
constexpr std::span<const std::string_view> ChoiceNames(TBarPatterns) {
    return BarPatternsNames;
}

/// The bars' hatches with bpHatches, bar 1 plain: seven different ones, so that neighbours
/// always differ, a diagonal never beside a diagonal of the same slant.
inline constexpr std::array<TBrushStyle, 7> BarHatches = {
    bsSolid, bsFDiagonal, bsHorizontal, bsBDiagonal, bsVertical, bsDiagCross, bsCross,
};

} // namespace karvo
