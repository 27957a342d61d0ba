#include "BuiltInPalette.h"

#include <QColor>

namespace karvo {

namespace {

struct TPaletteColors {
    QColor Window, WindowText, Base, Text, Button, ButtonText, Light, Dark, Shadow, ToolTipBase,
        ToolTipText, Highlight, HighlightedText;
};

QPalette MakePalette(const TPaletteColors& C) {
    QPalette P(C.Button, C.Window);
    P.setColor(QPalette::WindowText, C.WindowText);
    P.setColor(QPalette::Base, C.Base);
    P.setColor(QPalette::AlternateBase, C.Window);
    P.setColor(QPalette::Text, C.Text);
    P.setColor(QPalette::ButtonText, C.ButtonText);
    P.setColor(QPalette::Light, C.Light);
    P.setColor(QPalette::Midlight, C.Button.lighter(120));
    P.setColor(QPalette::Dark, C.Dark);
    P.setColor(QPalette::Mid, C.Button.darker(130));
    P.setColor(QPalette::Shadow, C.Shadow);
    P.setColor(QPalette::ToolTipBase, C.ToolTipBase);
    P.setColor(QPalette::ToolTipText, C.ToolTipText);
    P.setColor(QPalette::Highlight, C.Highlight);
    P.setColor(QPalette::HighlightedText, C.HighlightedText);
    P.setColor(QPalette::PlaceholderText, C.Text.darker(150));
    return P;
}

} // namespace

std::optional<QPalette> BuiltInPalette(const QString& Name) {
    // The dark palette's light edge keeps 3:1 against the button face, so a bar's bevel still
    // marks it off from the paper.
    if (Name == "dark")
        return MakePalette({QColor(0x2d2d2d), QColor(0xeeeeee), QColor(0x1e1e1e), QColor(0xeeeeee),
                            QColor(0x3a3a3a), QColor(0xeeeeee), QColor(0x8c8c8c), QColor(0x1a1a1a),
                            QColor(0x000000), QColor(0x4a4a30), QColor(0xffffff), QColor(0x3d6fc4),
                            QColor(0xffffff)});
    if (Name == "light")
        return MakePalette({QColor(0xefefef), QColor(0x000000), QColor(0xffffff), QColor(0x000000),
                            QColor(0xefefef), QColor(0x000000), QColor(0xffffff), QColor(0x9f9f9f),
                            QColor(0x767676), QColor(0xffffdc), QColor(0x000000), QColor(0x308cc6),
                            QColor(0xffffff)});
    return std::nullopt;
}

} // namespace karvo
