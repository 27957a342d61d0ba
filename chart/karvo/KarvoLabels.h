// Value labels on the bars: where each goes, computed from a bar's drawn rows without pixels.
#pragma once

#include <karvo/ValueFormat.h>
#include <karvo/platform/Types.h>

#include <array>
#include <span>
#include <string_view>

namespace karvo {

/// Where a bar's value is written on the chart.
enum class TValueLabels {
    vlNone,    ///< nowhere: the picture as without labels
    vlInside,  ///< in the bar, under its top
    vlOutside, ///< above the bar
    vlBase,    ///< at the bar's foot
    vlAuto,    ///< inside where it fits, else outside, else at the base, else left out
};
using enum TValueLabels;

/// The published names, in the enum's order.
inline constexpr std::array<std::string_view, 5> ValueLabelsNames = {
    "vlNone", "vlInside", "vlOutside", "vlBase", "vlAuto"};
constexpr std::span<const std::string_view> ChoiceNames(TValueLabels) {
    return ValueLabelsNames;
}

/// The room around a label's text, on every side, that nothing else drawn may enter.
constexpr int LabelMargin = 2;

/// One bar as drawn, in rows and columns of the chart (right and bottom exclusive).
struct TLabelSlot {
    /// The columns between the bar's bevels and the rows its panel leaves clear: the only room a
    /// label of this bar may take, so labels keep off the frame, the other bars and everything
    /// outside the plot (title, legend, scale).
    TRect Room;
    int BarTop = 0;     ///< the first row of the bar's colour; the bar reaches Room.Bottom
    bool Full = false;  ///< the value is at or beyond the upper limit
    bool Empty = false; ///< the value is zero or negative (or NaN): nothing to sit in
    /// Rows of the second value's mark and its arrow, which no label may cover; empty for none.
    int MarkTop = 0;
    int MarkBottom = 0; ///< one past the mark's last row; MarkTop or less for no mark
    /// Rows of the range's whisker, caps included, which no label may cover either.
    int WhiskerTop = 0;
    int WhiskerBottom = 0; ///< one past its last row; WhiskerTop or less for none
};

/// Where a label goes: nowhere (Shown false), or Rect, the text's cell, on the bar's colour
/// (Inside) or on the empty bar's colour.
struct TLabelPlace {
    bool Shown = false;  ///< false: the label is left out
    TRect Rect;          ///< the text's cell, right and bottom exclusive
    bool Inside = false; ///< on the bar's colour, not the empty bar's
    /// Equal when every field is, Rect even where nothing is shown.
    friend bool operator==(const TLabelPlace&, const TLabelPlace&) = default;
};

/// The place of a label TextWidth by TextHeight on Slot in Mode. A full bar's label goes inside,
/// an empty bar's at the base, whatever the mode; vlAuto tries inside, outside, base in turn. A
/// place must hold the text and its margin on one colour, clear of the mark and the whisker.
TLabelPlace PlaceValueLabel(const TLabelSlot& Slot, int TextWidth, int TextHeight,
                            TValueLabels Mode);

/// A label as the last paint drew it.
struct TValueLabel {
    int Bar = 0;         ///< 1 to the shown bars
    TRect Rect;          ///< logical pixels, right and bottom exclusive
    bool Inside = false; ///< on the bar's colour, not the empty bar's
    TShortText Text;     ///< the value as the value tip writes it (without ValueSuffix)
};

} // namespace karvo
