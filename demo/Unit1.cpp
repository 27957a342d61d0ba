/*
 * Builds the main window and keeps its two charts in step. The constructor loads the controls,
 * binds the events and then runs FormCreate, which copies the phases of FSystem into Karvo1 and
 * has MakeBar2 copy the current phase's components into Karvo2. A change of unit runs FormCreate
 * again; a new current bar, also one set by Timer1, reaches MakeBar2 through OnBarDown. Both fills
 * read the unit from RadioGroup1 anew.
 */
#include "Unit1.h"

#include "Alignment.h"
#include "ApplicationErrors.h"
#include "WindowAccessibility.h"

#include <QEvent>
#include <QMessageBox>

#include <stdexcept>
#include <string>

using namespace karvo;

namespace {

// The form's font and its stand-in for "MS Sans Serif": a sans face of the given character
// height in pixels.
QFont SansFont(int PixelHeight) {
    QFont Font(QStringLiteral("Sans Serif"));
    // The hint lets Qt pick another sans face where no family of that name is installed.
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(PixelHeight);
    return Font;
}

} // namespace

TForm1::TForm1(QWidget* Parent) : QWidget(Parent) {
    setFont(SansFont(9));
    setupUi(this);
    // The description holds the lower chart's panel first; a screen reader reads children in
    // their order, so the upper one goes first, as it is seen and tabbed to.
    Bar1Panel->stackUnder(Bar2Panel);
    ReportAsFrame(*this);
    move(222, 119);
    CheckBox1->setFont(SansFont(11));
    CheckBox2->setFont(SansFont(11));

    // The chart pointers are null until here, and the hosts exist only after setupUi.
    Karvo2 = &NameChart(*Karvo2Host, "Karvo2");
    Karvo1 = &NameChart(*Karvo1Host, "Karvo1");
    // Bound once every stored value is in, so none of them fires it.
    Karvo1->OnBarDown = Handler("Karvo1BarDown");

    RadioGroup1->SetOnClick(Handled([this] { FormCreate(nullptr); }));
    connect(CheckBox1, &QCheckBox::toggled, this, Handled([this] { CheckBox1Click(nullptr); }));
    connect(CheckBox2, &QCheckBox::toggled, this, Handled([this] { CheckBox2Click(nullptr); }));
    connect(CheckBox3, &QCheckBox::toggled, this, Handled([this] { CheckBox3Click(nullptr); }));
    Timer1.OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };

    AlignControls(*this);
    BindFileCommands();
    FormCreate(nullptr); // OnCreate, once the description is loaded
}

// Defaulted here, where QMessageBox is a complete type: the header only declares it, and
// FMessageBox's deleter needs the whole class.
TForm1::~TForm1() = default;

TKarvo& TForm1::NameChart(KarvoWidget& Host, const char* Name) {
    TKarvo& Chart = Host.chart();
    Chart.Name = Name;
    const QRect G = Host.geometry();
    Chart.SetBounds(G.x(), G.y(), G.width(), G.height());
    Chart.Align = WidgetAlign(Host);
    return Chart;
}

// Finds the method by an exact, case-sensitive match in a fixed table. The handler returned holds
// this, so it must not outlive the form.
TNotifyEvent TForm1::Handler(std::string_view Name) {
    using TMethod = void (TForm1::*)(TObject*);
    static constexpr std::pair<std::string_view, TMethod> Methods[] = {
        {"FormCreate", &TForm1::FormCreate},         {"Karvo1BarDown", &TForm1::Karvo1BarDown},
        {"CheckBox1Click", &TForm1::CheckBox1Click}, {"CheckBox2Click", &TForm1::CheckBox2Click},
        {"Timer1Timer", &TForm1::Timer1Timer},       {"CheckBox3Click", &TForm1::CheckBox3Click},
        {"FormResize", &TForm1::FormResize},
    };
    for (const auto& [MethodName, Method] : Methods)
        if (MethodName == Name) return [this, Method](TObject* Sender) { (this->*Method)(Sender); };
    return {};
}

bool TForm1::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) FormResize(nullptr);
    return QWidget::event(Event);
}

void TForm1::resizeEvent(QResizeEvent*) {
    // Aligned first, since FormResize halves the height that Panel2 has by then.
    AlignControls(*this);
    FormResize(nullptr);
}

