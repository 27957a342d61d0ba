/*
 * Builds a complete QPalette from a short table of colours, chosen by name. BuiltInPalette picks
 * the table and MakePalette spreads it over the roles, deriving the few that the table leaves out.
 */
#include "BuiltInPalette.h"

#include <QColor>

namespace karvo {

namespace {

// Colours as 0xRRGGBB.
struct TPaletteColors {
    // The tables in BuiltInPalette are filled by position, so a change of order here must be made
    // there too.
    QRgb Window, WindowText, Base, Text, Button, ButtonText, Light, Dark, Shadow, ToolTipBase,
        ToolTipText, Highlight, HighlightedText;
};

QPalette MakePalette(const TPaletteColors& C) {
    // QColor ignores the alpha bits of a QRgb, so 0xRRGGBB values come out opaque. The calls below
    // name no colour group and so set a role for active, inactive and disabled alike.
    QPalette P{QColor(C.Button), QColor(C.Window)};
    P.setColor(QPalette::WindowText, QColor(C.WindowText));
    P.setColor(QPalette::Base, QColor(C.Base));
    P.setColor(QPalette::AlternateBase, QColor(C.Window));
    P.setColor(QPalette::Text, QColor(C.Text));
    P.setColor(QPalette::ButtonText, QColor(C.ButtonText));
    P.setColor(QPalette::Light, QColor(C.Light));
    // lighter(120) multiplies the brightness by 1.2: the dark button's 58 becomes about 70.
    // darker(130) below divides it by 1.3, giving about 45.
    P.setColor(QPalette::Midlight, QColor(C.Button).lighter(120));
    P.setColor(QPalette::Dark, QColor(C.Dark));
    P.setColor(QPalette::Mid, QColor(C.Button).darker(130));
    P.setColor(QPalette::Shadow, QColor(C.Shadow));
    P.setColor(QPalette::ToolTipBase, QColor(C.ToolTipBase));
    P.setColor(QPalette::ToolTipText, QColor(C.ToolTipText));
    P.setColor(QPalette::Highlight, QColor(C.Highlight));
    P.setColor(QPalette::HighlightedText, QColor(C.HighlightedText));
    P.setColor(QPalette::PlaceholderText, QColor(C.Text).darker(150));
    return P;
}

} // namespace

std::optional<QPalette> BuiltInPalette(const QString& Name) {
    // The dark palette's light edge keeps 3:1 against the button face, so a bar's bevel still
    // marks it off from the paper.
    if (Name == "dark")
        return MakePalette({0x2d2d2d, 0xeeeeee, 0x1e1e1e, 0xeeeeee, 0x3a3a3a, 0xeeeeee, 0x8c8c8c,
                            0x1a1a1a, 0x000000, 0x4a4a30, 0xffffff, 0x3d6fc4, 0xffffff});
    if (Name == "light")
        return MakePalette({0xefefef, 0x000000, 0xffffff, 0x000000, 0xefefef, 0x000000, 0xffffff,
                            0x9f9f9f, 0x767676, 0xffffdc, 0x000000, 0x308cc6, 0xffffff});
    return std::nullopt;
}

} // namespace karvo
