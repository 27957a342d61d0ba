// KarvoWidget as Qt developers use it: values, refusals, user signals, size, font, focus.
#include "QtWarnings.h"
#include "qt/KarvoWidget_p.h"

#include <karvo/Karvo.h>
#include <karvo/KarvoGeometry.h>
#include <karvo/KarvoLayout.h>
#include <karvo/KarvoWidget.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace karvo;

namespace {

// Gives the pixel in the middle of a bar's slot, for mouse events; bars count from 1. It reads the
// chart's current layout, so call grabChart() first and take a new point after the bar count
// changes.
QPoint BarCentre(const KarvoWidget& Widget, int Bar) {
    const TKarvo& C = Widget.chart();
    const int X = int(Round(SlotCentre(C.PlotLeft(), C.PlotWidth(), C.ShownBars(), Bar)));
    return {X, C.PlotTop() + C.PlotHeight() / 2};
}

TEST(KarvoWidgetFaceTest, RefusedWritesChangeNothingAndWarn) {
    KarvoWidget Widget;
    Widget.setBars(6);
    TQtWarnings Warnings;
    QSignalSpy Current(&Widget, &KarvoWidget::currentBarChanged);
    QSignalSpy Down(&Widget, &KarvoWidget::barDown);
    // With six bars shown, 7 is one past the end and 300 does not even fit a byte. Take() also
    // empties the list, so each round counts only its own warning.
    for (int Bad : {7, -1, 300}) {
        Widget.setCurrentBar(Bad);
        EXPECT_EQ(Warnings.Take().size(), 1) << Bad;
    }
    // 17 is one past the 16 records a chart holds.
    EXPECT_FALSE(Widget.setBar(17, "x", Qt::red, 1, 1));
    EXPECT_EQ(Warnings.Take().size(), 1);
    EXPECT_EQ(Widget.currentBar(), 0);
    EXPECT_EQ(Current.count() + Down.count(), 0);
    // The last shown bar and "none" are accepted.
    Widget.setCurrentBar(6);
    Widget.setCurrentBar(0);
    // Two real changes: 0 to 6, then 6 back to 0.
    EXPECT_EQ(Current.count(), 2);
    EXPECT_TRUE(Warnings.Take().isEmpty());
}

TEST(KarvoWidgetFaceTest, SetBarListStoresAsTheChartDoesWithOneRoundOfSignals) {
    KarvoWidget Widget;
    // Paints once up front, so that a first paint still due is not counted below.
    Widget.grabChart();
    QSignalSpy Bars(&Widget, &KarvoWidget::barsChanged);
    const int Paints = WidgetHost(Widget).Paints();
    // Each entry loses something when stored: 0.1 has no exact float, the 70-letter name is cut to
    // 50, and the colour drops its alpha of 40.
    const QList<KarvoBar> List = {{"Liquid", Qt::blue, 0.1, 2},
                                  {QString(70, 'n'), QColor(10, 20, 30, 40), 1e30, -3},
                                  {"Gas", Qt::green, 5, 7}};
    QList<KarvoBar> SeenBySlot; // a slot on barsChanged finds the whole list in
    QObject::connect(&Widget, &KarvoWidget::barsChanged, [&] { SeenBySlot = Widget.barList(); });
    Widget.setBarList(List);
    EXPECT_EQ(Widget.bars(), 3);
    EXPECT_EQ(Bars.count(), 1);
    ASSERT_EQ(SeenBySlot.size(), 3);
    EXPECT_EQ(SeenBySlot[2].name, "Gas");
    Widget.grabChart();
    // Three bars written, one repaint.
    EXPECT_EQ(WidgetHost(Widget).Paints(), Paints + 1);

    const QList<KarvoBar> Read = Widget.barList();
    ASSERT_EQ(Read.size(), 3);
    EXPECT_EQ(Read[0].firstSerie, double(0.1f)); // as the chart stores it, a float
    EXPECT_EQ(Read[1].name, QString(50, 'n'));
    EXPECT_EQ(Read[1].color, QColor(10, 20, 30));
    EXPECT_EQ(Read[1].firstSerie, double(1e30f));
    EXPECT_FALSE(Read[0].hasRange);
    Widget.setBarList({{"Liquid", Qt::blue, 50, 2, true, 48.5, 51.5}});
    EXPECT_EQ(Widget.bar(1), (KarvoBar{"Liquid", Qt::blue, 50, 2, true, 48.5, 51.5}));
    // Puts the three bars back, so the refused list below has something to leave untouched.
    Widget.setBarList(List);
    EXPECT_EQ(Widget.bar(3).name, "Gas");

    // A list with a value the chart cannot show is refused whole.
    TQtWarnings Warnings;
    // Bar 1 of this list is valid, yet "Liquid" stays: the values are checked before the first one
    // is stored.
    Widget.setBarList({{"One", Qt::red, 1, 1}, {"Two", Qt::red, std::nan(""), 1}});
    EXPECT_EQ(Widget.bars(), 3);
    EXPECT_EQ(Widget.bar(1).name, "Liquid");
    EXPECT_EQ(Warnings.Take(), QStringList{"setBarList: bar 2: first value: not a finite number"});

    // Too long a list is not refused like a bad value: the first 16 bars are taken, with one
    // warning for the rest.
    Widget.setBarList(QList<KarvoBar>(20, KarvoBar{"Many", Qt::red, 1, 1}));
    EXPECT_EQ(Widget.bars(), 16);
    EXPECT_EQ(Warnings.Take().size(), 1);
}

// barDown for every change of the current bar; barActivated only for the user's choices.
TEST(KarvoWidgetFaceTest, BarActivatedOnlyForTheUsersChoice) {
    KarvoWidget Widget;
    Widget.setBars(4);
    Widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget));
    // Lays the chart out, which BarCentre needs.
    Widget.grabChart();
    QSignalSpy Down(&Widget, &KarvoWidget::barDown);
    QSignalSpy Activated(&Widget, &KarvoWidget::barActivated);

    Widget.setCurrentBar(2);
    EXPECT_EQ(Down.count(), 1);
    EXPECT_EQ(Activated.count(), 0);

    QTest::mouseClick(&Widget, Qt::LeftButton, {}, BarCentre(Widget, 3));
    ASSERT_EQ(Activated.count(), 1);
    EXPECT_EQ(Activated[0][0].toInt(), 3);

    Widget.setFocus();
    // Steps from bar 3, chosen by the click, to bar 4.
    QTest::keyClick(&Widget, Qt::Key_Right);
    ASSERT_EQ(Activated.count(), 2);
    EXPECT_EQ(Activated[1][0].toInt(), 4);

    Widget.pressBar(1); // an assistive tool's press
    ASSERT_EQ(Activated.count(), 3);
    EXPECT_EQ(Activated[2][0].toInt(), 1);
    // One each for setCurrentBar, the click, the key and pressBar.
    EXPECT_EQ(Down.count(), 4);

    Widget.chart().SetCurrentBar(2); // the chart's own writer, from code
    EXPECT_EQ(Activated.count(), 3);
}

