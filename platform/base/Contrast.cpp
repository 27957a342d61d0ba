#include <karvo/platform/Contrast.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace karvo {

namespace {
// Every 8-bit sRGB channel as linear light, worked out once: the charts ask for their ink at
// each paint, and a power function per channel showed in the paint's cost.
const std::array<double, 256>& LinearChannels() {
    static const std::array<double, 256> Table = [] {
        std::array<double, 256> T{};
        for (std::size_t Channel = 0; Channel < T.size(); ++Channel) {
            const double C = double(Channel) / 255.0;
            T[Channel] = C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
        }
        return T;
    }();
    return Table;
}
} // namespace

double RelativeLuminance(TColor Color) {
    const std::uint32_t RGB = ColorToRGB(Color);
    const std::array<double, 256>& Linear = LinearChannels();
    return 0.2126 * Linear[RGB & 0xFF] + 0.7152 * Linear[RGB >> 8 & 0xFF] +
           0.0722 * Linear[RGB >> 16 & 0xFF];
}

double ContrastRatio(TColor A, TColor B) {
    const double La = RelativeLuminance(A);
    const double Lb = RelativeLuminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

TColor ReadableTextColor(TColor Background) {
    return ContrastRatio(clBlack, Background) >= MinTextContrast ? clBlack : clWhite;
}

} // namespace karvo
