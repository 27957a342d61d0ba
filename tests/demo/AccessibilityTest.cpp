#include "FormFixture.h"
#include "qt/KarvoAccessible_p.h"
#include "qt/KarvoWidget_p.h"

#include <karvo/KarvoGeometry.h>

#include <QAccessible>
#include <QSignalSpy>

#include <string>
#include <vector>

using namespace karvo;

namespace {

class AccessibilityTest : public FormTest {
protected:
    // Every event of the charts, as type and child (-1: the chart itself).
    void SetUp() override {
        SetAccessibilitySink([this](QAccessibleEvent* Event) {
            Events.push_back({Event->type(), Event->child()});
            if (Event->type() == QAccessible::ObjectShow)
                Shown.push_back(Event->accessibleInterface()->text(QAccessible::Name));
        });
        FormTest::SetUp();
    }
    void TearDown() override { SetAccessibilitySink({}); }
    QAccessibleInterface* Chart(KarvoWidget* Host) {
        return QAccessible::queryAccessibleInterface(Host);
    }
    bool HeardEvent(QAccessible::Event Type, int Child) {
        return std::find(Events.begin(), Events.end(), std::pair{Type, Child}) != Events.end();
    }
    bool HeardType(QAccessible::Event Type) {
        return std::any_of(Events.begin(), Events.end(), [&](auto& E) { return E.first == Type; });
    }
    std::vector<std::pair<QAccessible::Event, int>> Events;
    std::vector<QString> Shown; // the names of what appeared
};

// What a screen reader reads of the window: the frame named by its caption, the spin edits by
// their labels, each chart with its bars.
TEST_F(AccessibilityTest, TheWindowAndBothChartsAreReadable) {
    QAccessibleInterface* Window = QAccessible::queryAccessibleInterface(Form.get());
    EXPECT_EQ(Window->role(), QAccessible::Window);
    EXPECT_EQ(Window->text(QAccessible::Name), QString(ApplicationTitle));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Form->SpinEdit1)->text(QAccessible::Name),
              "Time Delay");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Form->SpinEdit2)->text(QAccessible::Name),
              "from T point, C");

    QAccessibleInterface* Upper = Chart(Form->Karvo1Host);
    ASSERT_EQ(Upper->role(), QAccessible::Chart);
    EXPECT_EQ(Upper->text(QAccessible::Name), "Phase Composition At T=1200C");
    // Entering the chart tells its caption, how many bars and the chosen one with its value.
    EXPECT_EQ(Upper->text(QAccessible::Description), "Mole Fraction in %, 5 bars, Liquid 53.73 %");
    ASSERT_EQ(Upper->childCount(), Form->Karvo1->ShownBars());
    EXPECT_EQ(Upper->child(Upper->childCount()), nullptr);
    EXPECT_EQ(Upper->child(-1), nullptr);
    for (int I = 0; I < Upper->childCount(); ++I) {
        QAccessibleInterface* Bar = Upper->child(I);
        SCOPED_TRACE(I);
        EXPECT_EQ(Bar->parent(), Upper);
        EXPECT_EQ(Upper->indexOfChild(Bar), I);
        EXPECT_EQ(Bar->text(QAccessible::Name).toStdString(),
                  Form->Karvo1->BarList()[I].Name.str());
        // The name is spoken once: the description is the value with its unit.
        EXPECT_EQ(Bar->text(QAccessible::Description).toStdString(),
                  Form->Karvo1->ValueText(I + 1));
        EXPECT_TRUE(Bar->text(QAccessible::Description).endsWith(" %"));
        EXPECT_EQ(Bar->text(QAccessible::Value), Bar->text(QAccessible::Description));
        EXPECT_TRUE(Bar->state().selectable);
        EXPECT_EQ(Bar->state().selected, I + 1 == Form->Karvo1->CurrentBar());
        // The slot on screen: a point at its centre is this bar, and it holds the tick the
        // chart draws under this bar.
        const QRect Slot = Bar->rect();
        ASSERT_FALSE(Slot.isEmpty());
        EXPECT_EQ(Upper->childAt(Slot.center().x(), Slot.center().y()), Bar);
        const TKarvo& C = *Form->Karvo1;
        const int Tick =
            ToInteger(Round(SlotCentre(C.PlotLeft(), C.PlotWidth(), C.ShownBars(), I + 1)));
        EXPECT_TRUE(Slot.contains(Form->Karvo1Host->mapToGlobal(QPoint(Tick, C.PlotTop()))));
    }
    EXPECT_EQ(Chart(Form->Karvo2Host)->childCount(), Form->Karvo2->ShownBars());
}

