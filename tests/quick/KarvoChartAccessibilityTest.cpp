// KarvoChart as Qt Quick's accessibility bridge presents it: a Chart named by its title, one
// list item per shown bar with its name, value, place and selection, pressable.
#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QAccessibleInterface* FindRole(QAccessibleInterface* Root, QAccessible::Role Role) {
    if (!Root) return nullptr;
    if (Root->role() == Role) return Root;
    for (int I = 0; I < Root->childCount(); ++I)
        if (QAccessibleInterface* Found = FindRole(Root->child(I), Role)) return Found;
    return nullptr;
}

// View showing a KarvoChart with Body in its braces, after its first frame.
QObject* ShowChart(QQuickView& View, const QByteArray& Body) {
    View.engine()->addImportPath(QStringLiteral(KARVO_QML_DIR));
    View.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent Component(View.engine());
    Component.setData("import QtQuick\nimport Karvo\nKarvoChart { " + Body + " }", QUrl());
    QObject* Chart = Component.create();
    if (!Chart) {
        ADD_FAILURE() << Component.errorString().toStdString();
        return nullptr;
    }
    View.setContent(QUrl(), &Component, Chart);
    View.resize(400, 280);
    View.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&View));
    View.grabWindow(); // a frame: the chart painted, its bars known
    return Chart;
}

TEST(KarvoChartAccessibilityTest, AChartWithOneListItemPerShownBar) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickView View;
    QObject* Chart = ShowChart(
        View, "title: 'Phases'; caption: 'Mass'; bars: 3; valueSuffix: ' %'; "
              "Component.onCompleted: { setBar(1, 'Liquid', 'red', 53.5, 1); "
              "setBar(2, 'Spinel', 'blue', 31, 1); setBar(3, 'Olivine', 'green', 15, 1) }");
    ASSERT_TRUE(Chart);

    QAccessibleInterface* Iface =
        FindRole(QAccessible::queryAccessibleInterface(&View), QAccessible::Chart);
    ASSERT_TRUE(Iface) << "no Chart in the window's accessible tree";
    EXPECT_EQ(Iface->object(), Chart);
    EXPECT_EQ(Iface->text(QAccessible::Name).toStdString(), "Phases");
    EXPECT_EQ(Iface->text(QAccessible::Description).toStdString(), "Mass, 3 bars");
    ASSERT_EQ(Iface->childCount(), 3);
    const QRect ChartRect = Iface->rect();
    const char* Names[] = {"Liquid", "Spinel", "Olivine"};
    for (int I = 0; I < 3; ++I) {
        SCOPED_TRACE(I);
        QAccessibleInterface* Bar = Iface->child(I);
        ASSERT_TRUE(Bar);
        EXPECT_EQ(Bar->role(), QAccessible::ListItem);
        EXPECT_EQ(Bar->text(QAccessible::Name).toStdString(), Names[I]);
        EXPECT_TRUE(ChartRect.contains(Bar->rect()));
        EXPECT_FALSE(Bar->state().selected);
    }
    EXPECT_TRUE(Iface->child(0)->text(QAccessible::Description).endsWith(" %"));
    EXPECT_LT(Iface->child(0)->rect().right(), Iface->child(1)->rect().left())
        << "side by side, left to right";

    // Pressed by an assistive tool, a bar is chosen as by a left press, and shows selected.
    QSignalSpy Down(Chart, SIGNAL(barDown(int)));
    QAccessibleActionInterface* Action = Iface->child(1)->actionInterface();
    ASSERT_TRUE(Action);
    Action->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(Down.count(), 1);
    EXPECT_EQ(Down[0][0].toInt(), 2);
    View.grabWindow();
    EXPECT_TRUE(Iface->child(1)->state().selected);

    // Fewer bars shown: fewer children; the name follows the title.
    Chart->setProperty("bars", 2);
    Chart->setProperty("title", "Two");
    View.grabWindow();
    EXPECT_EQ(Iface->childCount(), 2);
    EXPECT_EQ(Iface->text(QAccessible::Name).toStdString(), "Two");
}

// What the QML author says stays; the item fills in only what was left to it.
TEST(KarvoChartAccessibilityTest, TheAuthorsNameStays) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickView View;
    QObject* Chart = ShowChart(View, "title: 'Phases'; Accessible.name: 'Mine'");
    ASSERT_TRUE(Chart);
    Chart->setProperty("title", "Other");
    View.grabWindow();
    QAccessibleInterface* Iface =
        FindRole(QAccessible::queryAccessibleInterface(&View), QAccessible::Chart);
    ASSERT_TRUE(Iface);
    EXPECT_EQ(Iface->text(QAccessible::Name).toStdString(), "Mine");
    EXPECT_EQ(Iface->text(QAccessible::Description).toStdString(), "Mole Fraction in %, 12 bars");
}

} // namespace
