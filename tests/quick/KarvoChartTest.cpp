// KarvoChart loaded from the QML module, compared with KarvoWidget: the same picture pixel for
// pixel at the same size and ratio, the same answers to keys and the mouse.
#include <karvo/Karvo.h>
#include <karvo/KarvoWidget.h>

#include <QMetaProperty>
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
    Widget.chart().SetWidth(Size.width());
    Widget.chart().SetHeight(Size.height());
}

double ExpectedRatio() {
    return qEnvironmentVariable("KARVO_TEST_RATIO", "1").toDouble();
}

// How many pixels differ, and where the first is.
::testing::AssertionResult SamePixels(QImage A, QImage B) {
    A = A.convertToFormat(QImage::Format_RGB32);
    B = B.convertToFormat(QImage::Format_RGB32);
    if (A.size() != B.size())
        return ::testing::AssertionFailure() << "sizes " << A.width() << "x" << A.height()
                                             << " and " << B.width() << "x" << B.height();
    int Differ = 0;
    QPoint First;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X)
            if (A.pixel(X, Y) != B.pixel(X, Y) && Differ++ == 0) First = {X, Y};
    if (Differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Differ << " pixels differ, the first at " << First.x() << "," << First.y();
}

class KarvoChartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    // A window whose whole content is a KarvoChart with Body in its braces.
    QObject* ShowChart(const QString& Body, QSize Size) {
        View = std::make_unique<QQuickView>();
        View->engine()->addImportPath(QStringLiteral(KARVO_QML_DIR));
        View->setResizeMode(QQuickView::SizeRootObjectToView);
        QQmlComponent Component(View->engine());
        Component.setData(("import QtQuick\nimport Karvo\nKarvoChart {\n" + Body + "\n}").toUtf8(),
                          QUrl());
        QObject* Root = Component.create();
        if (!Root) {
            ADD_FAILURE() << Component.errorString().toStdString();
            return nullptr;
        }
        View->setContent(QUrl(), &Component, Root);
        View->resize(Size);
        View->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(View.get()));
        EXPECT_EQ(View->effectiveDevicePixelRatio(), ExpectedRatio());
        return Root;
    }

    QImage GrabView() {
        // A frame after what was asked since the last one.
        QCoreApplication::processEvents();
        return View->grabWindow();
    }

    QVariant Evaluate(QObject* Chart, const QString& Script) {
        QQmlExpression Expression(View->rootContext(), Chart, Script);
        return Expression.evaluate();
    }

    std::unique_ptr<QQuickView> View;
};

// Every Qt property and signal of the widget's own is the item's, with the same type.
TEST_F(KarvoChartTest, HasTheWidgetsPropertiesAndSignals) {
    QObject* Chart = ShowChart({}, {100, 80});
    ASSERT_TRUE(Chart);
    const QMetaObject& Widget = KarvoWidget::staticMetaObject;
    const QMetaObject& Item = *Chart->metaObject();
    for (int I = Widget.propertyOffset(); I < Widget.propertyCount(); ++I) {
        const QMetaProperty P = Widget.property(I);
        SCOPED_TRACE(P.name());
        const int At = Item.indexOfProperty(P.name());
        ASSERT_GE(At, 0);
        EXPECT_EQ(Item.property(At).metaType(), P.metaType());
        EXPECT_TRUE(Item.property(At).hasNotifySignal());
        EXPECT_TRUE(Item.property(At).isWritable());
    }
    for (int I = Widget.methodOffset(); I < Widget.methodCount(); ++I) {
        if (Widget.method(I).methodType() != QMetaMethod::Signal) continue;
        EXPECT_GE(Item.indexOfSignal(Widget.method(I).methodSignature()), 0)
            << Widget.method(I).methodSignature().constData();
    }
}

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
             W.setCurrentBar(2);
         }},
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
        ASSERT_TRUE(ShowChart(C.Qml, C.Size));
        const QImage Item = GrabView();
        KarvoWidget Widget;
        Resize(Widget, C.Size);
        C.Widget(Widget);
        const QImage Expected = Widget.grabChart();
        EXPECT_EQ(Expected.devicePixelRatio(), ExpectedRatio());
        EXPECT_TRUE(SamePixels(Item, Expected));
    }
}

