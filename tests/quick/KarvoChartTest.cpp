// KarvoChart loaded from the QML module, compared with KarvoWidget: the same picture pixel for
// pixel at the same size and ratio, the same answers to keys and the mouse.
#include "../qt/QtWarnings.h"

#include <karvo/Karvo.h>
#include <karvo/KarvoWidget.h>

#include <QGuiApplication>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace karvo {
namespace {

// The widget at Size now, as a shown widget is resized.
void Resize(KarvoWidget& Widget, QSize Size) {
    Widget.resize(Size.width(), Size.height());
    // A resized widget that is not shown gets its resize event only when it is shown, so the chart
    // is given its width and height directly. Without this a grab of a hidden widget could still
    // be laid out at the earlier size.
    Widget.chart().SetWidth(Size.width());
    Widget.chart().SetHeight(Size.height());
}

// The device pixel ratio the run is meant to have, from the environment, 1 when the variable is
// not set. Text that is no number reads as 0, which no window has, so the ratio checks then fail
// instead of passing by chance.
double ExpectedRatio() {
    return qEnvironmentVariable("KARVO_TEST_RATIO", "1").toDouble();
}

// How many pixels differ, and where the first is.
::testing::AssertionResult SamePixels(QImage A, QImage B) {
    // Both pictures go to one format without alpha, so that a difference in storage alone is not
    // counted as a different pixel. The arguments are copies, so the caller's images keep their
    // format.
    A = A.convertToFormat(QImage::Format_RGB32);
    B = B.convertToFormat(QImage::Format_RGB32);
    // The loop below walks both images with A's bounds, so the sizes have to agree first. These
    // are device pixels: the ratio stored in an image is not compared here.
    if (A.size() != B.size())
        return ::testing::AssertionFailure() << "sizes " << A.width() << "x" << A.height()
                                             << " and " << B.width() << "x" << B.height();
    // The increment stands after the comparison in the condition, so it runs for differing pixels
    // alone, and its old value is 0 just once. First is therefore the topmost difference, and the
    // leftmost in its row.
    int Differ = 0;
    QPoint First;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X)
            if (A.pixel(X, Y) != B.pixel(X, Y) && Differ++ == 0) First = {X, Y};
    if (Differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Differ << " pixels differ, the first at " << First.x() << "," << First.y();
}

// Holds the window that the item under test lives in. A test calls ShowChart first; GrabView and
// Evaluate use the view it made and must not run before it or after the view is reset.
class KarvoChartTest : public ::testing::Test {
protected:
    // The graphics API has to be chosen before the first Quick window starts its scene graph, so
    // it is done once ahead of all the tests. The software renderer draws without a GPU.
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    // A window whose whole content is a KarvoChart with Body in its braces.
    QObject* ShowChart(const QString& Body, QSize Size) {
        // Assigning the new view destroys the one before, and the chart in it. A pointer returned
        // by an earlier call dangles after the next one, so take what you need from a chart before
        // showing another.
        View = std::make_unique<QQuickView>();
        // The import path must be known before setData below, which resolves "import Karvo" while
        // it compiles the text.
        View->engine()->addImportPath(QStringLiteral(KARVO_QML_DIR));
        // The root item takes the window's size, so Size is also the chart's size and can be
        // compared with a widget of that size.
        View->setResizeMode(QQuickView::SizeRootObjectToView);
        QQmlComponent Component(View->engine());
        // Body may be empty, which gives the chart as its constructor leaves it. The line breaks
        // around Body keep the closing brace out of a trailing line comment in it.
        Component.setData(("import QtQuick\nimport Karvo\nKarvoChart {\n" + Body + "\n}").toUtf8(),
                          QUrl());
        QObject* Root = Component.create();
        // A mistake in Body or a module that is not found ends up here. The failure is recorded
        // with QML's own message and null is returned, so callers assert the result before they
        // use it.
        if (!Root) {
            ADD_FAILURE() << Component.errorString().toStdString();
            return nullptr;
        }
        // The view takes ownership of Root here; nobody else deletes it.
        View->setContent(QUrl(), &Component, Root);
        View->resize(Size);
        View->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(View.get()));
        // Checked after the window is exposed, when it is on its screen and has that screen's
        // ratio. A wrong ratio would otherwise show up later as a puzzling difference in picture
        // sizes.
        EXPECT_EQ(View->effectiveDevicePixelRatio(), ExpectedRatio());
        return Root;
    }

    // Renders the window now and returns it in device pixels. Tests also call it for its side
    // effect: the chart must have been painted once before its keys work.
    QImage GrabView() {
        // A frame after what was asked since the last one.
        QCoreApplication::processEvents();
        return View->grabWindow();
    }

    // Runs Script with Chart as the scope object, so a bare name is the chart's own: "title =
    // 'New'" writes its title. A script that throws gives an invalid variant, which toBool reads
    // as false, so a refusal and an exception look alike to such a check.
    QVariant Evaluate(QObject* Chart, const QString& Script) {
        QQmlExpression Expression(View->rootContext(), Chart, Script);
        return Expression.evaluate();
    }

    // Owns the window and, through it, the chart. Raw item pointers in the tests are valid as long
    // as this view is.
    std::unique_ptr<QQuickView> View;
};

