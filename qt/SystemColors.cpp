#include "SystemColors.h"

#include <karvo/platform/Types.h>

#include <QPalette>

namespace karvo {

namespace {

// The table's entries a face sets, in the order of TSystemColors.
constexpr std::array<int, 6> HostColorIndices = {COLOR_BTNFACE,    COLOR_BTNHIGHLIGHT,
                                                 COLOR_BTNSHADOW,  COLOR_WINDOWFRAME,
                                                 COLOR_WINDOWTEXT, COLOR_INFOBK};

std::uint32_t RGBOf(const QColor& C) {
    return std::uint32_t(C.red()) | std::uint32_t(C.green()) << 8 | std::uint32_t(C.blue()) << 16;
}

} // namespace

TSystemColors SystemColorsOf(const QPalette& Palette) {
    return {
        RGBOf(Palette.color(QPalette::Button)),     RGBOf(Palette.color(QPalette::Light)),
        RGBOf(Palette.color(QPalette::Dark)),       RGBOf(Palette.color(QPalette::Shadow)),
        RGBOf(Palette.color(QPalette::WindowText)), RGBOf(Palette.color(QPalette::ToolTipBase))};
}

TColorScope::TColorScope(const std::optional<TSystemColors>& Colors) {
    if (!Colors) return;
    TSystemColors Saved{};
    for (std::size_t I = 0; I < HostColorIndices.size(); ++I) {
        Saved[I] = ColorToRGB(SystemColor(HostColorIndices[I]));
        SetSysColor(HostColorIndices[I], (*Colors)[I]);
    }
    FSaved = Saved;
}

TColorScope::~TColorScope() {
    if (!FSaved) return;
    for (std::size_t I = 0; I < HostColorIndices.size(); ++I)
        SetSysColor(HostColorIndices[I], (*FSaved)[I]);
}

} // namespace karvo
