#include "qt/ControlWidget.h"
#include "qt/KarvoWidget_p.h"

#include <karvo/KarvoGeometry.h>
#include <karvo/KarvoProperties.h>
#include <karvo/KarvoWidget.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

using namespace karvo;

namespace {

// One write through QObject::setProperty and what it must leave behind.
struct TWriteCase {
    const char* Property;
    QVariant Value;
    QVariant Expected; // read back
    int Signals;       // emissions of the property's own change signal
};

void PrintTo(const TWriteCase& C, std::ostream* Out) {
    *Out << C.Property << " = " << C.Value.toString().toStdString();
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

class KarvoWidgetTest : public testing::TestWithParam<std::vector<TWriteCase>> {};

// The signal that NOTIFY names for a property, spied on.
std::unique_ptr<QSignalSpy> SpyOn(QObject& Widget, const char* Property) {
    const QMetaObject* Meta = Widget.metaObject();
    const QMetaProperty P = Meta->property(Meta->indexOfProperty(Property));
    return std::make_unique<QSignalSpy>(&Widget, P.notifySignal());
}

// Each sequence starts from a fresh widget; a write that a rule refuses, or that writes the
// value already there, changes and signals nothing.
TEST_P(KarvoWidgetTest, ReadsBackAndSignalsOnlyRealChanges) {
    KarvoWidget Widget;
    Widget.setClassicColors(true);
    for (const TWriteCase& C : GetParam()) {
        SCOPED_TRACE(testing::PrintToString(C));
        const auto Spy = SpyOn(Widget, C.Property);
        ASSERT_TRUE(Widget.setProperty(C.Property, C.Value));
        const QVariant Read = Widget.property(C.Property);
        if (C.Expected.typeId() == QMetaType::Double && std::isnan(C.Expected.toDouble()))
            EXPECT_TRUE(std::isnan(Read.toDouble()));
        else
            EXPECT_EQ(Read, C.Expected);
        EXPECT_EQ(Spy->count(), C.Signals);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Properties, KarvoWidgetTest,
    testing::Values(
        std::vector<TWriteCase>{{"title", "Phases", "Phases", 1}, {"title", "Phases", "Phases", 0}},
        std::vector<TWriteCase>{{"caption", "Mass", "Mass", 1}},
        std::vector<TWriteCase>{{"border", false, false, 1}, {"border", false, false, 0}},
        std::vector<TWriteCase>{{"secondSerieMarks", true, true, 1}},
        // The default paper is a system colour that reads back as what it resolves to (grey in
        // the classic colours): writing that grey shows no change.
        std::vector<TWriteCase>{{"paperColor", QColor(192, 192, 192), QColor(192, 192, 192), 0},
                                {"paperColor", QColor(10, 20, 30), QColor(10, 20, 30), 1},
                                {"emptyBarColor", QColor(1, 2, 3), QColor(1, 2, 3), 1}},
        // Bars above the records are kept as written; beyond a byte, clamped to one.
        std::vector<TWriteCase>{{"bars", 20, 20, 1}, {"bars", 300, 255, 1}, {"bars", -4, 0, 1}},
        std::vector<TWriteCase>{{"currentBar", 3, 3, 1}, {"currentBar", 3, 3, 0}},
        // The writer clamps to 0..8 but compares the unclamped value.
        std::vector<TWriteCase>{{"valueMask", -1, 0, 1}, {"valueMask", 12, 8, 1}},
        // NaN, infinities and what a float cannot hold are refused: nothing changes.
        std::vector<TWriteCase>{{"upperLimit", NaN, 100.0, 0},
                                {"upperLimit", 1e300, 100.0, 0},
                                {"upperLimit", -std::numeric_limits<double>::infinity(), 100.0, 0},
                                {"upperLimit", 50.0, 50.0, 1}},
        std::vector<TWriteCase>{{"legend", false, false, 1}},
        std::vector<TWriteCase>{{"valueSuffix", " %", " %", 1}, {"valueSuffix", " %", " %", 0}},
        // A value outside the enumeration is refused.
        std::vector<TWriteCase>{{"valueLabels", QVariant::fromValue(KarvoWidget::LabelsAuto),
                                 QVariant::fromValue(KarvoWidget::LabelsAuto), 1},
                                {"valueLabels", QVariant::fromValue(KarvoWidget::LabelsAuto),
                                 QVariant::fromValue(KarvoWidget::LabelsAuto), 0},
                                {"valueLabels", QVariant::fromValue(KarvoWidget::ValueLabels(7)),
                                 QVariant::fromValue(KarvoWidget::LabelsAuto), 0}},
        std::vector<TWriteCase>{{"hoverTips", true, true, 1}, {"hoverTips", true, true, 0}},
        std::vector<TWriteCase>{{"hoverDelay", 20000, 10000, 1},
                                {"hoverDelay", 10001, 10000, 0},
                                {"hoverDelay", -3, 0, 1}},
        // While downBar is false, currentBar writes are dropped.
        std::vector<TWriteCase>{
            {"downBar", false, false, 1}, {"currentBar", 2, 0, 0}, {"downBar", true, true, 1}}));

// The change signals are emitted by the chart's table through these Q_PROPERTYs: the widget
// declares one per entry, in the table's order, named as the entry with a lower-case first
// letter, each with its change signal; the widget's own properties follow.
TEST(KarvoWidgetTest, QtPropertiesAreTheChartsTable) {
    const QMetaObject& Meta = KarvoWidget::staticMetaObject;
    ASSERT_GE(std::size_t(Meta.propertyCount() - Meta.propertyOffset()), PublishedPropertyCount);
    for (std::size_t I = 0; I < PublishedPropertyCount; ++I) {
        std::string Name(PublishedProperties[I]);
        Name[0] = char(std::tolower(static_cast<unsigned char>(Name[0])));
        const QMetaProperty P = Meta.property(Meta.propertyOffset() + int(I));
        EXPECT_EQ(std::string(P.name()), Name);
        EXPECT_EQ(P.notifySignal().name().toStdString(), Name + "Changed");
        EXPECT_TRUE(P.isWritable()) << Name;
    }
}

TEST(KarvoWidgetTest, AWriterThatChangesAnotherPropertySignalsIt) {
    KarvoWidget Widget;
    Widget.setCurrentBar(5);
    QSignalSpy Current(&Widget, &KarvoWidget::currentBarChanged);
    QSignalSpy Bars(&Widget, &KarvoWidget::barsChanged);
    QSignalSpy Down(&Widget, &KarvoWidget::barDown);
    Widget.setBars(3); // below the current bar: reset without OnBarDown
    EXPECT_EQ(Widget.currentBar(), 0);
    ASSERT_EQ(Current.count(), 1);
    EXPECT_EQ(Current[0][0].toInt(), 0);
    EXPECT_EQ(Bars.count(), 1);
    EXPECT_EQ(Down.count(), 0);
    // A change made on the chart itself is signalled too.
    Widget.chart().SetTitle("Direct");
    QSignalSpy Title(&Widget, &KarvoWidget::titleChanged);
    Widget.chart().SetTitle("Again");
    EXPECT_EQ(Title.count(), 1);
}

TEST(KarvoWidgetTest, ALeftClickOnABarEmitsBarDownWithItsNumber) {
    KarvoWidget Widget;
    Widget.setBars(4);
    Widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget));
    Widget.grabChart(); // lays the chart out
    QSignalSpy Down(&Widget, &KarvoWidget::barDown);
    QSignalSpy Current(&Widget, &KarvoWidget::currentBarChanged);
    bool HandlerSawIt = false;
    Widget.chart().OnBarDown = [&](TObject*) { HandlerSawIt = Down.isEmpty(); };
    const TKarvo& C = Widget.chart();
    const int X = int(Round(SlotCentre(C.PlotLeft(), C.PlotWidth(), 4, 3)));
    QTest::mouseClick(&Widget, Qt::LeftButton, {}, QPoint(X, C.PlotTop() + C.PlotHeight() / 2));
    ASSERT_EQ(Down.count(), 1);
    EXPECT_EQ(Down[0][0].toInt(), 3);
    EXPECT_EQ(Current.count(), 1);
    EXPECT_TRUE(HandlerSawIt) << "the chart's own handler runs before the signal";
    // Written, currentBar also fires barDown, as OnBarDown fires for the writer.
    Widget.setCurrentBar(1);
    EXPECT_EQ(Down.count(), 2);

    // pressBar as a left press: currentBarChanged once for a change, never for a refused one.
    const struct {
        int Bar;
        bool DownBar;
        int Current, Signals;
    } Presses[] = {{2, true, 2, 1}, {2, true, 2, 0}, {4, false, 2, 0}, {4, true, 4, 1}};
    for (const auto& P : Presses) {
        SCOPED_TRACE(P.Bar);
        Widget.setDownBar(P.DownBar);
        Current.clear();
        Widget.pressBar(P.Bar);
        EXPECT_EQ(Widget.currentBar(), P.Current);
        EXPECT_EQ(Current.count(), P.Signals);
        if (P.Signals) {
            EXPECT_EQ(Current[0][0].toInt(), P.Current);
        }
    }
}

TEST(KarvoWidgetTest, SetBarWritesARecordAndRefusesBarsOutsideTheRecords) {
    KarvoWidget Widget;
    Widget.grabChart();
    EXPECT_TRUE(Widget.setBar(2, QStringLiteral("Liquid ") + QString(60, 'x'), QColor(255, 0, 0),
                              12.5, 30));
    const TBarInfo& Bar = Widget.chart().BarList()[1];
    EXPECT_EQ(Bar.Name.str(), "Liquid " + std::string(43, 'x'));
    EXPECT_EQ(Bar.Color, clRed);
    EXPECT_EQ(Bar.FirstSerie, 12.5f);
    EXPECT_EQ(Bar.SecondSerie, 30.0f);
    EXPECT_TRUE(WidgetHost(Widget).RepaintPending());
    Widget.grabChart();
    const KarvoBar Read = Widget.bar(2);
    EXPECT_EQ(Read.name, QStringLiteral("Liquid ") + QString(43, 'x'));
    EXPECT_EQ(Read.color, QColor(255, 0, 0));
    EXPECT_EQ(Read.firstSerie, 12.5);
    QSignalSpy Changes(&Widget, &KarvoWidget::barsChanged);
    for (int Bad : {0, 17, -1}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setBar: no bar"));
        EXPECT_FALSE(Widget.setBar(Bad, "x", Qt::blue, 1, 1));
        EXPECT_FALSE(WidgetHost(Widget).RepaintPending());
        EXPECT_EQ(Widget.bar(Bad), KarvoBar());
    }
    EXPECT_EQ(Changes.count(), 0);
}

TEST(KarvoWidgetTest, SizeHintAndGrabShowTheConstructorsChart) {
    KarvoWidget Widget;
    EXPECT_EQ(Widget.sizeHint(), QSize(385, 260));
    const QImage Picture = Widget.grabChart();
    EXPECT_EQ(Picture.size(), QSize(385, 260));
    EXPECT_NE(Picture.pixel(0, 0), Picture.pixel(192, 130)) << "a picture, not a blank";
}

// A paint that raises is reported once and leaves the last picture; the next good value
// paints again.
TEST(KarvoWidgetTest, AFailingPaintKeepsThePictureUntilAGoodValue) {
    KarvoWidget Widget;
    const QImage Good = Widget.grabChart();
    Widget.setUpperLimit(0); // the scale divides by it
    EXPECT_EQ(Widget.grabChart(), Good);
    Widget.setTitle("Still failing");
    EXPECT_EQ(Widget.grabChart(), Good);
    EXPECT_EQ(WidgetHost(Widget).Errors().Count(), 2);
    Widget.setUpperLimit(100);
    Widget.setTitle("Karvo Chart");
    EXPECT_EQ(Widget.grabChart(), Good);
    Widget.setTitle("Fine");
    EXPECT_NE(Widget.grabChart(), Good);
}

// Widgets, their parents and hosted charts may be destroyed in any order (run under ASan).
TEST(KarvoWidgetTest, AnyOrderOfDestruction) {
    { // the parent takes its chart widget along
        auto Parent = std::make_unique<QWidget>();
        auto* Widget = new KarvoWidget(Parent.get());
        Parent->show();
        Widget->grabChart();
    }
    { // the widget first, then its parent
        auto Parent = std::make_unique<QWidget>();
        auto Widget = std::make_unique<KarvoWidget>(Parent.get());
        Widget->grabChart();
        Widget.reset();
        Parent->show();
        QCoreApplication::processEvents();
    }
    { // a host of a chart it does not own: the chart first, then the host keeps working
        auto Chart = std::make_unique<TKarvo>(nullptr);
        auto Host = std::make_unique<TControlWidget>(*Chart);
        Host->show();
        Host->PaintPending();
        Chart.reset();
        EXPECT_EQ(Host->Control(), nullptr);
        Host->PaintPending();
        QTest::mouseClick(Host.get(), Qt::LeftButton, {}, QPoint(10, 10));
        Host->repaint();
    }
    { // the host first (here with its parent): the chart lives on, unhosted
        auto Chart = std::make_unique<TKarvo>(nullptr);
        auto Parent = std::make_unique<QWidget>();
        new TControlWidget(*Chart, Parent.get());
        Parent.reset();
        EXPECT_EQ(Chart->Host(), nullptr);
        Chart->SetTitle("Unhosted");
        Chart->Invalidate();
    }
}

} // namespace
