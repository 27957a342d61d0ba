// Private to KarvoChart: the chart as Qt Quick's accessibility sees it. Qt Quick exposes items
// that carry the Accessible attached properties, and only items: so each shown bar is an empty
// child item over its slot, carrying the bar's role, name, value and selection.
#pragma once

#include <QPointer>
#include <QQuickItem>

namespace karvo {

class KarvoChart;

// Qt Quick's Accessible attached object of Item, made if it has none; nullptr where Qt Quick's
// types are not registered yet.
QObject* AccessibleOf(QQuickItem& Item);

class TBarItem : public QQuickItem {
    Q_OBJECT
public:
    // Bar is 1-based; the item is Chart's child, without contents or input.
    TBarItem(KarvoChart& Chart, int Bar);

public Q_SLOTS:
    // An assistive tool's press: what a left press on the bar does.
    void Press();

private:
    QPointer<KarvoChart> FChart;
    int FBar;
};

} // namespace karvo
