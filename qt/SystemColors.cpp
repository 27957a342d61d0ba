/*
 * Builds the chart's system colour table from a palette by replacing six entries of the classic
 * one.
 */
#include "SystemColors.h"

#include <karvo/platform/Types.h>

#include <QPalette>

namespace karvo {

namespace {

// Red sits in the low byte and alpha is dropped: QColor(0x12, 0x34, 0x56) gives 0x00563412.
std::uint32_t RGBOf(const QColor& C) {
    return std::uint32_t(C.red()) | std::uint32_t(C.green()) << 8 | std::uint32_t(C.blue()) << 16;
}

} // namespace

TSystemColors SystemColorsOf(const QPalette& Palette) {
    // Starting from the classic table gives a value to entries that take none from the palette
    // below.
    TSystemColors Colors = ClassicSystemColors();
    Colors[COLOR_BTNFACE] = RGBOf(Palette.color(QPalette::Button));
    Colors[COLOR_BTNHIGHLIGHT] = RGBOf(Palette.color(QPalette::Light));
    Colors[COLOR_BTNSHADOW] = RGBOf(Palette.color(QPalette::Dark));
    Colors[COLOR_WINDOWFRAME] = RGBOf(Palette.color(QPalette::Shadow));
    Colors[COLOR_WINDOWTEXT] = RGBOf(Palette.color(QPalette::WindowText));
    Colors[COLOR_INFOBK] = RGBOf(Palette.color(QPalette::ToolTipBase));
    return Colors;
}

} // namespace karvo
