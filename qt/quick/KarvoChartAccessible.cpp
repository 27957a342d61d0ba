// KarvoChart for assistive tools, through Qt Quick's Accessible attached properties: the item
// is a Chart named by its title, each shown bar a list item child.
#include "KarvoChart.h"
#include "KarvoChartBars_p.h"

#include <karvo/ChartAccess.h>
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
    SetOwnText(*Accessible, "description", FAccessibleDescription,
               QString::fromStdString(ChartDescription(chart())));

    // The bars where the last paint laid them out; none before a paint.
    const int Shown = chart().Painted() ? chart().ShownBars() : 0;
    FBarItems.resize(std::size_t(Shown));
    for (int Bar = 1; Bar <= Shown; ++Bar) {
        const TBarAccess Access = BarAccess(chart(), Bar, hasActiveFocus());
        auto& Item = FBarItems[std::size_t(Bar - 1)];
        if (!Item) Item = std::make_unique<TBarItem>(*this, Bar);
        const TRect R = Access.Slot.value_or(TRect{});
        Item->setPosition(QPointF(R.Left, R.Top));
        Item->setSize(QSizeF(R.Right - R.Left, R.Bottom - R.Top));
        QObject* BarAccessible = AccessibleOf(*Item);
        if (!BarAccessible) continue;
        const QString Name = QString::fromStdString(Access.Name);
        if (BarAccessible->property("name").toString() != Name)
            BarAccessible->setProperty("name", Name);
        const QString Value = QString::fromStdString(Access.Value);
        if (BarAccessible->property("description").toString() != Value)
            BarAccessible->setProperty("description", Value);
        BarAccessible->setProperty("selected", Access.Selected);
    }
}

namespace {

void Send(QAccessibleEvent& Event) {
    if (QAccessible::isActive()) QAccessible::updateAccessibility(&Event);
}

} // namespace

void KarvoChart::AnnounceFocusedBar(int Bar) {
    if (!hasActiveFocus() || Bar < 1 || std::size_t(Bar) > FBarItems.size()) return;
    QAccessibleEvent Event(FBarItems[std::size_t(Bar - 1)].get(), QAccessible::Focus);
    Send(Event);
}

void KarvoChart::AnnounceValueTip() {
    const std::string Tip = FocusedTipText(chart());
    if (Tip.empty()) return;
    // Qt Quick 6.4 has no announcement: a notification item that appears is spoken whole.
    if (!FTipItem) {
        FTipItem = std::make_unique<QQuickItem>();
        FTipItem->setParentItem(this);
        if (QObject* Accessible = AccessibleOf(*FTipItem))
            Accessible->setProperty("role", QVariant::fromValue(QAccessible::Notification));
    }
    if (QObject* Accessible = AccessibleOf(*FTipItem))
        Accessible->setProperty("name", QString::fromStdString(Tip));
    QAccessibleEvent Event(FTipItem.get(), QAccessible::ObjectShow);
    Send(Event);
}

} // namespace karvo