// Every key of Widget's enumeration is Item's, with the same value, and no other.
::testing::AssertionResult SameEnum(const QMetaEnum& Widget, const QMetaEnum& Item) {
    // Equal counts and every widget key found in the item with its value leave no room for an
    // extra key in the item, so one loop in one direction is enough.
    if (!Widget.isValid() || !Item.isValid()) return ::testing::AssertionFailure() << "no enum";
    if (Widget.keyCount() != Item.keyCount())
        return ::testing::AssertionFailure() << Item.keyCount() << " keys";
    for (int K = 0; K < Widget.keyCount(); ++K)
        if (Item.keyToValue(Widget.key(K)) != Widget.value(K))
            return ::testing::AssertionFailure() << Widget.key(K);
    return ::testing::AssertionSuccess();
}

// Every Qt property and signal of the widget's own is the item's, with the same type; an
// enumeration is the item's own (QML reads KarvoChart.LabelsAuto) with the same keys.
TEST_F(KarvoChartTest, HasTheWidgetsPropertiesAndSignals) {
    QObject* Chart = ShowChart({}, {100, 80});
    ASSERT_TRUE(Chart);
    const QMetaObject& Widget = KarvoWidget::staticMetaObject;
    const QMetaObject& Item = *Chart->metaObject();
    // Starting at the offset leaves out what KarvoWidget inherits from QWidget, such as geometry,
    // which the item need not have.
    for (int I = Widget.propertyOffset(); I < Widget.propertyCount(); ++I) {
        const QMetaProperty P = Widget.property(I);
        SCOPED_TRACE(P.name());
        const int At = Item.indexOfProperty(P.name());
        ASSERT_GE(At, 0);
        // The two enumerations belong to different classes, so their meta types differ even when
        // they mean the same. They are compared by keys and values instead, other properties by
        // type.
        if (P.isEnumType())
            EXPECT_TRUE(SameEnum(P.enumerator(), Item.property(At).enumerator()));
        else
            EXPECT_EQ(Item.property(At).metaType(), P.metaType());
        EXPECT_TRUE(Item.property(At).hasNotifySignal());
        EXPECT_TRUE(Item.property(At).isWritable());
    }
    // Signals are looked up by full signature, for example "barDown(int)", so a signal of the same
    // name with another argument type does not count as present.
    for (int I = Widget.methodOffset(); I < Widget.methodCount(); ++I) {
        if (Widget.method(I).methodType() != QMetaMethod::Signal) continue;
        EXPECT_GE(Item.indexOfSignal(Widget.method(I).methodSignature()), 0)
            << Widget.method(I).methodSignature().constData();
    }
}

// One picture described twice: Qml is the body of the item, Widget makes the same settings through
// the C++ setters. A change to one has to be made in the other, or the pictures part for a reason
// that is not the drawing.
struct TPictureCase {
    const char* Name;
    QSize Size;
    QString Qml;
    std::function<void(KarvoWidget&)> Widget;
};

TEST_F(KarvoChartTest, PictureEqualsTheWidgetsPixelForPixel) {
    const TPictureCase Cases[] = {
        {"constructor's chart", {385, 260}, {}, [](KarvoWidget&) {}},
        {"bars, down bar, colours, no legend",
         {430, 300},
         "title: 'Phases at 1600 °C'; caption: 'Mass %'; bars: 3; legend: false;"
         "secondSerieMarks: true; paperColor: 'lightyellow'; emptyBarColor: '#336699';"
         "valueSuffix: ' %'; upperLimit: 60;"
         "Component.onCompleted: { setBar(1, 'Liquid', 'red', 53.7, 20.1);"
         "setBar(2, 'Spinel', 'blue', 31.2, 12); setBar(3, 'Olivine', '#006400', 15.1, 4.5);"
         "currentBar = 2 }",
         [](KarvoWidget& W) {
             W.setTitle("Phases at 1600 °C");
             W.setCaption("Mass %");
             W.setBars(3);
             W.setLegend(false);
             W.setSecondSerieMarks(true);
             W.setPaperColor(QColor("lightyellow"));
             W.setEmptyBarColor(QColor("#336699"));
             W.setValueSuffix(" %");
             W.setUpperLimit(60);
             W.setBar(1, "Liquid", Qt::red, 53.7f, 20.1f);
             W.setBar(2, "Spinel", Qt::blue, 31.2f, 12);
             W.setBar(3, "Olivine", QColor("#006400"), 15.1f, 4.5f);
             // The current bar comes after the number of bars, since a bar beyond the last one is
             // refused. The QML does the same by setting it in Component.onCompleted, which runs
             // once the initial properties are in place.
             W.setCurrentBar(2);
         }},
        {"value labels where they fit",
         {360, 240},
         "bars: 4; valueLabels: KarvoChart.LabelsAuto; upperLimit: 50;"
         "Component.onCompleted: setBarList([{name: 'A', color: 'red', firstSerie: 48},"
         "{name: 'B', color: 'navy', firstSerie: 2}, {name: 'C', color: 'gold', firstSerie: 25},"
         "{name: 'D', firstSerie: 12.5, secondSerie: 3}])",
         [](KarvoWidget& W) {
             // With a limit of 50 the values range from 48, almost the full height, down to 2, a
             // sliver, so labels meet both ample and scant room.
             W.setValueLabels(KarvoWidget::LabelsAuto);
             W.setUpperLimit(50);
             // What the QML objects leave out is written out here: A, B and C get 0 as second
             // value and D gets white as colour. The case thereby also checks those defaults in
             // the picture.
             W.setBarList({{"A", Qt::red, 48, 0},
                           {"B", QColor("navy"), 2, 0},
                           {"C", QColor("gold"), 25, 0},
                           {"D", Qt::white, 12.5, 3}});
         }},
        {"a font family",
         {385, 260},
         "font.family: 'DejaVu Serif'",
         [](KarvoWidget& W) { W.setFont(QFont("DejaVu Serif")); }},
        {"small, no border",
         {150, 90},
         "border: false; valueMask: 0",
         [](KarvoWidget& W) {
             W.setBorder(false);
             W.setValueMask(0);
         }},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A null result aborts the whole test, not just this case, as the grab below needs a live
        // view. Each case gets a new window, so no setting carries over from the case before.
        ASSERT_TRUE(ShowChart(C.Qml, C.Size));
        const QImage Item = GrabView();
        KarvoWidget Widget;
        // The size is set before the case's settings and the grab, and the widget stays hidden:
        // grabChart paints it without a window.
        Resize(Widget, C.Size);
        C.Widget(Widget);
        const QImage Expected = Widget.grabChart();
        // SamePixels ignores the stored ratio, so it is checked here on its own. At a ratio of 2
        // the 150 by 90 case has to be 300 by 180 pixels on both sides.
        EXPECT_EQ(Expected.devicePixelRatio(), ExpectedRatio());
        EXPECT_TRUE(SamePixels(Item, Expected));
    }
}

