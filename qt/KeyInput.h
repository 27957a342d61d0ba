// Translation of Qt's keys into the chart's: the same keys in the widget and the Quick item.
#pragma once

#include <karvo/Karvo.h>

#include <QKeyEvent>

#include <optional>

namespace karvo {

// The focused bar's move of a key (Left, Right, Home, End); none for any other key.
std::optional<TBarMove> BarMoveOf(int Key);
// The keys that show the focused bar's value tip: the context-menu key and Shift+F10.
bool IsTipKey(const QKeyEvent& Event);

} // namespace karvo
