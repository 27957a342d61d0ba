/*
 * Checks that the two charts of the form stay in step: the current bar of the upper chart is a
 * phase, and the lower chart holds that phase's components. The tests change the phase by a timer
 * tick, by SetCurrentBar or by a mouse click, and the unit by the radio buttons, then compare the
 * bars as whole states through Shown. Floats are compared exactly, so an expected figure must be
 * the stored one, not a rounded neighbour.
 */
#include "FormFixture.h"
#include "qt/KarvoWidget_p.h"
#include "tests/support/BarState.h"

#include <cmath>
#include <string>
#include <vector>

using namespace karvo;

namespace {

// The window's charts as the form fills them.
class ChartFillingTest : public FormTest {};

// Keeps the order of the bars, so a comparison with its result checks the order as well as the
// names.
std::vector<std::string> Names(const TKarvo& Chart) {
    std::vector<std::string> Result;
    for (const TBarState& B : Shown(Chart))
        Result.push_back(B.Name);
    return Result;
}

TEST_F(ChartFillingTest, StateAfterStart) {
    const TKarvo& K1 = *Form->Karvo1;
    EXPECT_EQ(K1.Bars(), 5);
    EXPECT_EQ(K1.CurrentBar(), 1);
    const std::vector<TBarState> Phases = {
        {"Liquid", clBlue, 53.73f, 7.60f},
        {"(Zr,U,Ca)O2 (tetr) ss", clGreen, 14.17f, 0.00f},
        {"0.25Na2ZrSiO5", clGreen, 7.52f, 8.02f},
        {"0.5(Ca,Fe,Mg)BO2.5 ss", clGreen, 8.47f, 9.50f},
        {"Uranite (U,Zr,Ca,Fe,Mg)O2 ss", clGreen, 16.11f, 18.58f},
    };
    EXPECT_EQ(Shown(K1), Phases);

    const TKarvo& K2 = *Form->Karvo2;
    EXPECT_EQ(K2.Title(), "Composition Of Liquid");
    EXPECT_EQ(Names(K2), (std::vector<std::string>{"AlO1.5", "BO1.5", "CaO", "FeO", "MgO", "NaO0.5",
                                                   "SiO2", "UO2", "ZrO2"}));
    const TColor Colors[] = {clAqua,  clLime, clYellow, clBlue,  clGreen,
                             clOlive, clTeal, clNavy,   clMaroon};
    for (int K = 0; K < 9; ++K)
        EXPECT_EQ(K2.BarList()[K].Color, Colors[K]) << K;
    EXPECT_EQ(K2.BarList()[0].FirstSerie, 2.88f);
    EXPECT_EQ(K2.BarList()[0].SecondSerie, 15.00f);
    // Bars count from 1, so 0 means that no bar is chosen; the lower chart is filled but nothing
    // in it is selected.
    EXPECT_EQ(K2.CurrentBar(), 0);
}

// The snapshots are taken in mole fractions with phase 1 current; the test must come back to both
// conditions before it compares with them.
TEST_F(ChartFillingTest, MassAndBackToMoleRestoresTheValuesExactly) {
    const auto Upper = Shown(*Form->Karvo1);
    const auto Lower = Shown(*Form->Karvo2);
    const std::string Title = Form->Karvo2->Title();

    Form->RadioGroup1Mass->click();
    EXPECT_EQ(Form->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(Form->Karvo1->CurrentBar(), 1);
    EXPECT_EQ(Form->Karvo1->BarList()[0].FirstSerie, 34.97f);
    EXPECT_EQ(Form->Karvo1->BarList()[4].SecondSerie, 46.91f);
    EXPECT_EQ(Form->Karvo2->BarList()[7].FirstSerie, 17.25f);
    EXPECT_EQ(Form->Karvo2->Title(), Title);
    EXPECT_EQ(Form->Karvo1->Caption(), "Mole Fraction in %");
    EXPECT_EQ(Form->Karvo2->Caption(), "Mole Fraction in %");
    EXPECT_TRUE(WidgetHost(*Form->Karvo1Host).RepaintPending());
    EXPECT_TRUE(WidgetHost(*Form->Karvo2Host).RepaintPending());

    // A tick while in mass fractions refills the lower chart in mass fractions too.
    Form->Timer1Timer(&Form->Timer1);
    // The tick moves from phase 1 to phase 2, whose second component is ZrO2: 89.29 by mass, where
    // the mole table has 84.81.
    EXPECT_EQ(Form->Karvo2->BarList()[1].FirstSerie, 89.29f);

    Form->RadioGroup1Mole->click();
    // The tick left phase 2 current, so bar 1 is put back and the lower chart refilled for phase
    // 1; otherwise Lower would be compared with the two bars of phase 2.
    SetCurrentBarQuietly(1);
    Form->MakeBar2(1);
    EXPECT_EQ(Shown(*Form->Karvo1), Upper);
    EXPECT_EQ(Shown(*Form->Karvo2), Lower);
}

// A colour belongs to the place in the chart, not to the component: UO2 is navy as eighth bar of
// phase 1, aqua as first of phase 2 and lime as second of phase 5.
TEST_F(ChartFillingTest, PhasesTwoAndFiveAndColoursByPosition) {
    EXPECT_EQ(Form->Karvo2->BarList()[7].Name.str(), "UO2");
    EXPECT_EQ(Form->Karvo2->BarList()[7].Color, clNavy);

    Form->Karvo1->SetCurrentBar(2);
    EXPECT_EQ(Form->Karvo2->Title(), "Composition Of (Zr,U,Ca)O2 (tetr) ss");
    EXPECT_EQ(Shown(*Form->Karvo2), (std::vector<TBarState>{{"UO2", clAqua, 5.19f, 0.0f},
                                                            {"ZrO2", clLime, 84.81f, 0.0f}}));

    Form->Karvo1->SetCurrentBar(5);
    EXPECT_EQ(Form->Karvo2->Title(), "Composition Of Uranite (U,Zr,Ca,Fe,Mg)O2 ss");
    EXPECT_EQ(Shown(*Form->Karvo2), (std::vector<TBarState>{{"CaO", clAqua, 3.92f, 0.0f},
                                                            {"UO2", clLime, 96.08f, 100.0f}}));
}

// The lower chart goes from nine bars to two and back, so names, colours and values of bars 3 to 9
// must all return.
TEST_F(ChartFillingTest, BackFromATwoBarPhaseShowsAllNineAgain) {
    const auto Phase1 = Shown(*Form->Karvo2);
    Form->Karvo1->SetCurrentBar(2);
    EXPECT_EQ(Form->Karvo2->Bars(), 2);
    Form->Karvo1->SetCurrentBar(1);
    EXPECT_EQ(Form->Karvo2->Bars(), 9);
    EXPECT_EQ(Shown(*Form->Karvo2), Phase1);
}

TEST_F(ChartFillingTest, TickAndLeftClickTakeTheSameRoad) {
    ASSERT_TRUE(Form->Karvo1->Painted());
    TKarvo& K1 = *Form->Karvo1;
    int Fired = 0;
    TNotifyEvent Handler = K1.OnBarDown;
    // The form's own handler is wrapped, not replaced: the count goes up and the lower chart is
    // still refilled.
    K1.OnBarDown = [&](TObject* Sender) {
        ++Fired;
        Handler(Sender);
    };

    Form->Timer1Timer(&Form->Timer1); // 1 -> 2
    const auto AfterTick = Shown(*Form->Karvo2);
    const std::string TickTitle = Form->Karvo2->Title();
    K1.SetCurrentBar(1);
    // One call for the tick from 1 to 2 and one for the way back to 1; the click below makes the
    // third.
    ASSERT_EQ(Fired, 2);

    // The middle of bar 2's slot.
    const double Slot = double(K1.PlotWidth()) / K1.Bars();
    // Bar N has its middle N - 0.5 slots from the left edge of the plot. With a plot 500 wide and
    // 5 bars a slot is 100, so bar 2 spans 100 to 200 and is hit at 150.
    const QPoint Bar2(int(K1.PlotLeft() + 1.5 * Slot), K1.PlotTop() + K1.PlotHeight() / 2);
    QTest::mouseClick(Form->Karvo1Host, Qt::LeftButton, {}, Bar2);
    EXPECT_EQ(Fired, 3);
    EXPECT_EQ(K1.CurrentBar(), 2);
    EXPECT_EQ(Form->Karvo2->Title(), TickTitle);
    EXPECT_EQ(Shown(*Form->Karvo2), AfterTick);

    // The same bar again, or any bar of the lower chart, changes nothing.
    QTest::mouseClick(Form->Karvo1Host, Qt::LeftButton, {}, Bar2);
    QTest::mouseClick(Form->Karvo2Host, Qt::LeftButton, {}, Bar2);
    EXPECT_EQ(Fired, 3);
    EXPECT_EQ(Form->Karvo2->CurrentBar(), 0);
}

TEST_F(ChartFillingTest, LeftClickOnThirdPhaseRefillsTheLowerChart) {
    const TKarvo& K1 = *Form->Karvo1;
    const double Slot = double(K1.PlotWidth()) / K1.Bars();
    const QPoint Bar3(int(K1.PlotLeft() + 2.5 * Slot), K1.PlotTop() + K1.PlotHeight() / 2);
    QTest::mouseClick(Form->Karvo1Host, Qt::LeftButton, {}, Bar3);
    EXPECT_EQ(K1.CurrentBar(), 3);
    EXPECT_EQ(Form->Karvo2->Title(), "Composition Of 0.25Na2ZrSiO5");
    EXPECT_EQ(Names(*Form->Karvo2), (std::vector<std::string>{"NaO0.5", "SiO2", "ZrO2"}));

    // The lower chart gets a click at the same point, which must neither choose a bar there nor
    // change the phase.
    QTest::mouseClick(Form->Karvo2Host, Qt::LeftButton, {}, Bar3);
    EXPECT_EQ(K1.CurrentBar(), 3);
    EXPECT_EQ(Form->Karvo2->CurrentBar(), 0);
    EXPECT_EQ(Form->Karvo2->Title(), "Composition Of 0.25Na2ZrSiO5");
}

} // namespace
