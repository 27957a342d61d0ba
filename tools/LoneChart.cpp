#include "LoneChart.h"

#include "ChartInfo.h"
#include "ScreenImage.h"

#include "demo/PropertyValues.h"
#include "demo/StoredProperties.h"
#include "qt/MouseInput.h"
#include <karvo/platform/HeadlessHost.h>

#include <cstdio>

using namespace karvo;

namespace {

void ApplyEdit(TKarvo& Chart, const TRenderEdit& Edit) {
    if (Edit.Bar == 0) {
        SetPublishedProperty(Chart, Edit.Name, Edit.Value);
        return;
    }
    TBarInfo& Bar = Chart.BarList()[Edit.Bar - 1];
    if (Edit.Name == "Name")
        Bar.Name = Edit.Value;
    else if (Edit.Name == "Color")
        Bar.Color = ParseColor(Edit.Value);
    else if (Edit.Name == "FirstSerie")
        Bar.FirstSerie = ParseSingle(Edit.Value);
    else
        Bar.SecondSerie = ParseSingle(Edit.Value);
    // Changing a record does not repaint; whoever changes it asks.
    Chart.Invalidate();
}

TShiftState ButtonShift(TMouseButton Button) {
    return Button == mbLeft ? ssLeft : Button == mbRight ? ssRight : ssMiddle;
}

} // namespace

int RenderLoneChart(const TRenderOptions& Options) {
    TKarvo Chart(nullptr);
    THeadlessHost Host(Chart);
    Chart.SetBounds(0, 0, Options.Width, Options.Height);
    for (const TRenderEdit& Edit : Options.Edits) {
        try {
            ApplyEdit(Chart, Edit);
        } catch (const EPropertyError& E) {
            const std::string Where = Edit.Bar
                                          ? "--bar " + std::to_string(Edit.Bar) + "." + Edit.Name
                                          : "--set " + Edit.Name;
            throw EPropertyError(Where + ": " + E.what());
        }
    }
    bool Raised = !Host.ProcessPaint();
    for (const TRenderEvent& E : Options.Events) {
        try {
            if (E.Press) {
                Chart.MouseDown(E.Button, ButtonShift(E.Button), E.X, E.Y);
            } else {
                const bool Inside =
                    E.X >= 0 && E.Y >= 0 && E.X < Chart.Width() && E.Y < Chart.Height();
                if (ReleaseReachesControl(E.Button, Inside)) Chart.MouseUp(E.Button, 0, E.X, E.Y);
            }
        } catch (const std::exception& Error) {
            Host.HandleException(Error);
            Raised = true;
        }
        Raised |= !Host.ProcessPaint();
    }
    if (Options.Info)
        std::printf("%s\n", ChartInfoJson(Chart, Host.Paints(), Host.Errors().Count()).c_str());
    if (!Options.Output.empty() && !SavePng(ImageOfBitmap(Host.Screen()), Options.Output)) return 1;
    return Raised ? 3 : 0;
}