// Keys and the mouse, the same on the item and the widget: the same bar, the same signals,
// the same picture (the focus rectangle and value tip included).
TEST_F(KarvoChartTest, KeysAndMouseDoWhatTheWidgetDoes) {
    const QSize Size(400, 280);
    enum TKind { Key, KeyPress, KeyRelease, LeftClick, RightPress, RightRelease };
    struct TStep {
        TKind Kind;
        int Key = 0; // or the bar pressed on
    };
    const TStep Steps[] = {
        {Key, Qt::Key_Right}, {Key, Qt::Key_Right},     {Key, Qt::Key_End},
        {Key, Qt::Key_Left},  {KeyPress, Qt::Key_Menu}, {KeyRelease, Qt::Key_Menu},
        {Key, Qt::Key_Home},  {LeftClick, 3},           {RightPress, 2},
        {RightRelease, 2},    {Key, Qt::Key_A}};
    struct TSeen {
        int Current, Downs;
        QImage Picture;
    };
    // Runs the steps on Target, Window its window, Layout a chart laid out as it is.
    auto Run = [&](QObject* Target, QWindow* Window, QWidget* Widget, const TKarvo& Layout,
                   const std::function<QImage()>& Grab) {
        QSignalSpy Downs(Target, SIGNAL(barDown(int)));
        std::vector<TSeen> Seen;
        for (const TStep& S : Steps) {
            auto Point = [&] {
                const TSlots Slots = Layout.Slots();
                const TPoint P = Slots.Centre(S.Key);
                return QPoint(P.X, P.Y);
            };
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
            Seen.push_back({Target->property("currentBar").toInt(), int(Downs.count()), Grab()});
        }
        return Seen;
    };

    const QString Bars = "bars: 5; focus: true; Component.onCompleted: { "
                         "for (let i = 1; i <= 5; ++i) setBar(i, 'B' + i, 'teal', 10 * i, 5) }";
    QObject* Item = ShowChart(Bars, Size);
    ASSERT_TRUE(Item);
    View->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(View.get()));
    GrabView(); // painted, so that the keys work
    ASSERT_TRUE(qobject_cast<QQuickItem*>(Item)->hasActiveFocus());
    // The widget's chart, at the same size, gives the coordinates of the bars.
    KarvoWidget Widget;
    Resize(Widget, Size);
    Widget.setBars(5);
    for (int I = 1; I <= 5; ++I)
        Widget.setBar(I, QString("B%1").arg(I), QColor("teal"), 10.0f * float(I), 5);
    Widget.grabChart();
    const auto OnItem = Run(Item, View.get(), nullptr, Widget.chart(), [&] { return GrabView(); });
    View.reset();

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
    EXPECT_EQ(OnItem.back().Current, 3) << "the left click chose bar 3";
    EXPECT_FALSE(SamePixels(OnItem[4].Picture, OnItem[5].Picture)) << "the key's tip shows";
    EXPECT_FALSE(SamePixels(OnItem[8].Picture, OnItem[9].Picture)) << "the press's tip shows";
}

// The first right press on an item without focus shows its tip: taking focus paints first.
TEST_F(KarvoChartTest, TheFirstRightPressShowsTheTipWithoutFocus) {
    QObject* Item =
        ShowChart("bars: 2; Component.onCompleted: setBar(1, 'A', 'red', 50, 5)", {300, 200});
    ASSERT_TRUE(Item);
    const QImage Before = GrabView();
    KarvoWidget Layout;
    Resize(Layout, {300, 200});
    Layout.setBars(2);
    Layout.grabChart();
    const TPoint P = Layout.chart().Slots().Centre(1);
    QTest::mousePress(View.get(), Qt::RightButton, {}, QPoint(P.X, P.Y));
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
        Evaluate(Item, Script);
        GrabView(); // paints whatever came through
    }
    EXPECT_EQ(Item->property("paperColor"), Paper) << "a colour that does not parse is ignored";
    EXPECT_EQ(Evaluate(Item, "setBar(40, 'x', 'red', 1, 1)").toBool(), false);
    EXPECT_EQ(Evaluate(Item, "setBar(1, 'x', 'not a colour', 1, 1)").toBool(), false);
    EXPECT_EQ(Evaluate(Item, "setBar(3, 'Third', 'green', 20, 4)").toBool(), true);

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

// A write that changes nothing signals nothing; one that changes signals once with the value.
TEST_F(KarvoChartTest, SignalsOnlyRealChanges) {
    QObject* Item = ShowChart({}, {200, 150});
    ASSERT_TRUE(Item);
    QSignalSpy Title(Item, SIGNAL(titleChanged(QString)));
    QSignalSpy Limit(Item, SIGNAL(upperLimitChanged(double)));
    Evaluate(Item, "title = 'Karvo Chart'; upperLimit = 100");
    EXPECT_EQ(Title.count(), 0);
    EXPECT_EQ(Limit.count(), 0);
    Evaluate(Item, "title = 'New'; upperLimit = 50; upperLimit = 50");
    ASSERT_EQ(Title.count(), 1);
    EXPECT_EQ(Title[0][0].toString(), "New");
    ASSERT_EQ(Limit.count(), 1);
    EXPECT_EQ(Limit[0][0].toDouble(), 50.0);
}

} // namespace
} // namespace karvo
