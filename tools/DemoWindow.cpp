/*
 * Drives the demonstration form through a scripted session and writes what it then shows.
 * RenderDemoWindow sets the palette, builds the form, applies the edits and the size and shows it,
 * then plays the units, ticks and mouse events, letting Qt process events in between so that the
 * next step meets a settled window. After that it grabs the picture, prints the state, checks both
 * charts for paint errors and writes the files. Vector output records the charts afresh through
 * SaveChartsFigure, while PNG uses the grabbed image.
 */
#include "DemoWindow.h"

#include "ChartInfo.h"
#include "FigureOutput.h"
#include "Json.h"
#include "ScreenImage.h"
#include "TextOutput.h"

#include "demo/Unit1.h"
#include "qt/BuiltInPalette.h"
#include "qt/DesktopColors.h"
#include "qt/KarvoWidget_p.h"

#include <karvo/KarvoFigure.h>
#include <karvo/PropertyValues.h>
#include <karvo/StoredProperties.h>

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>

#include <cstdio>
#include <string>

using namespace karvo;

namespace {

void ProcessEvents() {
    // Several rounds, as handling one event can post another, such as a repaint after a layout.
    for (int I = 0; I < 3; ++I)
        QCoreApplication::processEvents();
}

Qt::MouseButton QtButton(TMouseButton Button) {
    return Button == mbLeft    ? Qt::LeftButton
           : Button == mbRight ? Qt::RightButton
                               : Qt::MiddleButton;
}

// Delivers the event as the window system would, to the chart's widget.
void SendMouse(QWidget& Widget, const TRenderEvent& E) {
    // The event's coordinates are relative to the chart's widget; mapping them to the screen uses
    // the widget's place in the window, so the layout has to be settled first.
    const QPointF Local(E.X, E.Y);
    const QPointF Global = Widget.mapToGlobal(Local);
    const Qt::MouseButton Button = QtButton(E.Button);
    // The held buttons are those after the event, as Qt defines them: the pressed one on a press,
    // none on a release. sendEvent handles the event before it returns, so one on the stack is
    // enough.
    QMouseEvent Event(E.Press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, Local,
                      Global, Button, E.Press ? Qt::MouseButtons(Button) : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&Widget, &Event);
}

std::string Object(const char* Name, const std::string& Value) {
    // Name goes in unescaped and Value as it is, so callers pass plain names and finished JSON.
    return std::string("{\"") + Name + "\": " + Value + "}";
}

std::string WindowInfo(TForm1& Form) {
    const auto Host = [](KarvoWidget& W) {
        return ChartInfoJson(W.chart(), WidgetHost(W).Paints(), WidgetHost(W).Errors().Count());
    };
    const auto Bool = [](bool B) { return std::string(B ? "true" : "false"); };
    std::string S = "{";
    S += "\"Form1\": " + Object("Caption", JsonString(Form.windowTitle().toStdString()));
    S += ", \"Karvo1\": " + Host(*Form.Karvo1Host);
    S += ", \"Karvo2\": " + Host(*Form.Karvo2Host);
    S += ", \"RadioGroup1\": " + Object("ItemIndex", std::to_string(Form.RadioGroup1->ItemIndex()));
    S += ", \"CheckBox1\": " + Object("Checked", Bool(Form.CheckBox1->isChecked()));
    S += ", \"CheckBox2\": " + Object("Checked", Bool(Form.CheckBox2->isChecked()));
    S += ", \"CheckBox3\": " + Object("Checked", Bool(Form.CheckBox3->isChecked()));
    S += ", \"SpinEdit1\": " + Object("Value", std::to_string(Form.SpinEdit1->value()));
    S += ", \"SpinEdit2\": " + Object("Value", std::to_string(Form.SpinEdit2->value()));
    S += ", \"Timer1\": {\"Enabled\": " + Bool(Form.Timer1.Enabled()) +
         ", \"Interval\": " + std::to_string(Form.Timer1.Interval()) + "}";
    S += ", \"Panel2\": " + Object("Height", std::to_string(Form.Panel2->height()));
    S += ", \"Bar1Panel\": " + Object("Height", std::to_string(Form.Bar1Panel->height()));
    S += ", \"Bar2Panel\": " + Object("Height", std::to_string(Form.Bar2Panel->height()));
    return S + "}";
}

// Both charts as the demonstration saves them, the upper above the lower, on the window's
// colour where their widths differ. 0 when written, 1 when it could not be, 3 when a paint
// failed (nothing written then).
int SaveChartsFigure(TForm1& Form, const TRenderOptions& Options) {
    const QColor Window = Form.palette().color(QPalette::Window);
    TKarvo* const Charts[] = {&Form.Karvo1Host->chart(), &Form.Karvo2Host->chart()};
    TRecording Both;
    try {
        // The mask drops the alpha byte of Qt's colour and leaves 0xRRGGBB.
        Both = RecordCharts(Charts, TPixel(Window.rgb() & 0xFFFFFF));
    } catch (const std::exception& E) {
        std::fprintf(stderr, "Exception: %s\n", E.what());
        return 3;
    }
    const TKarvo* const Shown[] = {Charts[0], Charts[1]};
    return SaveFigure(Both, Shown, Options) ? 0 : 1;
}

} // namespace

