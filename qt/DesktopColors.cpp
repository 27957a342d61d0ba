#include "DesktopColors.h"

#include "WidgetHost.h"

#include <karvo/platform/Types.h>

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QToolTip>

namespace karvo {

namespace {

std::uint32_t RGBOf(const QColor& C) {
    return std::uint32_t(C.red()) | std::uint32_t(C.green()) << 8 | std::uint32_t(C.blue()) << 16;
}

void ApplyApplicationColors() {
    ApplyDesktopColors(QApplication::palette(), QToolTip::palette());
    // The system colours are everyone's: every hosted control paints again.
    ForEachWidgetHost([](TWidgetHost& Host) {
        if (Host.Control()) Host.Control()->Invalidate();
    });
}

// Watches the application object for palette changes.
class TPaletteWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == qApp && Event->type() == QEvent::ApplicationPaletteChange)
            ApplyApplicationColors();
        return false;
    }
};

} // namespace

void ApplyDesktopColors(const QPalette& Desktop, const QPalette& ToolTip) {
    SetSysColor(COLOR_BTNFACE, RGBOf(Desktop.color(QPalette::Button)));
    SetSysColor(COLOR_BTNHIGHLIGHT, RGBOf(Desktop.color(QPalette::Light)));
    SetSysColor(COLOR_BTNSHADOW, RGBOf(Desktop.color(QPalette::Dark)));
    SetSysColor(COLOR_WINDOWFRAME, RGBOf(Desktop.color(QPalette::Shadow)));
    SetSysColor(COLOR_WINDOWTEXT, RGBOf(Desktop.color(QPalette::WindowText)));
    SetSysColor(COLOR_INFOBK, RGBOf(ToolTip.color(QPalette::ToolTipBase)));
}

void FollowDesktopColors() {
    // Owned by the application object, so it goes with it and a later application gets its own.
    static QPointer<TPaletteWatcher> Watcher;
    if (!Watcher) {
        Watcher = new TPaletteWatcher(qApp);
        qApp->installEventFilter(Watcher);
    }
    ApplyApplicationColors();
}

} // namespace karvo