// Keys and the mouse, the same on the item and the widget: the same bar, the same signals,
// the same picture (the focus rectangle and value tip included).
TEST_F(KarvoChartTest, KeysAndMouseDoWhatTheWidgetDoes) {
    const QSize Size(400, 280);
    // Key is a press and release in one. The separate press and release kinds exist so that a
    // picture can be taken in between, while the value tip is up.
    enum TKind { Key, KeyPress, KeyRelease, LeftClick, RightPress, RightRelease };
    struct TStep {
        TKind Kind;
        int Key = 0; // or the bar pressed on
    };
    // The checks at the end of the test pick steps by index: 4 and 5 are the Menu key down and up,
    // 8 and 9 the right button down and up on bar 2. A step added or removed before them shifts
    // these numbers.
    const TStep Steps[] = {
        {Key, Qt::Key_Right}, {Key, Qt::Key_Right},     {Key, Qt::Key_End},
        {Key, Qt::Key_Left},  {KeyPress, Qt::Key_Menu}, {KeyRelease, Qt::Key_Menu},
        {Key, Qt::Key_Home},  {LeftClick, 3},           {RightPress, 2},
        {RightRelease, 2},    {Key, Qt::Key_A}};
    // What is recorded after a step. Downs is the running total since the run began, so a missing
    // signal shows from its step onwards and not just in the final count.
    struct TSeen {
        int Current, Downs;
        QImage Picture;
    };
    // Runs the steps on Target, Window its window, Layout a chart laid out as it is.
    auto Run = [&](QObject* Target, QWindow* Window, QWidget* Widget, const TKarvo& Layout,
                   const std::function<QImage()>& Grab) {
        // A new spy for each run starts both counts at 0, whatever was signalled while the chart
        // was set up.
        QSignalSpy Downs(Target, SIGNAL(barDown(int)));
        std::vector<TSeen> Seen;
        for (const TStep& S : Steps) {
            // Worked out when called, and called by mouse steps alone: there S.Key is a bar
            // number, while in key steps it is a key code and no slot. Using Layout for both
            // targets means both are pressed at the same coordinates.
            auto Point = [&] {
                const TSlots Slots = Layout.Slots();
                const TPoint P = Slots.Centre(S.Key);
                return QPoint(P.X, P.Y);
            };
            // QTest has separate overloads for widgets and windows, and an overloaded name cannot
            // be passed as one argument. Each step therefore hands in a generic lambda, and the
            // overload is picked by the pointer it is called with. A delay of -1 leaves QTest's
            // default in force.
            auto Mouse = [&](auto Fn, Qt::MouseButton Button) {
                if (Widget)
                    Fn(Widget, Button, Qt::KeyboardModifiers(), Point(), -1);
                else
                    Fn(Window, Button, Qt::KeyboardModifiers(), Point(), -1);
            };
            auto KeyDo = [&](auto Fn) {
                if (Widget)
                    Fn(Widget, Qt::Key(S.Key), Qt::KeyboardModifiers(), -1);
                else
                    Fn(Window, Qt::Key(S.Key), Qt::KeyboardModifiers(), -1);
            };
            switch (S.Kind) {
            case Key:
                KeyDo([](auto* W, Qt::Key K, Qt::KeyboardModifiers M, int D) {
                    QTest::keyClick(W, K, M, D);
                });
                break;
            case KeyPress:
                KeyDo([](auto* W, Qt::Key K, Qt::KeyboardModifiers M, int D) {
                    QTest::keyPress(W, K, M, D);
                });
                break;
            case KeyRelease:
                KeyDo([](auto* W, Qt::Key K, Qt::KeyboardModifiers M, int D) {
                    QTest::keyRelease(W, K, M, D);
                });
                break;
            case LeftClick:
                Mouse([](auto* W, Qt::MouseButton B, Qt::KeyboardModifiers M, QPoint P,
                         int D) { QTest::mouseClick(W, B, M, P, D); },
                      Qt::LeftButton);
                break;
            case RightPress:
                Mouse([](auto* W, Qt::MouseButton B, Qt::KeyboardModifiers M, QPoint P,
                         int D) { QTest::mousePress(W, B, M, P, D); },
                      Qt::RightButton);
                break;
            case RightRelease:
                Mouse([](auto* W, Qt::MouseButton B, Qt::KeyboardModifiers M, QPoint P,
                         int D) { QTest::mouseRelease(W, B, M, P, D); },
                      Qt::RightButton);
                break;
            }
            // Grabbed before the next step, since the tip of a press is gone again after its
            // release.
            Seen.push_back({Target->property("currentBar").toInt(), int(Downs.count()), Grab()});
        }
        return Seen;
    };

    const QString Bars = "bars: 5; focus: true; Component.onCompleted: { "
                         "for (let i = 1; i <= 5; ++i) setBar(i, 'B' + i, 'teal', 10 * i, 5) }";
    QObject* Item = ShowChart(Bars, Size);
    ASSERT_TRUE(Item);
    // Key events reach the item's handlers if its window is active and the item has the active
    // focus. Both are asserted, so a desktop that withholds activation stops the test here instead
    // of making every step look wrong.
    View->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(View.get()));
    GrabView(); // painted, so that the keys work
    ASSERT_TRUE(qobject_cast<QQuickItem*>(Item)->hasActiveFocus());
    // The widget's chart, at the same size, gives the coordinates of the bars.
    KarvoWidget Widget;
    Resize(Widget, Size);
    Widget.setBars(5);
    // The same bars as in the QML loop, for example bar 3 as B3 with 30 and 5. The pictures are
    // compared at every step, so these have to match too, not just the layout.
    for (int I = 1; I <= 5; ++I)
        Widget.setBar(I, QString("B%1").arg(I), QColor("teal"), 10.0f * float(I), 5);
    // The slots are read from the chart after a paint at the final size, so it is painted once
    // before the first press is aimed.
    Widget.grabChart();
    const auto OnItem = Run(Item, View.get(), nullptr, Widget.chart(), [&] { return GrabView(); });
    // Closes the item's window before the widget asks for activation. Item dangles from here on;
    // what the run saw is already copied into OnItem.
    View.reset();

    // So far the widget has been painted but has had no key or mouse event, so it begins the steps
    // with no current bar, like the item did.
    Widget.show();
    Widget.activateWindow();
    Widget.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Widget));
    ASSERT_TRUE(Widget.hasFocus());
    const auto OnWidget =
        Run(&Widget, nullptr, &Widget, Widget.chart(), [&] { return Widget.grabChart(); });
    ASSERT_EQ(OnItem.size(), OnWidget.size());
    for (std::size_t I = 0; I < OnItem.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(OnItem[I].Current, OnWidget[I].Current);
        EXPECT_EQ(OnItem[I].Downs, OnWidget[I].Downs);
        EXPECT_TRUE(SamePixels(OnItem[I].Picture, OnWidget[I].Picture));
    }
    // The click is step 7. The right press on bar 2 and the A key come after it and leave the
    // current bar alone, so the last entry still shows 3.
    EXPECT_EQ(OnItem.back().Current, 3) << "the left click chose bar 3";
    // Equal pictures on both faces would also result if neither showed a tip. Comparing press with
    // release on the item proves that there was one to compare.
    EXPECT_FALSE(SamePixels(OnItem[4].Picture, OnItem[5].Picture)) << "the key's tip shows";
    EXPECT_FALSE(SamePixels(OnItem[8].Picture, OnItem[9].Picture)) << "the press's tip shows";
}

