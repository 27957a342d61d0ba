// The dark and the light palette the programs offer with --palette, so that anyone can see the
// charts on either kind of desktop.
#pragma once

#include <QPalette>
#include <QString>

#include <optional>

namespace karvo {

// "dark" or "light"; nothing for any other name.
std::optional<QPalette> BuiltInPalette(const QString& Name);

} // namespace karvo
