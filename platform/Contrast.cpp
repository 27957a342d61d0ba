/*
 * Rates how well two colours stand apart by the WCAG contrast formula, and picks black or white
 * text for a background from that ratio.
 */
#include <karvo/platform/Contrast.h>

#include <algorithm>
#include <cmath>

namespace karvo {

namespace {
// One sRGB channel, 0 to 255, as linear light.
double LinearChannel(std::uint32_t Channel) {
    const double C = double(Channel) / 255.0;
    return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
}
} // namespace

double RelativeLuminance(TColor Color) {
    const std::uint32_t RGB = ColorToRGB(Color);
    // Red is the low byte, so it takes the first weight; the weights add up to 1.
    return 0.2126 * LinearChannel(RGB & 0xFF) + 0.7152 * LinearChannel(RGB >> 8 & 0xFF) +
           0.0722 * LinearChannel(RGB >> 16 & 0xFF);
}

double ContrastRatio(TColor A, TColor B) {
    const double La = RelativeLuminance(A);
    const double Lb = RelativeLuminance(B);
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21, in either order.
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

TColor ReadableTextColor(TColor Background) {
    return ContrastRatio(clBlack, Background) >= MinTextContrast ? clBlack : clWhite;
}

} // namespace karvo
