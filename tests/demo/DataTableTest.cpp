// View > Data Table: both charts' values in tables that follow the current phase and that a
// keyboard and a screen reader reach.
#include "FormFixture.h"

#include "demo/MainWindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include <fstream>

using namespace karvo;

namespace {

class DataTableTest : public testing::Test {
protected:
    void SetUp() override {
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        ProcessEvents();
    }

    // The text of each cell of View, row by row.
    static std::vector<QStringList> Cells(const QTableView& View) {
        const QAbstractItemModel& M = *View.model();
        std::vector<QStringList> Rows;
        for (int R = 0; R < M.rowCount(); ++R) {
            QStringList Row;
            for (int C = 0; C < M.columnCount(); ++C)
                Row << M.index(R, C).data().toString();
            Rows.push_back(Row);
        }
        return Rows;
    }
    static QStringList Headers(const QTableView& View) {
        QStringList List;
        for (int C = 0; C < View.model()->columnCount(); ++C)
            List << View.model()->headerData(C, Qt::Horizontal).toString();
        return List;
    }
    // What the table says of Chart's bars: each row's name, and its value and unit as the
    // chart's own value text writes them ("53.73 %").
    static void ExpectRowsOf(const QTableView& View, const TKarvo& Chart) {
        const std::vector<QStringList> Rows = Cells(View);
        ASSERT_EQ(int(Rows.size()), Chart.ShownBars());
        for (int Bar = 1; Bar <= Chart.ShownBars(); ++Bar) {
            SCOPED_TRACE(Bar);
            const QStringList& Row = Rows[std::size_t(Bar - 1)];
            EXPECT_EQ(Row.front().toStdString(), Chart.BarList()[std::size_t(Bar - 1)].Name.str());
            EXPECT_EQ((Row[1] + " " + Row.back()).toStdString(), Chart.ValueText(Bar));
        }
    }

    TMainWindow Window;
    TForm1& Form = Window.Form();
    QTableView& Upper = Window.DataTable().UpperView();
    QTableView& Lower = Window.DataTable().LowerView();
};

TEST_F(DataTableTest, ListsThePhasesAndTheCurrentPhasesCompositionAndFollowsIt) {
    EXPECT_FALSE(Window.DataTable().isVisible()); // until asked for
    ExpectRowsOf(Upper, *Form.Karvo1);
    ASSERT_EQ(Cells(Upper).size(), Form.System().Phases.size());
    EXPECT_EQ(Cells(Upper)[0], (QStringList{"Liquid", "53.73", "%"}));
    ExpectRowsOf(Lower, *Form.Karvo2);
    EXPECT_EQ(Cells(Lower).size(), Form.System().Phases[0].Components.size());

    // Another phase by the chart's own keys, by the timer, and a unit: the lower table follows.
    Form.Karvo1Host->setFocus();
    QTest::keyClick(Form.Karvo1Host, Qt::Key_End);
    ASSERT_EQ(int(Form.Karvo1->CurrentBar()), int(Form.System().Phases.size()));
    const TPhase& Last = Form.System().Phases.back();
    ExpectRowsOf(Lower, *Form.Karvo2);
    EXPECT_EQ(Cells(Lower).size(), Last.Components.size());
    EXPECT_EQ(Cells(Lower)[0][0].toStdString(), Last.Components[0].Name);
    EXPECT_EQ(Lower.accessibleName().toStdString(), "Composition Of " + Last.Name);
    Form.Timer1Timer(nullptr); // round to the first phase
    EXPECT_EQ(Cells(Lower)[0][0].toStdString(), Form.System().Phases[0].Components[0].Name);
    Form.RadioGroup1->SetItemIndex(1);
    EXPECT_EQ(Cells(Upper)[0], (QStringList{"Liquid", "34.97", "%"}));
    EXPECT_EQ(Headers(Upper)[1], "Mass % at 1200 C");
    ExpectRowsOf(Lower, *Form.Karvo2);
}

// The columns the charts show: the second values with their marks, a range where a bar has
// one, the numbers with the decimal comma when the charts write it.
TEST_F(DataTableTest, ShowsWhatTheChartsShowAndWritesTheirNumbers) {
    EXPECT_EQ(Headers(Upper), (QStringList{"Name", "Mole % at 1200 C", "Unit"}));
    Form.CheckBox3->setChecked(true);
    EXPECT_EQ(Headers(Upper),
              (QStringList{"Name", "Mole % at 1200 C", "Mole % at 1000 C", "Unit"}));
    EXPECT_EQ(Cells(Upper)[0], (QStringList{"Liquid", "53.73", "7.60", "%"}));
    EXPECT_EQ(Headers(Lower)[2], "Mole % at 1000 C");

    Window.Action("Decimal Comma")->trigger();
    EXPECT_EQ(Cells(Upper)[0], (QStringList{"Liquid", "53,73", "7,60", "%"}));
    EXPECT_EQ(Cells(Lower)[0][1], "2,88");
    Window.Action("Decimal Comma")->trigger();
    EXPECT_EQ(Cells(Upper)[0][1], "53.73");

    // A system of its own, with a range: the tables show it, its phase and its range.
    QTemporaryDir Dir;
    const QString File = Dir.filePath("fe-c.json");
    std::ofstream(File.toStdString()) <<
        R"({"version": 1, "title": "Fe-C", "temperatures": {"first": 900, "second": 800},
"phases": [{"name": "Austenite", "color": "#FF8000",
  "share": {"mole": {"first": 60, "second": 50, "firstLow": 58.5, "firstHigh": 61},
            "mass": {"first": 70, "second": 40}},
  "components": [{"name": "Fe", "color": "clRed",
    "mole": {"first": 99.1, "second": 98}, "mass": {"first": 99.8, "second": 99.5}}]}]})";
    ASSERT_TRUE(Form.OpenSystemFile(File));
    EXPECT_EQ(Headers(Upper),
              (QStringList{"Name", "Mole % at 900 C", "Mole % at 800 C", "Range", "Unit"}));
    EXPECT_EQ(Cells(Upper),
              (std::vector<QStringList>{{"Austenite", "60.00", "50.00", "58.50 to 61.00", "%"}}));
    EXPECT_EQ(Cells(Lower), (std::vector<QStringList>{{"Fe", "99.10", "98.00", "%"}}));
    EXPECT_EQ(Upper.accessibleName(), "Phase Composition At T=900C");
}

