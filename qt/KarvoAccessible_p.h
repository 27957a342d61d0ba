// Private to the widget: what screen readers learn of a chart. The chart is a Chart with one
// child per shown bar, as Qt's own item widgets expose their items.
#pragma once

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

// What a screen reader was last told of a chart: after each paint, the differences become
// name and value change events.
class TSpokenChart {
public:
    void Announce(KarvoWidget& Widget);

private:
    std::string FTitle, FCaption;
    std::vector<std::string> FNames, FValues;
};

// Tells a screen reader that bar Bar (1-based) became the current one.
void AnnounceCurrentBar(KarvoWidget& Widget, int Bar);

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

    KarvoWidget* Widget() const;

private:
    // One interface per bar index, made when first asked for and kept for the chart's life.
    mutable std::vector<QAccessible::Id> FBars;
};

class TBarAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TBarAccessible(KarvoWidget* Widget, int Index);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text Kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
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
