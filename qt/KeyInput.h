// Translation of Qt's keys into the chart's: the same keys in the widget and the Quick item.
#pragma once

#include <karvo/ChartFace.h>

#include <QKeyEvent>

namespace karvo {

// The chart's key of a press: Left, Right, Home and End without modifiers move, the
// context-menu key and Shift+F10 show the value tip, S plays, Escape takes a tip away.
TFaceKey FaceKeyOf(const QKeyEvent& Event);
// The chart's key of a release: the context-menu key or F10 ends the tip.
TFaceKey ReleasedFaceKeyOf(const QKeyEvent& Event);

} // namespace karvo
