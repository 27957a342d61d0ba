// Qt values to the chart's and back, as every Qt face of the chart converts them.
#pragma once

#include <karvo/KarvoFont.h>
#include <karvo/platform/Types.h>

#include <QColor>
#include <QFont>

#include <cstdint>
#include <string>

namespace karvo {

// Colors: what system colours resolve to (null: the table in use).
inline QColor ToQColor(TColor Color, const TSystemColors* Colors = nullptr) {
    const std::uint32_t RGB = ColorToRGB(Color, Colors); // 0x00BBGGRR
    return QColor(int(RGB & 0xFF), int((RGB >> 8) & 0xFF), int((RGB >> 16) & 0xFF));
}

inline TColor ToTColor(const QColor& Color) {
    const QRgb RGB = Color.rgb();
    return TColor(std::uint32_t(qRed(RGB)) | std::uint32_t(qGreen(RGB)) << 8 |
                  std::uint32_t(qBlue(RGB)) << 16);
}

// The family of Font where one was set on it (or inherited as set); otherwise the chart's own.
inline std::string FontNameOf(const QFont& Font) {
    const bool Set = Font.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved);
    return Set ? Font.family().toStdString() : std::string(ChartFontName);
}

} // namespace karvo
