// A scripted session with the demonstration window, meant to run under ASan and UBSan on the
// off-screen platform: start, timer ticks, unit switches, check boxes, presses on both charts,
// resizes down to a few pixels and back, close. Nothing may be reported, nothing of ours leak.
#include "qt/KarvoWidget_p.h"
#include "tests/demo/FormFixture.h"

#include "demo/ApplicationErrors.h"

using namespace karvo;

namespace {

// The centre of bar I (1 to Bars) of a chart as last painted, in its widget's coordinates.
QPoint BarCentre(const TKarvo& Chart, int I) {
    const int N = std::max<int>(Chart.Bars(), 1);
    const int X = Chart.PlotLeft() + Chart.PlotWidth() * (2 * I - 1) / (2 * N);
    return {X, Chart.PlotTop() + Chart.PlotHeight() * 3 / 4};
}

class DemoSession : public FormTest {
protected:
    // Left clicks and right presses on every bar of both charts, and on their margins.
    void PressEverywhere() {
        for (auto [Host, Chart] : {std::pair{Form->Karvo1Host, Form->Karvo1},
                                   std::pair{Form->Karvo2Host, Form->Karvo2}}) {
            for (int I = 1; I <= Chart->Bars(); ++I) {
                const QPoint P = BarCentre(*Chart, I);
                QTest::mousePress(Host, Qt::RightButton, {}, P);
                ProcessEvents();
                QTest::mouseMove(Host, P + QPoint(3, 2));
                QTest::mouseRelease(Host, Qt::RightButton, {}, P + QPoint(3, 2));
                ProcessEvents();
                QTest::mouseClick(Host, Qt::LeftButton, {}, P);
                ProcessEvents();
            }
            QTest::mouseClick(Host, Qt::LeftButton, {}, QPoint(1, 1));
            QTest::mouseClick(Host, Qt::MiddleButton, {}, BarCentre(*Chart, 1));
            QTest::mouseDClick(Host, Qt::LeftButton, {}, BarCentre(*Chart, 1));
            ProcessEvents();
        }
    }

    int Reported() const {
        return ApplicationErrors().Count() + WidgetHost(*Form->Karvo1Host).Errors().Count() +
               WidgetHost(*Form->Karvo2Host).Errors().Count();
    }
};

TEST_F(DemoSession, ScriptedUseReportsNothing) {
    const QSize Start = Form->size();
    const int Paints = WidgetHost(*Form->Karvo1Host).Paints();
    EXPECT_GT(Paints, 0);

    for (int Tick = 0; Tick < 7; ++Tick) {
        Form->Timer1Timer(&Form->Timer1);
        ProcessEvents();
    }
    EXPECT_GT(WidgetHost(*Form->Karvo1Host).Paints(), Paints);

    for (QAbstractButton* Unit : {static_cast<QAbstractButton*>(Form->RadioGroup1Mass),
                                  static_cast<QAbstractButton*>(Form->RadioGroup1Mole),
                                  static_cast<QAbstractButton*>(Form->RadioGroup1Mass)}) {
        Unit->click();
        ProcessEvents();
    }
    for (QCheckBox* Box :
         {Form->CheckBox1, Form->CheckBox3, Form->CheckBox2, Form->CheckBox1, Form->CheckBox2}) {
        Box->click();
        ProcessEvents();
    }
    // A left click on bar 3 selects its phase below; a right press shows a tip on the screen
    // until the release repaints the chart.
    const QPoint Bar3 = BarCentre(*Form->Karvo1, 3);
    QTest::mouseClick(Form->Karvo1Host, Qt::LeftButton, {}, Bar3);
    ProcessEvents();
    EXPECT_EQ(Form->Karvo1->CurrentBar(), 3);
    EXPECT_EQ(Form->Karvo2->Title(), "Composition Of " + Form->Karvo1->BarList()[2].Name.str());
    const QImage Shown = WidgetHost(*Form->Karvo1Host).ScreenImage().copy();
    QTest::mousePress(Form->Karvo1Host, Qt::RightButton, {}, Bar3);
    EXPECT_NE(WidgetHost(*Form->Karvo1Host).ScreenImage(), Shown);
    QTest::mouseRelease(Form->Karvo1Host, Qt::RightButton, {}, Bar3);
    ProcessEvents();
    EXPECT_EQ(WidgetHost(*Form->Karvo1Host).ScreenImage(), Shown);

    PressEverywhere();
    Form->CheckBox3->click(); // second series off again
    PressEverywhere();

    for (QSize Size : {QSize(400, 300), QSize(60, 40), QSize(3, 3), QSize(1, 1), QSize(0, 0),
                       QSize(250, 7), QSize(7, 250), Start}) {
        Form->resize(Size);
        ProcessEvents();
        Form->Timer1Timer(&Form->Timer1);
        PressEverywhere();
    }
    EXPECT_EQ(Form->size(), Start);
    EXPECT_TRUE(Form->Karvo1->Painted());
    EXPECT_TRUE(Form->Karvo2->Painted());
    EXPECT_EQ(Reported(), 0);

    Form->close();
    ProcessEvents();
    Form.reset();
    ProcessEvents();
}

} // namespace