// A bar whose value changes and whose name does not is heard as changed, after the repaint:
// its description, which holds its value (a bar has no value interface, so no value event).
TEST_F(AccessibilityTest, AValueChangeAloneIsHeard) {
    Form->Karvo1Host->grabChart();
    Events.clear();
    Form->Karvo1->BarList()[1].FirstSerie += 1;
    Form->Karvo1->Invalidate();
    Form->Karvo1Host->grabChart();
    EXPECT_TRUE(HeardEvent(QAccessible::DescriptionChanged, 1));
    EXPECT_FALSE(HeardEvent(QAccessible::DescriptionChanged, 0));
    EXPECT_FALSE(HeardEvent(QAccessible::NameChanged, 1));
    EXPECT_FALSE(HeardEvent(QAccessible::ValueChanged, 1));
}

// Pressing a bar through its action chooses it as a left press does: the lower chart follows,
// and a screen reader hears the selection and, after the repaint, the new names.
TEST_F(AccessibilityTest, PressingABarFollowsWithEventsAfterTheRepaint) {
    QAccessibleInterface* Bar = Chart(Form->Karvo1Host)->child(2);
    QAccessibleActionInterface* Actions = Bar->actionInterface();
    ASSERT_NE(Actions, nullptr);
    EXPECT_EQ(Actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    Form->Karvo1Host->setFocus();
    ProcessEvents();
    Events.clear();
    Actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Form->Karvo1->CurrentBar(), 3);
    EXPECT_TRUE(Bar->state().selected);
    EXPECT_TRUE(Bar->state().focused);
    EXPECT_FALSE(Chart(Form->Karvo1Host)->child(0)->state().selected);
    EXPECT_TRUE(HeardEvent(QAccessible::SelectionRemove, 0)) << "the old bar is deselected";
    EXPECT_TRUE(HeardEvent(QAccessible::Selection, 2));
    EXPECT_TRUE(HeardEvent(QAccessible::Focus, 2));
    EXPECT_EQ(Chart(Form->Karvo2Host)->text(QAccessible::Name).toStdString(),
              "Composition Of " + Form->Karvo1->BarList()[2].Name.str());
    EXPECT_FALSE(HeardEvent(QAccessible::NameChanged, -1)) << "before the repaint";
    const int LowerBars = Chart(Form->Karvo2Host)->childCount();
    Form->Karvo2Host->grabChart();
    EXPECT_TRUE(HeardEvent(QAccessible::NameChanged, -1));
    EXPECT_TRUE(HeardEvent(QAccessible::NameChanged, 0));
    EXPECT_TRUE(HeardEvent(QAccessible::DescriptionChanged, -1)) << "the count of bars";
    // What the bus cannot carry is never sent: value changes without a value interface, and
    // a reorder (a children change of no signature the bus reads).
    EXPECT_FALSE(HeardType(QAccessible::ValueChanged));
    EXPECT_FALSE(HeardType(QAccessible::ObjectReorder));
    EXPECT_EQ(HeardType(QAccessible::ObjectCreated), Form->Karvo2->ShownBars() > LowerBars);

    // Without DownBar the action changes nothing, as a left press would.
    Form->Karvo1->SetDownBar(false);
    Chart(Form->Karvo1Host)
        ->child(0)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Form->Karvo1->CurrentBar(), 3);
}

