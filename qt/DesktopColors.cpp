#include "DesktopColors.h"

#include <karvo/platform/Types.h>

#include <QColor>
#include <QPalette>

namespace karvo {

namespace {
std::uint32_t RGBOf(const QColor& C) {
    return std::uint32_t(C.red()) | std::uint32_t(C.green()) << 8 | std::uint32_t(C.blue()) << 16;
}
} // namespace

void ApplyDesktopColors(const QPalette& Desktop, const QPalette& ToolTip) {
    SetSysColor(COLOR_BTNFACE, RGBOf(Desktop.color(QPalette::Button)));
    SetSysColor(COLOR_BTNHIGHLIGHT, RGBOf(Desktop.color(QPalette::Light)));
    SetSysColor(COLOR_BTNSHADOW, RGBOf(Desktop.color(QPalette::Dark)));
    SetSysColor(COLOR_WINDOWFRAME, RGBOf(Desktop.color(QPalette::Shadow)));
    SetSysColor(COLOR_WINDOWTEXT, RGBOf(Desktop.color(QPalette::WindowText)));
    SetSysColor(COLOR_INFOBK, RGBOf(ToolTip.color(QPalette::ToolTipBase)));
}

} // namespace karvo
