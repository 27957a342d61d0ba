// The main window: the control panel on the left, the two linked charts on the right.
#pragma once

#include "Timer.h"
#include "ui_Unit1.h"
#include <karvo/Karvo.h>

#include <QWidget>

#include <memory>
#include <string_view>

using namespace karvo;

// The application's title, also the main window's caption.
inline constexpr char ApplicationTitle[] = "Oxide System Phase Composition";

class TForm1 : public QWidget, public Ui::Form1 {
public:
    // Loads the window from its description (Unit1.ui): the controls and the charts (Karvo2
    // before Karvo1) with their stored properties; then binds the events and runs FormCreate.
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    // The charts, owned by their host widgets Karvo1Host and Karvo2Host. Karvo1 shows the phases,
    // Karvo2 the current phase's composition.
    TKarvo* Karvo1 = nullptr;
    TKarvo* Karvo2 = nullptr;
    TTimer Timer1;

    void FormCreate(TObject* Sender);
    // Fills Karvo2 with the composition of phase Index (1 to 5; std::out_of_range otherwise).
    void MakeBar2(int Index);
    void Karvo1BarDown(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void CheckBox2Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void CheckBox3Click(TObject* Sender);
    void FormResize(TObject* Sender);

    // The form's event handler of a name, as a description binds it; empty when unknown.
    TNotifyEvent Handler(std::string_view Name);

protected:
    bool event(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // The chart of a host widget, named as the form names it and placed where the host is.
    static TKarvo& NameChart(KarvoWidget& Host, const char* Name);
};