void TForm1::FormCreate(TObject*) {
    const int Phases = int(FSystem.Phases.size());
    Karvo1->SetBars(static_cast<unsigned char>(Phases));
    // Index 0 is mole; any other index, also -1 for no choice, shows mass.
    const TUnit Unit = RadioGroup1->ItemIndex() == 0 ? unMole : unMass;
    for (int P = 1; P <= Phases; ++P) {
        const TPhase& Phase = FSystem.Phases[P - 1];
        // Bars count from 1 and the list from 0: bar 1 is element 0.
        TBarInfo& Bar = Karvo1->BarList()[P - 1];
        Bar.Name = Phase.Name;
        Bar.Color = Phase.Color;
        Bar.FirstSerie = Phase.Share[srFirst][Unit];
        Bar.SecondSerie = Phase.Share[srSecond][Unit];
        Bar.FirstRange = Phase.ShareRanges[Unit];
    }
    // Must follow the loop: MakeBar2 takes the lower chart's title from the bar names just stored.
    MakeBar2(Karvo1->CurrentBar());
    Karvo1->Invalidate();
    Karvo2->Invalidate();
}

void TForm1::MakeBar2(int Index) {
    // Checked before any indexing: with 4 phases, 0 and 5 both throw.
    if (Index < 1 || Index > int(FSystem.Phases.size()))
        throw std::out_of_range("no phase " + std::to_string(Index));
    const TBarInfo& Current = Karvo1->BarList()[Karvo1->CurrentBar() - 1];
    const std::string Title = "Composition Of " + Current.Name.str();
    Karvo2->SetTitle(std::string_view(Title).substr(0, Utf8Prefix(Title, 65)));
    const std::vector<TPhaseComponent>& Components = FSystem.Phases[Index - 1].Components;
    const int N = int(Components.size());
    Karvo2->SetBars(static_cast<unsigned char>(N));
    const TUnit Unit = RadioGroup1->ItemIndex() == 0 ? unMole : unMass;
    for (int K = 1; K <= N; ++K) {
        const TPhaseComponent& Component = Components[K - 1];
        TBarInfo& Bar = Karvo2->BarList()[K - 1];
        Bar.Color = Component.Color;
        Bar.Name = Component.Name;
        Bar.FirstSerie = Component.Fractions[srFirst][Unit];
        Bar.SecondSerie = Component.Fractions[srSecond][Unit];
        Bar.FirstRange = Component.FirstRanges[Unit];
    }
    // Called last, so that a listener finds the lower chart filled; FormCreate reports through
    // this call too.
    if (OnValuesChanged) OnValuesChanged();
}

void TForm1::Karvo1BarDown(TObject*) {
    MakeBar2(Karvo1->CurrentBar());
}

void TForm1::CheckBox1Click(TObject*) {
    Karvo1->SetLegend(CheckBox1->isChecked());
    Karvo2->SetLegend(CheckBox1->isChecked());
}

void TForm1::CheckBox2Click(TObject*) {
    Timer1.SetEnabled(CheckBox2->isChecked());
}

void TForm1::Timer1Timer(TObject*) {
    // Seconds to milliseconds: 3 gives 3000. Read at each tick, so an edit takes hold from the
    // next one, and an unchanged value leaves the running period alone.
    Timer1.SetInterval(SpinEdit1->value() * 1000);
    const unsigned char C = Karvo1->CurrentBar();
    const unsigned char B = Karvo1->Bars();
    // Steps through the bars in a circle: with 4 bars, 3 goes to 4 and 4 back to 1.
    Karvo1->SetCurrentBar(C < B ? static_cast<unsigned char>(C + 1) : 1);
}

void TForm1::CheckBox3Click(TObject*) {
    Karvo1->SetSecondSerieMarks(CheckBox3->isChecked());
    Karvo2->SetSecondSerieMarks(CheckBox3->isChecked());
    // MakeBar2 does not run here, so the change is reported directly.
    if (OnValuesChanged) OnValuesChanged();
}

void TForm1::FormResize(TObject*) {
    // The upper panel gets half of what 14 pixels leave of Panel2: a height of 301 gives 287 / 2 =
    // 143.
    const int H = Panel2->height();
    // Integer division truncating toward zero, as the form always did.
    SetControlHeight(*Bar1Panel, (H - 14) / 2);
}
