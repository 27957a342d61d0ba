/*
 * Drives the shown form as a user or its timer would and reads the result back from the charts,
 * panels and controls. The first two tests pin the state right after loading; the later ones
 * resize, step, switch or type, and check what follows. The fixture builds a new form for each
 * test, so changes need no undoing. Ticks are made by calling Timer1Timer directly, so no test has
 * to wait out the one-second interval.
 */
#include "FormFixture.h"
#include "qt/KarvoWidget_p.h"

#include "demo/Alignment.h"

#include <QRadioButton>
#include <QStyleOptionSpinBox>

#include <string>
#include <vector>

using namespace karvo;

namespace {

TEST_F(FormTest, LoadedWindowHasTheStoredChartProperties) {
    TKarvo& K1 = *Form->Karvo1;
    TKarvo& K2 = *Form->Karvo2;
    EXPECT_EQ(K1.Title(), "Phase Composition At T=1200C");
    for (TKarvo* K : {&K1, &K2}) {
        SCOPED_TRACE(K->Name);
        EXPECT_EQ(K->Caption(), "Mole Fraction in %");
        EXPECT_FALSE(K->Border());
        EXPECT_FALSE(K->SecondSerieMarks());
        EXPECT_EQ(K->PaperColor(), clSilver);
        EXPECT_EQ(K->EmptyBarColor(), clBtnFace);
        EXPECT_EQ(K->ValueMask(), 2);
        EXPECT_EQ(K->UpperLimit(), 100.0f);
        EXPECT_TRUE(K->Legend());
        EXPECT_EQ(K->Width(), 578);
        EXPECT_EQ(K->Height(), 279);
        EXPECT_EQ(K->Align, alClient);
    }
    EXPECT_EQ(K1.CurrentBar(), 1);
    EXPECT_TRUE(K1.DownBar());
    EXPECT_TRUE(K1.OnBarDown);
    EXPECT_EQ(K2.CurrentBar(), 0);
    EXPECT_FALSE(K2.DownBar());
    EXPECT_FALSE(K2.OnBarDown);
}

TEST_F(FormTest, LoadedWindowHasTheStoredControls) {
    EXPECT_EQ(Form->windowTitle().toStdString(), ApplicationTitle);
    EXPECT_EQ(Form->size(), QSize(772, 572));
    EXPECT_EQ(Form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(Form->RadioGroup1Mole->text(), "Mole Fraction in %");
    EXPECT_EQ(Form->RadioGroup1Mass->text(), "Mass Fraction in %");
    EXPECT_TRUE(Form->CheckBox1->isChecked());
    EXPECT_FALSE(Form->CheckBox2->isChecked());
    EXPECT_FALSE(Form->CheckBox3->isChecked());
    EXPECT_EQ(Form->SpinEdit1->value(), 1);
    EXPECT_EQ(Form->SpinEdit2->value(), 1000);
    EXPECT_FALSE(Form->Timer1.Enabled());
    EXPECT_EQ(Form->Timer1.Interval(), 1000);

    // The 7-pixel panel frames and the docking of the stored description.
    EXPECT_EQ(Form->Panel1->geometry(), QRect(0, 0, 180, 572));
    // The panels share the width of 772 as 180 + 592. The 7-pixel frame leaves 578 by 558 inside
    // Panel2, and each chart panel takes half that height, 279, so the lower one starts at 7 + 279
    // = 286.
    EXPECT_EQ(Form->Panel2->geometry(), QRect(180, 0, 592, 572));
    // The boxes stack without gaps: 7 + 52 = 59, 59 + 44 = 103, 103 + 76 = 179.
    EXPECT_EQ(Form->RadioGroup1->geometry(), QRect(7, 7, 166, 52));
    EXPECT_EQ(Form->GroupBox1->geometry(), QRect(7, 59, 166, 44));
    EXPECT_EQ(Form->GroupBox2->geometry(), QRect(7, 103, 166, 76));
    EXPECT_EQ(Form->GroupBox3->geometry(), QRect(7, 179, 166, 76));
    EXPECT_EQ(Form->Bar1Panel->geometry(), QRect(7, 7, 578, 279));
    EXPECT_EQ(Form->Bar2Panel->geometry(), QRect(7, 286, 578, 279));
    EXPECT_EQ(Form->Karvo2Host->geometry(), QRect(0, 0, 578, 279));

    // Tab order follows the stored TabOrder values, not the visual order; the charts come
    // after every stored control, the upper first.
    std::vector<std::string> Chain;
    // The focus chain is a ring, so the walk may start at any widget in it. The limit of 100 steps
    // ends the loop even if fewer than eight widgets pass the filter.
    QWidget* W = Form->CheckBox2;
    for (int I = 0; I < 100 && Chain.size() < 8; ++I, W = W->nextInFocusChain()) {
        const std::string Name = W->objectName().toStdString();
        // Names starting with qt_ belong to Qt's own inner widgets, such as the line edit inside a
        // spin box.
        if ((W->focusPolicy() & Qt::TabFocus) && !Name.starts_with("qt_")) Chain.push_back(Name);
    }
    EXPECT_EQ(Chain, (std::vector<std::string>{"CheckBox2", "SpinEdit1", "CheckBox1", "CheckBox3",
                                               "SpinEdit2", "Karvo1Host", "Karvo2Host",
                                               "RadioGroup1Mole"}));
}

// The frame takes 14 pixels, the upper chart half the rest rounded down, and the lower chart what
// remains: 573 leaves 559, split into 279 and 280; 15 leaves 1, split into 0 and 1.
TEST_F(FormTest, FormResizeSplitsThePanelHeight) {
    struct TCase {
        int Panel2Height, Upper, Lower;
    };
    // Below 14 the formula goes negative; a widget cannot, so the upper chart is then hidden.
    const TCase Cases[] = {{572, 279, 279}, {573, 279, 280}, {15, 0, 1}, {14, 0, 0}, {12, 0, 0}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Panel2Height);
        Form->resize(772, C.Panel2Height);
        ProcessEvents();
        // Stops here if the form did not take the requested height, because the expected halves
        // hold for that height alone.
        ASSERT_EQ(Form->Panel2->height(), C.Panel2Height);
        EXPECT_EQ(Form->Bar1Panel->height(), C.Upper);
        EXPECT_EQ(Form->Bar2Panel->height(), C.Lower);
        EXPECT_EQ(Form->Karvo1->Height(), C.Upper);
        EXPECT_EQ(Form->Karvo2->Height(), C.Lower);
    }
}

TEST_F(FormTest, FormResizeOnActivationChangesNothing) {
    const QRect Before = Form->Bar2Panel->geometry();
    // The fixture has already processed the events of the first showing, so a repaint pending
    // after this call would come from the call itself.
    Form->FormResize(nullptr);
    EXPECT_EQ(Form->Bar2Panel->geometry(), Before);
    EXPECT_FALSE(WidgetHost(*Form->Karvo1Host).RepaintPending());
}

TEST_F(FormTest, TimerTickStepsTheUpperChart) {
    struct TCase {
        unsigned char From, To;
    };
    // Bars are numbered 1 to 5: 5 wraps round to 1, and 0, the value the lower chart loads with,
    // also steps to 1.
    for (const TCase& C : {TCase{4, 5}, TCase{5, 1}, TCase{0, 1}, TCase{1, 2}}) {
        // With the handler detached, setting the start value cannot retitle the lower chart, so
        // the title checked below comes from the tick.
        SetCurrentBarQuietly(C.From);
        Form->Timer1Timer(&Form->Timer1);
        EXPECT_EQ(Form->Karvo1->CurrentBar(), C.To) << int(C.From);
        // CurrentBar counts from 1 and BarList from 0, hence the minus one.
        EXPECT_EQ(Form->Karvo2->Title(),
                  "Composition Of " + Form->Karvo1->BarList()[C.To - 1].Name.str());
        EXPECT_EQ(Form->Timer1.Interval(), 1000);
    }
}

TEST_F(FormTest, CheckBoxesDriveBothCharts) {
    // The box loads checked, and setChecked signals only a real change, so it has to be switched
    // off first.
    Form->CheckBox1->setChecked(false);
    EXPECT_FALSE(Form->Karvo1->Legend());
    EXPECT_FALSE(Form->Karvo2->Legend());
    Form->CheckBox1->setChecked(true);
    EXPECT_TRUE(Form->Karvo1->Legend());
    EXPECT_TRUE(Form->Karvo2->Legend());

    Form->CheckBox3->setChecked(true);
    EXPECT_TRUE(Form->Karvo1->SecondSerieMarks());
    EXPECT_TRUE(Form->Karvo2->SecondSerieMarks());
    Form->CheckBox3->setChecked(false);
    EXPECT_FALSE(Form->Karvo1->SecondSerieMarks());
    EXPECT_FALSE(Form->Karvo2->SecondSerieMarks());

    Form->CheckBox2->setChecked(true);
    EXPECT_TRUE(Form->Timer1.Enabled());
    Form->CheckBox2->setChecked(false);
    EXPECT_FALSE(Form->Timer1.Enabled());
}

TEST_F(FormTest, SpinEditsRefuseEveryChangeWithABeep) {
    for (TSpinEdit* Spin : {Form->SpinEdit1, Form->SpinEdit2}) {
        const int Value = Spin->value();
        int Beeps = 0;
        Spin->Beep = [&] { ++Beeps; };
        QTest::keyClick(Spin, Qt::Key_Up);
        QTest::keyClick(Spin, Qt::Key_Down);
        QTest::keyClicks(Spin, "3");

        // The arrows of a spin box are not widgets. Their place is asked of the style, which needs
        // an option describing the box with both arrows present and enabled.
        QStyleOptionSpinBox Option;
        Option.initFrom(Spin);
        Option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        Option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect Up =
            Spin->style()->subControlRect(QStyle::CC_SpinBox, &Option, QStyle::SC_SpinBoxUp, Spin);
        QTest::mouseClick(Spin, Qt::LeftButton, {}, Up.center());

        EXPECT_EQ(Spin->value(), Value);
        // The count is exact: the four inputs above, three by key and one by mouse, give three
        // beeps in total.
        EXPECT_EQ(Beeps, 3);
    }
    Form->Timer1Timer(&Form->Timer1);
    EXPECT_EQ(Form->Timer1.Interval(), 1000);
}

} // namespace