int RenderDemoWindow(const TRenderOptions& Options, std::optional<TSystem> System) {
    if (!Options.Palette.empty()) {
        // Set before the form exists, so that its widgets are built with it. The name has to be a
        // known one by now, as the result is dereferenced.
        const QPalette Palette = *BuiltInPalette(QString::fromStdString(Options.Palette));
        QApplication::setPalette(Palette);
        QToolTip::setPalette(Palette);
        ApplyDesktopColors(Palette, Palette);
    }
    TForm1 Form;
    // Without a palette asked for, the classic colours: the same pixels on every machine.
    if (Options.Palette.empty())
        for (KarvoWidget* Chart : {Form.Karvo1Host, Form.Karvo2Host})
            Chart->setClassicColors(true);
    if (System) Form.ShowSystem(std::move(*System));
    for (const TRenderEdit& Edit : Options.Edits) {
        for (KarvoWidget* Chart : {Form.Karvo1Host, Form.Karvo2Host}) {
            try {
                // Each edit goes to both charts by property name; Edit.Bar is not consulted. The
                // first refused value ends the run before the window is shown, with the option
                // named in the message.
                SetPublishedProperty(Chart->chart(), Edit.Name, Edit.Value);
            } catch (const EPropertyError& E) {
                throw EPropertyError("--set " + Edit.Name + ": " + E.what());
            }
        }
    }
    if (Options.SizeGiven) Form.resize(Options.Width, Options.Height);
    Form.show();
    ProcessEvents();
    // Any other value, such as an empty one, leaves the form's own choice.
    if (Options.Units == "mole") Form.RadioGroup1->SetItemIndex(0);
    if (Options.Units == "mass") Form.RadioGroup1->SetItemIndex(1);
    ProcessEvents();
    for (int I = 0; I < Options.Ticks; ++I) {
        // Calls the timer's handler directly, so the ticks asked for need no waiting for its
        // interval.
        Form.Timer1Timer(&Form.Timer1);
        ProcessEvents();
    }
    for (const TRenderEvent& E : Options.Events) {
        // Any target but Karvo1 means the second chart.
        SendMouse(E.Target == "Karvo1" ? *Form.Karvo1Host : *Form.Karvo2Host, E);
        ProcessEvents();
    }
    // Grabbing paints the widgets, so it comes before the error counts are read: a chart that
    // fails here is counted too.
    const QImage Shot = Form.grab().toImage();
    // Printed before the error check, so a run that returns 3 still reports its state.
    if (Options.Info) std::printf("%s\n", WindowInfo(Form).c_str());
    // A failed paint leaves what was there: a picture of it would pass for a result.
    const int Errors = WidgetHost(*Form.Karvo1Host).Errors().Count() +
                       WidgetHost(*Form.Karvo2Host).Errors().Count();
    if (Errors) return 3;
    if (!Options.Output.empty() && IsFigureFormat(Options.Format)) {
        // A status of 0 goes on to the CSV; any other ends here and leaves the CSV unwritten.
        if (const int Status = SaveChartsFigure(Form, Options)) return Status;
    } else if (!Options.Output.empty() && !SavePng(Shot, Options.Output)) {
        return 1;
    }
    if (!Options.Csv.empty() && !SaveText(Form.ValuesCsv(), Options.Csv)) return 1;
    return 0;
}
