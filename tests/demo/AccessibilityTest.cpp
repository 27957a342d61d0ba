#include "FormFixture.h"
#include "qt/KarvoAccessible_p.h"

#include <karvo/KarvoGeometry.h>

#include <QAccessible>
#include <QSignalSpy>

#include <string>
#include <vector>

namespace {

class AccessibilityTest : public FormTest {
protected:
    // Every event of the charts, as type and child (-1: the chart itself).
    void SetUp() override {
        SetAccessibilitySink([this](QAccessibleEvent* Event) {
            Events.push_back({Event->type(), Event->child()});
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
    std::vector<std::pair<QAccessible::Event, int>> Events;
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
    EXPECT_EQ(Upper->text(QAccessible::Description), "Mole Fraction in %");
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
        EXPECT_EQ(Bar->text(QAccessible::Description).toStdString(),
                  Form->Karvo1->ValueTipText(I + 1));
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

// A bar whose value changes and whose name does not is heard as changed, after the repaint.
TEST_F(AccessibilityTest, AValueChangeAloneIsHeard) {
    Form->Karvo1Host->grabChart();
    Events.clear();
    Form->Karvo1->BarList()[1].FirstSerie += 1;
    Form->Karvo1->Invalidate();
    Form->Karvo1Host->grabChart();
    EXPECT_TRUE(HeardEvent(QAccessible::DescriptionChanged, 1));
    EXPECT_TRUE(HeardEvent(QAccessible::ValueChanged, 1));
    EXPECT_FALSE(HeardEvent(QAccessible::NameChanged, 1));
    EXPECT_FALSE(HeardEvent(QAccessible::ValueChanged, 0));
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
    EXPECT_TRUE(HeardEvent(QAccessible::Selection, 2));
    EXPECT_TRUE(HeardEvent(QAccessible::Focus, 2));
    EXPECT_EQ(Chart(Form->Karvo2Host)->text(QAccessible::Name).toStdString(),
              "Composition Of " + Form->Karvo1->BarList()[2].Name.str());
    EXPECT_FALSE(HeardEvent(QAccessible::NameChanged, -1)) << "before the repaint";
    Form->Karvo2Host->grabChart();
    EXPECT_TRUE(HeardEvent(QAccessible::NameChanged, -1));
    EXPECT_TRUE(HeardEvent(QAccessible::NameChanged, 0));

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
    EXPECT_NE(Form->Karvo1Host->ScreenImage(), Plain);
    QTest::keyRelease(Form->Karvo1Host, Qt::Key_Menu);
    EXPECT_EQ(Form->Karvo1Host->grabChart(), Plain);
    QTest::keyPress(Form->Karvo1Host, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_NE(Form->Karvo1Host->ScreenImage(), Plain);
    QTest::keyClick(Form->Karvo1Host, Qt::Key_Escape);
    EXPECT_EQ(Form->Karvo1Host->grabChart(), Plain);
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