// The keys move the focused chart's current bar, and the lower chart follows.
TEST_F(AccessibilityTest, KeysMoveTheCurrentBarOfTheFocusedChart) {
    Form->Karvo1Host->setFocus();
    ProcessEvents();
    ASSERT_TRUE(Form->Karvo1Host->hasFocus());
    QTest::keyClick(Form->Karvo1Host, Qt::Key_End);
    EXPECT_EQ(Form->Karvo1->CurrentBar(), Form->Karvo1->ShownBars());
    QTest::keyClick(Form->Karvo1Host, Qt::Key_Left);
    EXPECT_EQ(Form->Karvo1->CurrentBar(), Form->Karvo1->ShownBars() - 1);
    EXPECT_EQ(Form->Karvo2->Title(),
              "Composition Of " +
                  Form->Karvo1->BarList()[Form->Karvo1->CurrentBar() - 1].Name.str());
    QTest::keyClick(Form->Karvo1Host, Qt::Key_Home);
    EXPECT_EQ(Form->Karvo1->CurrentBar(), 1);

    // The context-menu key shows the tip until it is released.
    const QImage Plain = Form->Karvo1Host->grabChart();
    QTest::keyPress(Form->Karvo1Host, Qt::Key_Menu);
    EXPECT_NE(WidgetHost(*Form->Karvo1Host).ScreenImage(), Plain);
    QTest::keyRelease(Form->Karvo1Host, Qt::Key_Menu);
    EXPECT_EQ(Form->Karvo1Host->grabChart(), Plain);
    QTest::keyPress(Form->Karvo1Host, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_NE(WidgetHost(*Form->Karvo1Host).ScreenImage(), Plain);
    QTest::keyClick(Form->Karvo1Host, Qt::Key_Escape);
    EXPECT_EQ(Form->Karvo1Host->grabChart(), Plain);
}

// Reading is not choosing: the lower chart (downBar false) is read bar by bar from the keyboard,
// its tip key speaks the tip, and nothing is chosen.
TEST_F(AccessibilityTest, TheLowerChartIsReadWithoutChoosing) {
    QSignalSpy Down(Form->Karvo2Host, &KarvoWidget::barDown);
    Form->Karvo2Host->setFocus();
    ProcessEvents();
    Events.clear();
    QTest::keyClick(Form->Karvo2Host, Qt::Key_End);
    const int Last = Form->Karvo2->ShownBars();
    ASSERT_GT(Last, 1);
    EXPECT_EQ(Form->Karvo2->FocusedBar(), Last);
    EXPECT_EQ(Form->Karvo2->CurrentBar(), 0);
    EXPECT_EQ(Down.count(), 0);
    EXPECT_TRUE(HeardEvent(QAccessible::Focus, Last - 1));
    EXPECT_FALSE(HeardType(QAccessible::Selection));
    QAccessibleInterface* Lower = Chart(Form->Karvo2Host);
    EXPECT_EQ(Lower->focusChild(), Lower->child(Last - 1));
    EXPECT_TRUE(Lower->child(Last - 1)->state().focused);
    EXPECT_FALSE(Lower->child(Last - 1)->state().selected);

    QTest::keyPress(Form->Karvo2Host, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].toStdString(), Form->Karvo2->ValueTipText(Last));
    QTest::keyClick(Form->Karvo2Host, Qt::Key_Escape);

    // Fewer bars: a reader holding the last one finds nothing there.
    const QAccessible::Id Held = QAccessible::uniqueId(Lower->child(Last - 1));
    Form->Karvo2->SetBars(1);
    Form->Karvo2Host->grabChart();
    EXPECT_EQ(QAccessible::accessibleInterface(Held), nullptr);
    EXPECT_EQ(Form->Karvo2->FocusedBar(), 0);

    // The chart plays its bars from the keyboard or its action, with or without a device.
    EXPECT_TRUE(Lower->actionInterface()->actionNames().contains("Play"));
    Lower->actionInterface()->doAction("Play");
    QTest::keyClick(Form->Karvo2Host, Qt::Key_S);
}

// A client that asks after the window has gone gets nothing (run under ASan).
TEST_F(AccessibilityTest, NothingDanglesAfterTheWindowCloses) {
    QAccessibleInterface* Bar = Chart(Form->Karvo1Host)->child(0);
    const QAccessible::Id BarId = QAccessible::uniqueId(Bar);
    const QAccessible::Id ChartId = QAccessible::uniqueId(Chart(Form->Karvo1Host));
    Form.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(BarId), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(ChartId), nullptr);
}

} // namespace