// The first right press on an item without focus shows its tip: taking focus paints first.
TEST_F(KarvoChartTest, TheFirstRightPressShowsTheTipWithoutFocus) {
    QObject* Item =
        ShowChart("bars: 2; Component.onCompleted: setBar(1, 'A', 'red', 50, 5)", {300, 200});
    ASSERT_TRUE(Item);
    // Taken before any input, so it has neither focus rectangle nor tip.
    const QImage Before = GrabView();
    KarvoWidget Layout;
    Resize(Layout, {300, 200});
    // Size and number of bars are matched, not the values: the press needs the centre of slot 1
    // and nothing else from this widget.
    Layout.setBars(2);
    Layout.grabChart();
    const TPoint P = Layout.chart().Slots().Centre(1);
    QTest::mousePress(View.get(), Qt::RightButton, {}, QPoint(P.X, P.Y));
    // Three pictures separate the two effects. Pressed and Released both have the focus, so they
    // differ by the tip; Before and Released are both without a tip, so they differ by the focus
    // rectangle.
    const QImage Pressed = GrabView();
    QTest::mouseRelease(View.get(), Qt::RightButton, {}, QPoint(P.X, P.Y));
    const QImage Released = GrabView();
    EXPECT_TRUE(qobject_cast<QQuickItem*>(Item)->hasActiveFocus());
    EXPECT_FALSE(SamePixels(Before, Released)) << "the focus rectangle";
    EXPECT_FALSE(SamePixels(Pressed, Released)) << "the tip";
}

