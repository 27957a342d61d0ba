// Private to the widget: what screen readers learn of a chart. The chart is a Chart with one
// child per shown bar, as Qt's own item widgets expose their items.
#pragma once

#include <karvo/ChartAccess.h>
#include <karvo/Karvo.h>
#include <karvo/KarvoWidget.h>

#include <QAccessibleWidget>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

namespace karvo {

// Where the charts' accessibility events go instead of Qt's bridge, for tests; empty: to Qt,
// while an assistive tool listens.
using TAccessibilitySink = std::function<void(QAccessibleEvent*)>;
void SetAccessibilitySink(TAccessibilitySink Sink);

// Registers the chart's interface with Qt's accessibility factory; once per process.
void InstallKarvoAccessibility();

// After each paint: what changed since Spoken last told a screen reader becomes name, value
// and creation events.
void AnnounceChanges(KarvoWidget& Widget, TAccessTracker& Spoken);

void AnnounceCurrentBar(KarvoWidget& Widget, int Old, int New);
// Unregisters the interfaces of bars no longer shown, as soon as they are not: a screen reader
// still holding one finds nothing there, and Qt's bridge has no invalid object to warn of.
void ForgetHiddenBars(KarvoWidget& Widget);
// Tells a screen reader, while the chart has focus, which bar the keyboard is on.
void AnnounceFocusedBar(KarvoWidget& Widget);
// Tells a screen reader that the focused bar's value tip is shown: the tip's notification
// appears, and its text is spoken.
void AnnounceValueTip(KarvoWidget& Widget);

class TKarvoAccessible : public QAccessibleWidget {
public:
    explicit TKarvoAccessible(KarvoWidget* Widget);
    ~TKarvoAccessible() override;

    QString text(QAccessible::Text Kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int Index) const override;
    int indexOfChild(const QAccessibleInterface* Child) const override;
    QAccessibleInterface* childAt(int X, int Y) const override;
    QAccessibleInterface* focusChild() const override;
    // The widget's actions and "Play", which plays the shown bars as tones.
    QStringList actionNames() const override;
    void doAction(const QString& Name) override;

    KarvoWidget* Widget() const;

    // The notification that speaks the focused bar's value tip; not among the children.
    QAccessibleInterface* Tip() const;
    // Unregisters the interfaces of bars Count and beyond, which are no longer shown: a
    // screen reader that asks about one finds nothing, and the bridge has nothing to warn of.
    void ForgetBarsFrom(int Count);

private:
    // One interface per bar index, made when first asked for and kept for the chart's life.
    mutable std::vector<QAccessible::Id> FBars;
    mutable QAccessible::Id FTip = 0;
};

// An interface with no object, no children and no text to set: the tip and each bar.
class TLeafAccessible : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

// The value tip as a screen reader hears it: a notification named by the tip's text.
class TTipAccessible : public TLeafAccessible {
public:
    explicit TTipAccessible(KarvoWidget* Widget) : FWidget(Widget) {}

    bool isValid() const override { return FWidget; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text Kind) const override;
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;

private:
    QPointer<KarvoWidget> FWidget;
};

class TBarAccessible : public TLeafAccessible, public QAccessibleActionInterface {
public:
    TBarAccessible(KarvoWidget* Widget, int Index);

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text Kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType Type) override;

    QStringList actionNames() const override;
    void doAction(const QString& Name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Index() const { return FIndex; }

private:
    QPointer<KarvoWidget> FWidget;
    int FIndex; // 0-based: bar FIndex + 1
};

} // namespace karvo
