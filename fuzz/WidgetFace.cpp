// The Qt fuzzer's widget face: a chart widget on Qt's offscreen screens driven as a user and a
// screen reader would: property writes and slot calls through its meta-object, keys with any
// modifiers, focus coming and going, the window moving between screens of other device pixel
// ratios, and every accessibility query and action on the chart and its bars, interfaces held
// across changes and across the chart's own destruction included. Every event a screen reader would
// hear is followed up as a reader does, by reading the object it names.
#include "FuzzFonts.h"
#include "FuzzInput.h"
#include "QtFaceCalls.h"
#include "qt/KarvoAccessible_p.h"
#include <karvo/KarvoWidget.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace karvo;

namespace {

[[noreturn]] void Fail(const char* What) {
    FaceFailed("widget", What);
}

// Everything a screen reader may read of an interface; none of it may fail, whatever the chart.
void ReadAll(QAccessibleInterface* I) {
    if (!I) return;
    for (auto Kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                      QAccessible::Help, QAccessible::Accelerator})
        I->text(Kind);
    I->rect();
    I->state();
    I->role();
    I->isValid();
    if (auto* Actions = I->actionInterface())
        for (const QString& Name : Actions->actionNames())
            Actions->keyBindingsForAction(Name);
}

// What the chart's widget tells a screen reader: each event's object read as a reader reads it.
void Hear(QAccessibleEvent* Event) {
    // The chart, or the bar the event names: none when that bar is not shown.
    QAccessibleInterface* Object = Event->accessibleInterface();
    if (!Object) Fail("an event named nothing, or a bar not shown");
    ReadAll(Object);
    if (Event->child() >= 0) ReadAll(Object->parent());
}

struct TSession {
    TSession() {
        Window.resize(900, 600);
        Chart = std::make_unique<KarvoWidget>(&Window);
        Other.setFocusPolicy(Qt::StrongFocus);
        Other.setGeometry(0, 500, 100, 30);
        Window.show();
        QApplication::setActiveWindow(&Window);
        QApplication::processEvents();
    }

    QWidget Window;
    QWidget Other{&Window}; // somewhere else for the focus to go
    std::unique_ptr<KarvoWidget> Chart;
    std::vector<QAccessible::Id> Held;

    QAccessibleInterface* ChartInterface() {
        return Chart ? QAccessible::queryAccessibleInterface(Chart.get()) : nullptr;
    }
};

// A value no chart can show: its list or record is refused whole.
bool Showable(double First, double Second) {
    return std::isfinite(First) && std::isfinite(Second);
}

// The widget's own properties and slots through its meta-object, as Designer and its users
// reach them; and its bars with the face core's rules checked.
void WriteProperty(KarvoWidget& C, TFuzzInput& In) {
    switch (const std::uint8_t Which = In.Byte() % 4) {
    case 0:
    case 1:
        if (Which == 0)
            WriteAnyProperty(C, QWidget::staticMetaObject, In);
        else
            InvokeAny(C, QWidget::staticMetaObject, In);
        CheckFaceRules(C, "widget");
        break;
    case 2: {
        QList<KarvoBar> List(In.Byte() % 20);
        bool Good = true;
        for (KarvoBar& B : List) {
            B = {TextFrom(In), QColor::fromRgba(In.U32()), double(In.FloatBits()),
                 double(In.FloatBits())};
            Good = Good && Showable(B.firstSerie, B.secondSerie);
        }
        const int Before = C.bars();
        C.setBarList(List);
        const int Want = Good ? std::min<int>(int(List.size()), TKarvo::BarRecordCount) : Before;
        if (C.bars() != Want) Fail("a bar list set the bars otherwise than its rules say");
        break;
    }
    default: {
        const int Bar = In.Byte() % 20 - 2;
        const QString Name = TextFrom(In);
        const QColor Color = QColor::fromRgba(In.U32());
        const float First = In.FloatBits(), Second = In.FloatBits();
        const bool Taken = Bar >= 1 && Bar <= TKarvo::BarRecordCount && Showable(First, Second);
        if (C.setBar(Bar, Name, Color, First, Second) != Taken)
            Fail(Taken ? "a good record was refused" : "a bad record was set");
        break;
    }
    }
}