// At the hint the plot is drawn; a pixel less either way and the chart asks to be enlarged.
TEST(KarvoWidgetFaceTest, MinimumSizeHintIsTheSmallestDrawnPlot) {
    constexpr int DrawnPlotWidth = 121;
    for (bool Legend : {true, false}) {
        SCOPED_TRACE(Legend);
        KarvoWidget Widget;
        Widget.setLegend(Legend);
        const QSize Min = Widget.minimumSizeHint();
        EXPECT_TRUE(Min.isValid());
        EXPECT_GE(CalcKarvoLayout(Min.width(), Min.height(), Legend).PlotWidth, DrawnPlotWidth);
        EXPECT_LT(CalcKarvoLayout(Min.width() - 1, Min.height(), Legend).PlotWidth, DrawnPlotWidth);
        // Too little height must also show up as a narrower plot, so PlotWidth is compared here as
        // well.
        EXPECT_LT(CalcKarvoLayout(Min.width(), Min.height() - 1, Legend).PlotWidth, DrawnPlotWidth);
    }
}

TEST(KarvoWidgetFaceTest, SetFontGivesTheChartItsFamily) {
    KarvoWidget Widget;
    const QImage Arial = Widget.grabChart();
    Widget.setFont(QFont("DejaVu Serif"));
    EXPECT_EQ(Widget.chart().FontName(), "DejaVu Serif");
    // Holds only where the two families are drawn differently on the machine running the test.
    EXPECT_NE(Widget.grabChart(), Arial);
    Widget.setFont(QFont()); // nothing set: the chart's own again
    EXPECT_EQ(Widget.chart().FontName(), "Arial");
    EXPECT_EQ(Widget.grabChart(), Arial);
}

// The press that brings focus in repaints the focus indicator first, then draws the tip.
TEST(KarvoWidgetFaceTest, TheFirstRightPressShowsTheTipWhateverHadFocus) {
    QWidget Window;
    // The layout makes both widgets children of Window, which deletes them; Window must outlive
    // their use.
    auto* Layout = new QVBoxLayout(&Window);
    auto* Edit = new QLineEdit;
    auto* Widget = new KarvoWidget;
    Layout->addWidget(Edit);
    Layout->addWidget(Widget);
    Widget->setBars(4);
    Window.show();
    // Without an active window hasFocus() stays false, whichever widget was given the focus.
    QApplication::setActiveWindow(&Window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Edit->setFocus();
    // Lays the chart out and paints it without focus, so the press below is what brings the focus
    // indicator in.
    Widget->grabChart();
    ASSERT_FALSE(Widget->hasFocus());

    const QPoint Bar = BarCentre(*Widget, 2);
    QTest::mousePress(Widget, Qt::RightButton, {}, Bar);
    ASSERT_TRUE(Widget->hasFocus());
    // Taken while the button is still down, since the release removes the tip. Both pictures have
    // the focus, so the indicator cannot account for the difference.
    const QImage WithTip = Widget->grabChart();
    QTest::mouseRelease(Widget, Qt::RightButton, {}, Bar);
    EXPECT_NE(WithTip, Widget->grabChart());
}

} // namespace
