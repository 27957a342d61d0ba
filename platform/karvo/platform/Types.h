// Basic value types shared by every layer: colours, points, rectangles, mouse and events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace karvo {

/// A colour: 0x00BBGGRR for an RGB colour; a value with the top bit set names a system colour
/// whose low byte indexes the system colour table.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clMaroon = 0x00000080;
constexpr TColor clGreen = 0x00008000;
constexpr TColor clOlive = 0x00008080;
constexpr TColor clNavy = 0x00800000;
constexpr TColor clTeal = 0x00808000;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clLime = 0x0000FF00;
constexpr TColor clYellow = 0x0000FFFF;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clAqua = 0x00FFFF00;
constexpr TColor clWhite = 0x00FFFFFF;

constexpr TColor SystemColor(int Index) {
    return TColor(0x80000000u | unsigned(Index));
}
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_INFOBK = 24;
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);

/// A system colour table (0x00BBGGRR each, indexed as SystemColor's Index): the process has
/// one, and a host may give its controls their own.
using TSystemColors = std::array<std::uint32_t, 32>;
/// The classic table: grey button faces, black text and frames, a pale yellow hint.
TSystemColors ClassicSystemColors();

/// The RGB value (0x00BBGGRR) of a colour, system colours looked up in the table in use on
/// this thread (TSystemColorsInUse), or else in the process's table.
std::uint32_t ColorToRGB(TColor Color);
/// The RGB value of a colour, system colours looked up in Colors (null: as ColorToRGB(Color)).
std::uint32_t ColorToRGB(TColor Color, const TSystemColors* Colors);
/// Replaces one entry of the process's system colour table (a program takes them from its
/// desktop once).
void SetSysColor(int Index, std::uint32_t RGB);
/// Puts the classic defaults back into the process's system colour table.
void ResetSysColors();

/// While alive, system colours drawn or resolved on this thread are Colors' (null: the
/// process's table): a control puts its host's colours in use around each of its own calls, so
/// charts of several hosts on several threads each paint in their own.
class TSystemColorsInUse {
public:
    explicit TSystemColorsInUse(const TSystemColors* Colors);
    ~TSystemColorsInUse();
    TSystemColorsInUse(const TSystemColorsInUse&) = delete;
    TSystemColorsInUse& operator=(const TSystemColorsInUse&) = delete;

private:
    const TSystemColors* FSaved;
};

/// Colour names as published ("clSilver", "clBtnFace"); false when the name is unknown.
bool IdentToColor(const std::string& Ident, TColor& Color);
/// The name of a colour that has one (the first, should two share a value); false otherwise.
bool ColorToIdent(TColor Color, std::string& Ident);

/// A point in pixels, y growing downwards.
struct TPoint {
    int X = 0; ///< pixels from the left
    int Y = 0; ///< pixels from the top
    /// Equal when both coordinates are.
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// A rectangle that includes its left and top edges and excludes its right and bottom edges.
struct TRect {
    int Left = 0;   ///< the first column inside
    int Top = 0;    ///< the first row inside
    int Right = 0;  ///< the first column past the right edge
    int Bottom = 0; ///< the first row below the bottom edge
    /// Right - Left; negative when the edges are swapped.
    int Width() const { return Right - Left; }
    /// Bottom - Top; negative when the edges are swapped.
    int Height() const { return Bottom - Top; }
    /// Equal when all four edges are.
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int Left, int Top, int Right, int Bottom) {
    return {Left, Top, Right, Bottom};
}
/// Moves the left and right edges outwards by Dx and the top and bottom edges by Dy
/// (inwards for negative values).
void InflateRect(TRect& R, int Dx, int Dy);

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

/// Modifier keys and buttons held during a mouse event.
enum TShiftFlag : std::uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
};
using TShiftState = std::uint8_t;

/// The root of the objects that send events (the Sender of a handler).
class TObject {
public:
    virtual ~TObject() = default;
};

/// An event handler bound to an object; unassigned when empty.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

} // namespace karvo
