// Qt values to the chart's and back, as every Qt face of the chart converts them.
#pragma once

#include <karvo/KarvoFont.h>
#include <karvo/platform/Types.h>

#include <QColor>
#include <QFont>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace karvo {

inline QColor ToQColor(TColor Color) {
    const std::uint32_t RGB = ColorToRGB(Color); // 0x00BBGGRR
    return QColor(int(RGB & 0xFF), int((RGB >> 8) & 0xFF), int((RGB >> 16) & 0xFF));
}

inline TColor ToTColor(const QColor& Color) {
    const QRgb RGB = Color.rgb();
    return TColor(std::uint32_t(qRed(RGB)) | std::uint32_t(qGreen(RGB)) << 8 |
                  std::uint32_t(qBlue(RGB)) << 16);
}

// The chart's byte properties (bars, currentBar) clamp what lies beyond 0..255.
inline unsigned char ToByte(int Value) {
    return static_cast<unsigned char>(std::clamp(Value, 0, 255));
}

// A double beyond float's range becomes the infinity of its sign instead of undefined.
inline float ToSingle(double Value) {
    constexpr double Max = std::numeric_limits<float>::max();
    if (std::isnan(Value)) return std::numeric_limits<float>::quiet_NaN();
    if (Value > Max) return std::numeric_limits<float>::infinity();
    if (Value < -Max) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(Value);
}

// The family of Font where one was set on it (or inherited as set); otherwise the chart's own.
inline std::string FontNameOf(const QFont& Font) {
    const bool Set = Font.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved);
    return Set ? Font.family().toStdString() : std::string(ChartFontName);
}

} // namespace karvo
