// KarvoChart for assistive tools, through Qt Quick's Accessible attached properties: the item
// is a Chart named by its title, each shown bar a list item child.
#include "KarvoChart.h"
#include "KarvoChartBars_p.h"

#include "../ChartDescription.h"

#include <karvo/Karvo.h>

#include <QAccessible>
#include <QMetaType>
#include <QtQml/qqml.h>

#include <vector>

namespace karvo {

QObject* AccessibleOf(QQuickItem& Item) {
    // Qt Quick's attached type has no public C++ face; QML's type system reaches it, as the
    // "Accessible." of a QML file does.
    static const QMetaObject* Meta = nullptr;
    if (!Meta) Meta = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (!Meta) return nullptr;
    return qmlAttachedPropertiesObject(&Item, qmlAttachedPropertiesFunction(&Item, Meta), true);
}

TBarItem::TBarItem(KarvoChart& Chart, int Bar) : FChart(&Chart), FBar(Bar) {
    setParentItem(&Chart);
    if (QObject* Accessible = AccessibleOf(*this)) {
        Accessible->setProperty("role", QVariant::fromValue(QAccessible::ListItem));
        Accessible->setProperty("selectable", true);
        connect(Accessible, SIGNAL(pressAction()), this, SLOT(Press()));
    }
}

void TBarItem::Press() {
    if (FChart) FChart->pressBar(FBar);
}

namespace {

// Writes a text the item itself set before; one the QML author set stays.
void SetOwnText(QObject& Accessible, const char* Name, QString& Own, const QString& Text) {
    const QString Now = Accessible.property(Name).toString();
    if (Now != Own && !Now.isEmpty()) return;
    Own = Text;
    if (Now != Text) Accessible.setProperty(Name, Text);
}

} // namespace

void KarvoChart::UpdateAccessibility() {
    QObject* Accessible = AccessibleOf(*this);
    if (!Accessible) return;
    if (!FAccessibleKnown) {
        FAccessibleKnown = true;
        Accessible->setProperty("role", QVariant::fromValue(QAccessible::Chart));
        Accessible->setProperty("focusable", true);
    }
    SetOwnText(*Accessible, "name", FAccessibleName, title());
    SetOwnText(*Accessible, "description", FAccessibleDescription, ChartDescription(*FChart));

    // The bars where the last paint laid them out; none before a paint.
    std::vector<QRectF> Rects;
    Guarded([&] {
        if (!FChart->Painted()) return;
        const TSlots Slots = FChart->Slots();
        for (int Bar = 1; Bar <= Slots.Count(); ++Bar) {
            const TRect R = Slots.Slot(Bar);
            Rects.emplace_back(QPointF(R.Left, R.Top), QSizeF(R.Right - R.Left, R.Bottom - R.Top));
        }
    });
    FBarItems.resize(Rects.size());
    for (std::size_t I = 0; I < Rects.size(); ++I) {
        const int Bar = int(I) + 1;
        auto& Item = FBarItems[I];
        if (!Item) Item = std::make_unique<TBarItem>(*this, Bar);
        Item->setPosition(Rects[I].topLeft());
        Item->setSize(Rects[I].size());
        QObject* BarAccessible = AccessibleOf(*Item);
        if (!BarAccessible) continue;
        const QString Name = QString::fromStdString(FChart->BarList()[Bar - 1].Name.str());
        if (BarAccessible->property("name").toString() != Name)
            BarAccessible->setProperty("name", Name);
        const QString Value = QString::fromStdString(FChart->ValueText(Bar));
        if (BarAccessible->property("description").toString() != Value)
            BarAccessible->setProperty("description", Value);
        BarAccessible->setProperty("selected", Bar == FChart->CurrentBar());
    }
}

} // namespace karvo