// Bad values through QML: refused by QML or the item, or what the chart's writers do with
// them; nothing crashes, and the next good values paint as the widget paints them.
TEST_F(KarvoChartTest, BadValuesThroughQmlAreSurvivedAndTheNextGoodValuePaints) {
    QObject* Item = ShowChart("bars: 3", {320, 220});
    ASSERT_TRUE(Item);
    const char* Bad[] = {
        "upperLimit = NaN",
        "upperLimit = 'abc'",
        "upperLimit = -Infinity",
        "bars = 'abc'",
        "bars = NaN",
        "bars = 1e12",
        "currentBar = -5",
        "valueMask = Infinity",
        "paperColor = 'not a colour'",
        "emptyBarColor = 12",
        "title = undefined",
        "setBar(1, 'x', 'not a colour', 1, 1)",
        "setBar(2, 'x', 'red', NaN, 'abc')",
        "setBar(40, 'x', 'red', 1, 1)",
        "setBar(-1, 'x', 'red', 1e60, -1e60)",
        "setBar()",
    };
    const QVariant Paper = Item->property("paperColor");
    for (const char* Script : Bad) {
        SCOPED_TRACE(Script);
        // The result is dropped on purpose: some scripts throw, some are refused and some are
        // taken in part. What counts here is that the grab after each one still works with the
        // state it left.
        Evaluate(Item, Script);
        GrabView(); // paints whatever came through
    }
    EXPECT_EQ(Item->property("paperColor"), Paper) << "a colour that does not parse is ignored";
    EXPECT_EQ(Evaluate(Item, "setBar(40, 'x', 'red', 1, 1)").toBool(), false);
    EXPECT_EQ(Evaluate(Item, "setBar(1, 'x', 'not a colour', 1, 1)").toBool(), false);
    // This bar is not written again below. It has to last through the good values that follow,
    // which is why the widget is given the same third bar.
    EXPECT_EQ(Evaluate(Item, "setBar(3, 'Third', 'green', 20, 4)").toBool(), true);

    // Sets anew what the bad scripts may have changed. The widget gets no valueMask or currentBar
    // below, so the comparison relies on 2 and 0 drawing the same as its defaults.
    Evaluate(Item, "upperLimit = 80; bars = 3; currentBar = 0; valueMask = 2; title = 'Good';"
                   "paperColor = 'white'; emptyBarColor = 'silver';"
                   "setBar(1, 'First', 'red', 40, 10); setBar(2, 'Second', 'blue', 60, 0)");
    KarvoWidget Widget;
    Resize(Widget, {320, 220});
    Widget.setUpperLimit(80);
    Widget.setBars(3);
    Widget.setTitle("Good");
    Widget.setPaperColor(Qt::white);
    Widget.setEmptyBarColor(QColor("silver"));
    Widget.setBar(1, "First", Qt::red, 40, 10);
    Widget.setBar(2, "Second", Qt::blue, 60, 0);
    Widget.setBar(3, "Third", QColor("green"), 20, 4);
    EXPECT_TRUE(SamePixels(GrabView(), Widget.grabChart()));
}

