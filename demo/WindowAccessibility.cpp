/*
 * Registers widgets in a shared list and installs an accessibility factory that gives them the
 * Window role while they are top-level.
 */
#include "WindowAccessibility.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <mutex>
#include <vector>

namespace {

std::vector<QPointer<QWidget>>& Frames() {
    static std::vector<QPointer<QWidget>> List;
    return List;
}

QAccessibleInterface* Factory(const QString&, QObject* Object) {
    for (const QPointer<QWidget>& Frame : Frames())
        if (Frame && Frame.data() == Object && Frame->isWindow())
            return new QAccessibleWidget(Frame, QAccessible::Window);
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

void ReportAsFrame(QWidget& Window) {
    static std::once_flag Once;
    std::call_once(Once, [] { QAccessible::installFactory(Factory); });
    // Destroyed windows leave null pointers, dropped here so they do not pile up.
    std::erase_if(Frames(), [](const QPointer<QWidget>& P) { return P.isNull(); });
    Frames().push_back(&Window);
}