// Ctrl+T shows the tables with the keyboard in the upper one; the arrows move in it, Tab goes
// on to the lower one; a screen reader finds each table by its chart's title and each cell
// under its column's heading.
TEST_F(DataTableTest, KeyboardAndScreenReaderReachTheTables) {
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Form.Karvo1Host->setFocus();
    QTest::keyClick(&Window, Qt::Key_T, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_TRUE(Window.DataTable().isVisible());
    EXPECT_TRUE(Window.Action("Data Table")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), &Upper);
    QTest::keyClick(&Upper, Qt::Key_Down);
    QTest::keyClick(&Upper, Qt::Key_Down);
    EXPECT_EQ(Upper.currentIndex().row(), 2);
    QTest::keyClick(&Upper, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Lower);

    for (const auto& [View, Title] : {std::pair{&Upper, "Phase Composition At T=1200C"},
                                      std::pair{&Lower, "Composition Of Liquid"}}) {
        SCOPED_TRACE(Title);
        QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(View);
        ASSERT_NE(Table, nullptr);
        EXPECT_EQ(Table->role(), QAccessible::Table);
        EXPECT_EQ(Table->text(QAccessible::Name), Title);
        QAccessibleTableInterface* Cells = Table->tableInterface();
        ASSERT_NE(Cells, nullptr);
        ASSERT_GT(Cells->rowCount(), 0);
        QAccessibleInterface* Value = Cells->cellAt(0, 1);
        ASSERT_NE(Value, nullptr);
        const QList<QAccessibleInterface*> Heads = Value->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(Heads.size(), 1);
        EXPECT_EQ(Heads.front()->text(QAccessible::Name), "Mole % at 1200 C");
    }

    // Closed by its own button, the item is unchecked.
    Window.DataTable().close();
    EXPECT_FALSE(Window.Action("Data Table")->isChecked());
}

} // namespace