void Key(KarvoWidget& C, TFuzzInput& In) {
    static constexpr int Keys[] = {Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Home,   Qt::Key_End,
                                   Qt::Key_Menu,  Qt::Key_F10,    Qt::Key_Escape, Qt::Key_Tab,
                                   Qt::Key_Space, Qt::Key_Return, Qt::Key_Up,     Qt::Key_A};
    const std::uint8_t Which = In.Byte();
    const int K = Which < 240 ? Keys[Which % std::size(Keys)] : int(In.U32() & 0x01FFFFFF);
    const auto Modifiers = Qt::KeyboardModifiers(int(In.Byte()) << 25);
    const std::uint8_t How = In.Byte();
    const bool Repeat = How & 1;
    if (!(How & 2)) {
        QKeyEvent Press(QEvent::KeyPress, K, Modifiers, QString(), Repeat);
        QApplication::sendEvent(&C, &Press);
    }
    if (How & 6) {
        QKeyEvent Release(QEvent::KeyRelease, K, Modifiers, QString(), Repeat);
        QApplication::sendEvent(&C, &Release);
    }
}

void Focus(TSession& S, TFuzzInput& In) {
    switch (In.Byte() % 4) {
    case 0:
        S.Chart->setFocus(Qt::TabFocusReason);
        break;
    case 1:
        S.Other.setFocus(Qt::TabFocusReason);
        break;
    case 2:
        S.Chart->clearFocus();
        break;
    default:
        S.Chart->setVisible(In.Bool());
        break;
    }
}

void MoveToScreen(TSession& S, TFuzzInput& In) {
    const QList<QScreen*> Screens = QGuiApplication::screens();
    QScreen* To = Screens[In.Byte() % Screens.size()];
    S.Window.move(To->geometry().topLeft() + QPoint(In.Byte(), In.Byte()));
    if (QWindow* W = S.Window.windowHandle()) W->setScreen(To);
    if (S.Chart->devicePixelRatioF() != To->devicePixelRatio())
        Fail("the chart is not on its screen");
    const QSize Size(In.Byte() * 5 - 20, In.Byte() * 4 - 20);
    S.Chart->resize(Size);
}

// A screen reader's questions to the chart and its bars; the bars it is handed it holds on to.
void Ask(TSession& S, TFuzzInput& In) {
    QAccessibleInterface* Chart = S.ChartInterface();
    if (!Chart) return;
    ReadAll(Chart);
    const int Count = Chart->childCount();
    if (Count != S.Chart->chart().ShownBars()) Fail("the chart lists other bars than it shows");
    switch (In.Byte() % 3) {
    case 0: {
        const int Index = In.Byte() % 20 - 2;
        QAccessibleInterface* Bar = Chart->child(Index);
        if ((Bar != nullptr) != (Index >= 0 && Index < Count)) Fail("child() beyond the bars");
        if (!Bar) return;
        if (Chart->indexOfChild(Bar) != Index) Fail("a bar's index is not where it was found");
        if (Bar->parent() != Chart) Fail("a bar's parent is not its chart");
        ReadAll(Bar);
        S.Held.push_back(QAccessible::uniqueId(Bar));
        break;
    }
    case 1: {
        const QPoint Origin = S.Chart->mapToGlobal(QPoint(0, 0));
        const int X = In.Coordinate(S.Chart->width()), Y = In.Coordinate(S.Chart->height());
        const auto Global = [](int From, int By) {
            return int(std::clamp<long long>(1LL * From + By, INT_MIN, INT_MAX));
        };
        ReadAll(Chart->childAt(Global(Origin.x(), X), Global(Origin.y(), Y)));
        ReadAll(Chart->childAt(X, Y));
        break;
    }
    default:
        ReadAll(Chart->focusChild());
        break;
    }
}