// One table of bad values, written through the meta-object as QML and Designer write them, to
// the widget and to the item: both refuse each, with the same warning, and keep their values.
TEST_F(KarvoChartTest, BothFacesRefuseTheSameValuesWithTheSameWords) {
    QObject* Item = ShowChart("bars: 3", {200, 150});
    ASSERT_TRUE(Item);
    KarvoWidget Widget;
    Widget.setBars(3);
    // Argument lists hold one value for a property. For an invokable their length also selects the
    // widget's call further down: five mean setBar, otherwise bar.
    struct TCase {
        const char* Member; // a property, or an invokable with Arguments
        QVariantList Arguments;
    };
    const double NaN = std::nan("");
    // Indices sit just outside the range: 4 and -1 with three bars, 0 for bar, which counts from
    // 1, and 17 for setBar, where 16 is the last. The numbers are NaN, infinite or, like 1e60,
    // beyond what a float can hold.
    const TCase Cases[] = {
        {"paperColor", {QColor()}},
        {"emptyBarColor", {QColor("not a colour")}},
        {"currentBar", {4}},
        {"currentBar", {-1}},
        {"valueLabels", {7}},
        {"upperLimit", {NaN}},
        {"upperLimit", {-INFINITY}},
        {"upperLimit", {1e60}},
        {"lowerLimit", {0.0}},
        {"lowerLimit", {NaN}},
        {"barColors", {5}},
        {"barPatterns", {5}},
        {"setBar", {17, QString("x"), QColor(Qt::red), 1.0, 1.0}},
        {"setBar", {1, QString("x"), QColor(), 1.0, 1.0}},
        {"setBar", {2, QString("x"), QColor(Qt::red), NaN, 1.0}},
        {"bar", {0}},
    };
    // Replaces the process-wide message handler until the end of the test. It keeps warnings of
    // this category and passes nothing on, so other Qt output is silent meanwhile.
    TQtWarnings Warnings("karvo");
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Member);
        QStringList Said[2];
        QObject* Faces[] = {&Widget, Item};
        for (int F = 0; F < 2; ++F) {
            QObject* Face = Faces[F];
            const QVariant Paper = Face->property("paperColor");
            const QVariant Limit = Face->property("upperLimit");
            // A method name is not found among the properties and gives -1, which sends setBar and
            // bar to the other branch without a flag in the table.
            const int At = Face->metaObject()->indexOfProperty(Case.Member);
            if (At >= 0) {
                Face->metaObject()->property(At).write(Face, Case.Arguments[0]);
            } else {
                // Invoked as QML invokes: by name, with the arguments converted.
                const QString Script = QString(Case.Member) + "(" + [&] {
                    // Turns each argument into a JavaScript literal. The case with 17 becomes
                    // setBar(17,'x','#ff0000',1,1). An invalid colour has no name to write, so it
                    // becomes text that does not parse, and NaN is written by its JavaScript name.
                    QStringList Parts;
                    for (const QVariant& A : Case.Arguments)
                        Parts << (A.metaType().id() == QMetaType::QColor
                                      ? "'" +
                                            (A.value<QColor>().isValid()
                                                 ? A.value<QColor>().name()
                                                 : QString("not a colour")) +
                                            "'"
                                  : A.metaType().id() == QMetaType::QString
                                      ? "'" + A.toString() + "'"
                                      : (std::isnan(A.toDouble()) ? QString("NaN") : A.toString()));
                    return Parts.join(",");
                }() + ")";
                // The script can be evaluated on the item alone; the widget is called directly in
                // C++ with the same values.
                if (F == 1) {
                    Evaluate(Face, Script);
                } else if (Case.Arguments.size() == 5) {
                    EXPECT_FALSE(
                        Widget.setBar(Case.Arguments[0].toInt(), Case.Arguments[1].toString(),
                                      Case.Arguments[2].value<QColor>(),
                                      Case.Arguments[3].toDouble(), Case.Arguments[4].toDouble()));
                } else {
                    Widget.bar(Case.Arguments[0].toInt());
                }
            }
            // Taking empties the list, so the widget's warning cannot be counted for the item, nor
            // one case's for the next.
            Said[F] = Warnings.Take();
            // Checked after every case whichever member was written, so a refused write must not
            // disturb these other values either. The current bar was never set and stays 0.
            EXPECT_EQ(Face->property("paperColor"), Paper);
            EXPECT_EQ(Face->property("upperLimit"), Limit);
            EXPECT_EQ(Face->property("currentBar").toInt(), 0);
        }
        // An assert, because the lines below index the first warning.
        ASSERT_EQ(Said[0].size(), 1);
        EXPECT_EQ(Said[1], Said[0]);
        EXPECT_TRUE(Said[0][0].startsWith(QString(Case.Member) + ": ")) << Said[0][0].toStdString();
    }
}

// A write that changes nothing signals nothing; one that changes signals once with the value.
TEST_F(KarvoChartTest, SignalsOnlyRealChanges) {
    QObject* Item = ShowChart({}, {200, 150});
    ASSERT_TRUE(Item);
    QSignalSpy Title(Item, SIGNAL(titleChanged(QString)));
    QSignalSpy Limit(Item, SIGNAL(upperLimitChanged(double)));
    // Both are the values a new chart has, so these writes must stay silent.
    Evaluate(Item, "title = 'Karvo Chart'; upperLimit = 100");
    EXPECT_EQ(Title.count(), 0);
    EXPECT_EQ(Limit.count(), 0);
    // The limit is written twice with the same value; the second write finds it in place, which
    // leaves one signal, not two.
    Evaluate(Item, "title = 'New'; upperLimit = 50; upperLimit = 50");
    ASSERT_EQ(Title.count(), 1);
    EXPECT_EQ(Title[0][0].toString(), "New");
    ASSERT_EQ(Limit.count(), 1);
    EXPECT_EQ(Limit[0][0].toDouble(), 50.0);
}

// The widget at Size with Bars bars, painted: its chart gives where the item's bars are.
struct TLayout {
    // A widget cannot be copied, so a layout stays where it is constructed. The constructor paints
    // it, which makes Centre usable at once.
    KarvoWidget Widget;
    TLayout(QSize Size, int Bars) {
        Resize(Widget, Size);
        Widget.setBars(Bars);
        Widget.grabChart();
    }
    QPoint Centre(int Bar) const {
        const TPoint P = Widget.chart().Slots().Centre(Bar);
        return {P.X, P.Y};
    }
};

// barDown for every change of the current bar; barActivated only for the user's choices.
TEST_F(KarvoChartTest, BarActivatedOnlyForTheUsersChoice) {
    QObject* Item = ShowChart("bars: 4; focus: true", {300, 200});
    ASSERT_TRUE(Item);
    View->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(View.get()));
    GrabView();
    const TLayout Layout({300, 200}, 4);
    QSignalSpy Down(Item, SIGNAL(barDown(int)));
    QSignalSpy Activated(Item, SIGNAL(barActivated(int)));

    // Setting the current bar signals once. The list of four empty objects keeps four bars and
    // leaves bar 2 current, so it adds nothing to the count.
    Evaluate(Item, "currentBar = 2; setBarList([{}, {}, {}, {}])");
    EXPECT_EQ(Down.count(), 1);
    EXPECT_EQ(Activated.count(), 0);
    QTest::mouseClick(View.get(), Qt::LeftButton, {}, Layout.Centre(3));
    QTest::keyClick(View.get(), Qt::Key_Right);
    Evaluate(Item, "pressBar(1)"); // an assistive tool's press
    ASSERT_EQ(Activated.count(), 3);
    EXPECT_EQ(Activated[0][0].toInt(), 3);
    EXPECT_EQ(Activated[1][0].toInt(), 4);
    EXPECT_EQ(Activated[2][0].toInt(), 1);
    // In order the current bar was 2 from the script, 3 from the click, 4 from the Right key and 1
    // from pressBar. All four signal barDown, the last three barActivated as well.
    EXPECT_EQ(Down.count(), 4);
    Evaluate(Item, "currentBar = 2");
    EXPECT_EQ(Activated.count(), 3);
}

