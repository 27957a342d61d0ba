// How well one colour reads against another, by the WCAG 2 definitions.
#pragma once

#include <karvo/platform/Types.h>

namespace karvo {

/// The least contrast WCAG AA asks of normal text.
constexpr double MinTextContrast = 4.5;

/// The relative luminance of a colour (system colours looked up): 0 for black, 1 for white.
double RelativeLuminance(TColor Color);
/// The contrast ratio of two colours, (lighter + 0.05) / (darker + 0.05): 1 to 21.
double ContrastRatio(TColor A, TColor B);
/// clBlack on any background where black reaches MinTextContrast, else clWhite (which then
/// does): text stays black on the light papers it was designed for.
TColor ReadableTextColor(TColor Background);

} // namespace karvo
