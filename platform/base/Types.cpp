#include <karvo/platform/Types.h>

#include <string_view>

#include <array>
#include <utility>

namespace karvo {

namespace {

constexpr int SysColorCount = 32;

constexpr std::array<std::uint32_t, SysColorCount> ClassicSysColors() {
    std::array<std::uint32_t, SysColorCount> Colors{};
    Colors[COLOR_WINDOWFRAME] = 0x000000;
    Colors[COLOR_WINDOWTEXT] = 0x000000;
    Colors[COLOR_BTNFACE] = 0xC0C0C0;
    Colors[COLOR_BTNSHADOW] = 0x808080;
    Colors[COLOR_BTNHIGHLIGHT] = 0xFFFFFF;
    Colors[COLOR_INFOBK] = 0xE1FFFF;
    return Colors;
}

std::array<std::uint32_t, SysColorCount>& SysColors() {
    static std::array<std::uint32_t, SysColorCount> Colors = ClassicSysColors();
    return Colors;
}

} // namespace

std::uint32_t ColorToRGB(TColor Color) {
    const auto Value = static_cast<std::uint32_t>(Color);
    if (Value & 0x80000000u) return SysColors()[Value & (SysColorCount - 1)];
    return Value & 0x00FFFFFFu;
}

void SetSysColor(int Index, std::uint32_t RGB) {
    if (Index >= 0 && Index < SysColorCount) SysColors()[Index] = RGB & 0x00FFFFFFu;
}

void ResetSysColors() {
    SysColors() = ClassicSysColors();
}

namespace {

// The published colour names, each once: a name's colour, and a colour's first name.
constexpr std::pair<std::string_view, TColor> ColorNames[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clTeal", clTeal},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clWindowFrame", clWindowFrame},
    {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clBtnHighlight", clBtnHighlight},
    {"clInfoBk", clInfoBk},
};

} // namespace

bool IdentToColor(const std::string& Ident, TColor& Color) {
    for (const auto& [Name, Value] : ColorNames) {
        if (Ident == Name) {
            Color = Value;
            return true;
        }
    }
    return false;
}

bool ColorToIdent(TColor Color, std::string& Ident) {
    for (const auto& [Name, Value] : ColorNames) {
        if (Color == Value) {
            Ident = Name;
            return true;
        }
    }
    return false;
}

void InflateRect(TRect& R, int Dx, int Dy) {
    R.Left -= Dx;
    R.Top -= Dy;
    R.Right += Dx;
    R.Bottom += Dy;
}

} // namespace karvo