// An action on a bar interface held from before: it may since have gone, or name a bar no
// longer shown.
void Act(TSession& S, TFuzzInput& In) {
    if (S.Held.empty()) return;
    QAccessibleInterface* Bar = QAccessible::accessibleInterface(S.Held[In.Byte() % S.Held.size()]);
    if (!Bar) return;
    ReadAll(Bar);
    QAccessibleActionInterface* Actions = Bar->actionInterface();
    if (!Actions) Fail("a bar without actions");
    const std::uint8_t Which = In.Byte();
    const QString Name = Which % 3 == 0   ? QAccessibleActionInterface::pressAction()
                         : Which % 3 == 1 ? QAccessibleActionInterface::toggleAction()
                                          : TextFrom(In);
    Actions->doAction(Name);
    ReadAll(Bar);
}

void Step(TSession& S, TFuzzInput& In) {
    const std::uint8_t Operation = In.Byte() % 10;
    if (!S.Chart) {
        if (Operation == 9) S.Chart = std::make_unique<KarvoWidget>(&S.Window);
        if (Operation == 8) Act(S, In);
        return;
    }
    KarvoWidget& C = *S.Chart;
    switch (Operation) {
    case 0:
    case 1:
        WriteProperty(C, In);
        break;
    case 2:
        Key(C, In);
        break;
    case 3:
        Focus(S, In);
        break;
    case 4:
        MoveToScreen(S, In);
        break;
    case 5:
        QApplication::processEvents(); // the paints
        break;
    case 6:
        C.pressBar(In.I32());
        break;
    case 7:
        Ask(S, In);
        break;
    case 8:
        Act(S, In);
        break;
    default:
        if (In.Bool()) S.Chart.reset(); // its interfaces go with it
        break;
    }
}

// However the input left the chart, a repaint shows it, and what a screen reader is told
// matches what is drawn.
void CheckSettled(TSession& S) {
    if (!S.Chart) return;
    KarvoWidget& C = *S.Chart;
    C.resize(300, 200);
    C.setUpperLimit(100);
    C.setLogScale(false); // a lower limit above the upper one fails a log scale
    C.setVisible(true);
    for (int I = 0; I < TKarvo::BarRecordCount; ++I) {
        TBarInfo& Info = C.chart().BarList()[I];
        Info.FirstSerie = TFuzzInput::Sane(Info.FirstSerie);
        Info.SecondSerie = TFuzzInput::Sane(Info.SecondSerie);
    }
    C.chart().Invalidate();
    C.grabChart();
    if (!C.chart().Painted()) Fail("a sane size did not paint");
    QAccessibleInterface* Chart = S.ChartInterface();
    if (Chart->childCount() != C.chart().ShownBars()) Fail("the chart lists other bars at rest");
    for (int I = 0; I < Chart->childCount(); ++I) {
        QAccessibleInterface* Bar = Chart->child(I);
        if (Bar->text(QAccessible::Name) !=
            QString::fromStdString(C.chart().BarList()[I].Name.str()))
            Fail("a bar's name is not the bar's");
        if (!Bar->rect().isValid()) Fail("a shown bar has no place on the screen");
    }
    if (C.downBar() && C.bars() > 0 && C.chart().ShownBars() > 0) {
        Chart->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        if (C.currentBar() != 1) Fail("pressing the first bar did not make it current");
    }
}

} // namespace

void PrepareWidgetFace() {
    static constexpr const char* ChartFonts[] = {"Arial", "MS Sans Serif"};
    LoadFontsUnwatched(ChartFonts);
    InstallKarvoAccessibility();
    SetAccessibilitySink(Hear);
    TSession Warm; // the first window's own caches, before the leak checker watches
    QApplication::processEvents();
}

void FuzzWidgetFace(TFuzzInput& In) {
    TSession S;
    for (int Steps = 0; !In.Empty() && Steps < 256; ++Steps)
        Step(S, In);
    QApplication::processEvents();
    CheckSettled(S);
}
