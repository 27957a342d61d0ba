// Docking of child widgets to their parent's edges, as a form description stores it in each
// child's dynamic property "Align" ("alTop", "alLeft", "alClient", ...).
#pragma once

#include <karvo/platform/GraphicControl.h>

class QWidget;

// The stored alignment of a widget; alNone when it has none.
karvo::TAlign WidgetAlign(const QWidget& Widget);

// Places the aligned children of Parent in its contents rectangle: alTop children stacked
// from the top in the order of their current tops, at full width and their own heights;
// alBottom from the bottom; alLeft and alRight at full remaining height and their own
// widths; alClient fills what is left. A child placed anew hears of its size at once, even
// while hidden, so nested alignments and hosted controls follow synchronously.
void AlignControls(QWidget& Parent);

// Sets a child's height and realigns its parent. Qt has no negative sizes: a negative height
// leaves the child 0 pixels high.
void SetControlHeight(QWidget& Child, int Height);