// A pointer resting on a bar shows its tip as on the widget; leaving takes it away.
TEST_F(KarvoChartTest, HoverTipsAsTheWidgetShowsThem) {
    const QSize Size(420, 300);
    const QString Bars = "bars: 3; hoverTips: true; hoverDelay: 200; Component.onCompleted: "
                         "setBarList([{name: 'A', color: 'red', firstSerie: 40},"
                         "{name: 'B', color: 'teal', firstSerie: 70}, {name: 'C'}])";
    QObject* Item = ShowChart(Bars, Size);
    ASSERT_TRUE(Item);
    TLayout Widget(Size, 3);
    Widget.Widget.setHoverTips(true);
    Widget.Widget.setHoverDelay(200);
    Widget.Widget.setBarList(
        {{"A", Qt::red, 40, 0}, {"B", QColor("teal"), 70, 0}, {"C", Qt::white, 0, 0}});
    const QImage Before = GrabView();
    // An assert, so that a difference found later comes from the hover and not from unequal
    // charts.
    ASSERT_TRUE(SamePixels(Before, Widget.Widget.grabChart()));

    QTest::mouseMove(View.get(), Widget.Centre(2));
    // Relies on the grab being done within the 200 ms delay. The wait that follows is twice the
    // delay, to leave the timer room on a slow machine.
    EXPECT_TRUE(SamePixels(GrabView(), Before)) << "not before the delay";
    QTest::qWait(400);
    const QImage Hovered = GrabView();
    EXPECT_FALSE(SamePixels(Hovered, Before)) << "the tip";
    // Set before show, since showing a window may hand the focus to the widget.
    Widget.Widget.setFocusPolicy(Qt::NoFocus); // no focus rectangle, as on the item
    Widget.Widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget.Widget));
    QMouseEvent Move(QEvent::MouseMove, Widget.Centre(2),
                     Widget.Widget.mapToGlobal(Widget.Centre(2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Sent straight to the widget, so the result does not depend on where the real pointer is.
    QCoreApplication::sendEvent(&Widget.Widget, &Move);
    QTest::qWait(400);
    EXPECT_TRUE(SamePixels(Hovered, Widget.Widget.grabChart()));

    QEvent Leave(QEvent::Leave);
    QCoreApplication::sendEvent(View.get(), &Leave);
    EXPECT_TRUE(SamePixels(GrabView(), Before)) << "left: no tip";
}

// Any key, one the chart does not take too, takes a hover tip away, as the widget's keys do.
TEST_F(KarvoChartTest, AKeyTakesTheHoverTipAway) {
    const QSize Size(420, 300);
    QObject* Item = ShowChart("bars: 3; hoverTips: true; hoverDelay: 100", Size);
    ASSERT_TRUE(Item);
    // Called by name because Item is a plain QObject pointer here. The focus is taken before the
    // first grab, so all three pictures have it and can differ by the tip alone.
    QMetaObject::invokeMethod(Item, "forceActiveFocus");
    const TLayout Layout(Size, 3);
    QTest::mouseMove(View.get(), Layout.Centre(2));
    QTest::qWait(300);
    // The picture without a tip is made last, by leaving the window, and AfterKey is compared with
    // that. If the tip had not come up at all, Tipped would equal NoTip and the assert below would
    // stop the test.
    const QImage Tipped = GrabView();
    QTest::keyClick(View.get(), Qt::Key_A);
    const QImage AfterKey = GrabView();
    QEvent Leave(QEvent::Leave);
    QCoreApplication::sendEvent(View.get(), &Leave);
    const QImage NoTip = GrabView();
    ASSERT_FALSE(SamePixels(Tipped, NoTip)) << "the tip was shown";
    EXPECT_TRUE(SamePixels(AfterKey, NoTip)) << "a key took the tip away";
}

// The system colours follow the item's palette, as the widget's follow its own, unless
// classicColors; a change of palette repaints and signals the colours it changes.
TEST_F(KarvoChartTest, SystemColoursFollowThePaletteUnlessClassic) {
    QObject* Item = ShowChart("bars: 2; palette.button: '#203040'", {260, 180});
    ASSERT_TRUE(Item);
    KarvoWidget Widget;
    Resize(Widget, {260, 180});
    Widget.setBars(2);
    // Starts from the widget's own palette and changes one role, as the QML does, so the other
    // roles keep their defaults on both sides.
    QPalette Palette = Widget.palette();
    Palette.setColor(QPalette::Button, QColor("#203040"));
    Widget.setPalette(Palette);
    EXPECT_EQ(Item->property("paperColor").value<QColor>(), QColor("#203040"));
    EXPECT_TRUE(SamePixels(GrabView(), Widget.grabChart()));

    QSignalSpy Paper(Item, SIGNAL(paperColorChanged(QColor)));
    QSignalSpy Classic(Item, SIGNAL(classicColorsChanged(bool)));
    // The second write changes nothing, which leaves one signal for the property. The paper goes
    // from #203040 to the classic colour, one paperColorChanged.
    Evaluate(Item, "classicColors = true; classicColors = true");
    Widget.setClassicColors(true);
    EXPECT_EQ(Classic.count(), 1);
    EXPECT_EQ(Paper.count(), 1);
    EXPECT_EQ(Item->property("paperColor"), QVariant(Widget.paperColor()));
    // Guards the check above: if the classic colour were the palette's, following the palette and
    // ignoring it would look the same.
    EXPECT_NE(Widget.paperColor(), QColor("#203040"));
    EXPECT_TRUE(SamePixels(GrabView(), Widget.grabChart()));

    // Two more changes of the paper, back to #203040 as classic is switched off and then to
    // #405060, bring the count from 1 to 3.
    Evaluate(Item, "classicColors = false; palette.button = '#405060'");
    EXPECT_EQ(Item->property("paperColor").value<QColor>(), QColor("#405060"));
    EXPECT_EQ(Paper.count(), 3);

    // Without a palette of its own the item follows the application's.
    QObject* Plain = ShowChart("bars: 2", {260, 180});
    ASSERT_TRUE(Plain);
    const QPalette Application = QGuiApplication::palette();
    Palette = Application;
    Palette.setColor(QPalette::Button, QColor("#506070"));
    QGuiApplication::setPalette(Palette);
    QCoreApplication::processEvents();
    const QColor Followed = Plain->property("paperColor").value<QColor>();
    // Put back before the result is checked, since the palette belongs to the whole process and
    // would colour the tests after this one.
    QGuiApplication::setPalette(Application);
    EXPECT_EQ(Followed, QColor("#506070"));
}

// bar, barList and setBarList in QML's own terms: plain objects, members left out at their
// defaults; what does not parse is refused whole, with a warning, as is a current bar beyond
// the bars.
TEST_F(KarvoChartTest, BarListsAsJavaScriptObjectsAndRefusals) {
    QObject* Item = ShowChart("bars: 3", {260, 180});
    ASSERT_TRUE(Item);
    TQtWarnings Warnings("karvo");
    QSignalSpy Bars(Item, SIGNAL(barsChanged(int)));
    // Two entries on a chart of three bars set the number to 2 as well, with one signal. A value
    // of 1e30 is large but finite and is taken without a warning.
    EXPECT_TRUE(Evaluate(Item, "setBarList([{name: 'A', color: 'red', firstSerie: 1e30},"
                               "{secondSerie: 2.1}])")
                    .toBool());
    EXPECT_EQ(Bars.count(), 1);
    EXPECT_EQ(Item->property("bars").toInt(), 2);
    KarvoWidget Widget;
    // The expected values are read back from a widget given the same list, not written as
    // literals, so any rounding of a number such as 2.1 in storage is the same on both sides.
    Widget.setBarList({{"A", Qt::red, 1e30, 0}, {{}, Qt::white, 0, 2.1}});
    const QVariantList List = Evaluate(Item, "barList()").toList();
    ASSERT_EQ(List.size(), 2);
    for (int I = 0; I < 2; ++I) {
        SCOPED_TRACE(I);
        const QVariantMap Bar = List[I].toMap();
        // The list counts from 0, bars from 1.
        const KarvoBar Expected = Widget.bar(I + 1);
        EXPECT_EQ(Bar["name"].toString(), Expected.name);
        EXPECT_EQ(Bar["color"].value<QColor>(), Expected.color);
        EXPECT_EQ(Bar["firstSerie"].toDouble(), Expected.firstSerie);
        EXPECT_EQ(Bar["secondSerie"].toDouble(), Expected.secondSerie);
    }
    EXPECT_EQ(Evaluate(Item, "bar(1).name").toString(), "A");
    EXPECT_TRUE(Warnings.Take().isEmpty());

    // In the third script the first entry is good and the second is not; taking the good one would
    // already change the chart. Two bars are left at this point, so 3 is one past the last current
    // bar.
    const char* Refused[] = {
        "setBarList([1])",
        "setBarList([{color: 'not a colour'}])",
        "setBarList([{}, {firstSerie: 'abc'}])",
        "bar(17)",
        "currentBar = 3",
        "currentBar = -1",
    };
    for (const char* Script : Refused) {
        SCOPED_TRACE(Script);
        Evaluate(Item, Script);
        EXPECT_EQ(Warnings.Take().size(), 1);
    }
    // The chart still holds the list set at the start: two bars, its second value, and no further
    // barsChanged from any of the refused lists.
    EXPECT_EQ(Item->property("bars").toInt(), 2);
    EXPECT_EQ(Item->property("currentBar").toInt(), 0);
    EXPECT_EQ(Evaluate(Item, "barList()[1].secondSerie").toDouble(), Widget.bar(2).secondSerie);
    EXPECT_EQ(Bars.count(), 1);

    // Too many entries are not a refusal: the first 16, the most a chart holds, are taken and one
    // warning is given.
    Evaluate(Item, "setBarList(new Array(20).fill({name: 'Many'}))");
    EXPECT_EQ(Item->property("bars").toInt(), 16);
    EXPECT_EQ(Warnings.Take().size(), 1);
}

} // namespace
} // namespace karvo
