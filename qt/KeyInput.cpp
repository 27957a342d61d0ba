#include "KeyInput.h"

namespace karvo {

std::optional<TBarMove> BarMoveOf(int Key) {
    switch (Key) {
    case Qt::Key_Left:
        return bmPrevious;
    case Qt::Key_Right:
        return bmNext;
    case Qt::Key_Home:
        return bmFirst;
    case Qt::Key_End:
        return bmLast;
    default:
        return std::nullopt;
    }
}

bool IsTipKey(const QKeyEvent& Event) {
    return Event.key() == Qt::Key_Menu ||
           (Event.key() == Qt::Key_F10 && Event.modifiers() == Qt::ShiftModifier);
}

} // namespace karvo
