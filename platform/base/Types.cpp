/*
 * Turns colour values into RGB and maps colours to names and back. A value with its top bit set is
 * an index into a table of system colours: the table passed in, else the one in use on this
 * thread, else the process's. SetSysColor and ResetSysColors change only the last.
 */
#include <karvo/platform/Types.h>

#include <string_view>

#include <array>
#include <utility>

namespace karvo {

namespace {

// Red is the low byte, so 0xE1FFFF is red 255, green 255, blue 225. Entries not set here stay 0,
// black.
constexpr std::array<std::uint32_t, 32> ClassicTable() {
    std::array<std::uint32_t, 32> Colors{};
    Colors[COLOR_WINDOWFRAME] = 0x000000;
    Colors[COLOR_WINDOWTEXT] = 0x000000;
    Colors[COLOR_BTNFACE] = 0xC0C0C0;
    Colors[COLOR_BTNSHADOW] = 0x808080;
    Colors[COLOR_BTNHIGHLIGHT] = 0xFFFFFF;
    Colors[COLOR_INFOBK] = 0xE1FFFF;
    return Colors;
}

TSystemColors& ProcessColors() {
    static TSystemColors Colors = ClassicTable();
    return Colors;
}

// The table a control put in use on this thread; null: the process's.
thread_local const TSystemColors* ColorsInUse = nullptr;

} // namespace

TSystemColors ClassicSystemColors() {
    return ClassicTable();
}

std::uint32_t ColorToRGB(TColor Color, const TSystemColors* Colors) {
    const auto Value = static_cast<std::uint32_t>(Color);
    if (!(Value & 0x80000000u)) return Value & 0x00FFFFFFu;
    if (!Colors) Colors = ColorsInUse;
    const TSystemColors& Table = Colors ? *Colors : ProcessColors();
    // The mask acts as a modulo because the size, 32, is a power of two: 0x80000005 and 0x80000025
    // both read entry 5, and no index leaves the table.
    return Table[Value & (Table.size() - 1)];
}

std::uint32_t ColorToRGB(TColor Color) {
    return ColorToRGB(Color, nullptr);
}

void SetSysColor(int Index, std::uint32_t RGB) {
    if (Index >= 0 && std::size_t(Index) < ProcessColors().size())
        ProcessColors()[std::size_t(Index)] = RGB & 0x00FFFFFFu;
}

// Scopes nest by restoring the pointer they found, so they must end in reverse order, on the
// thread that began them. The table is not copied and must outlive the scope.
TSystemColorsInUse::TSystemColorsInUse(const TSystemColors* Colors) : FSaved(ColorsInUse) {
    ColorsInUse = Colors;
}

TSystemColorsInUse::~TSystemColorsInUse() {
    ColorsInUse = FSaved;
}

void ResetSysColors() {
    ProcessColors() = ClassicTable();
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

// The match is case-sensitive; Color keeps its value when none is found.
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

// Both sides move, so the width grows by 2 Dx; negative amounts shrink it.
void InflateRect(TRect& R, int Dx, int Dy) {
    R.Left -= Dx;
    R.Top -= Dy;
    R.Right += Dx;
    R.Bottom += Dy;
}

} // namespace karvo
