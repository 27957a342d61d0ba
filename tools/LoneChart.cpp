#include "LoneChart.h"
#include "ToolMessages.h"

#include "ChartInfo.h"
#include "FigureOutput.h"
#include "PaintFault.h"
#include "PngFile.h"
#include "TextOutput.h"

#include "demo/ChartValues.h"

#include <karvo/KarvoFigure.h>
#include <karvo/PropertyValues.h>
#include <karvo/StoredProperties.h>
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/HeadlessHost.h>
#include <karvo/platform/MouseDelivery.h>

#include <cstdio>
#include <set>
#include <string>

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

// A headless host that reports each failure once, in the tool's words, with the property
// values that caused it; its own reporter only counts.
class TRenderHost : public THeadlessHost {
public:
    TRenderHost(TKarvo& Chart, TRasterKind Kind)
        : THeadlessHost(Chart, nullptr, Kind), FChart(Chart) {}

    void HandleException(const std::exception& E) override { Report("the paint", E); }

    void Report(std::string_view What, const std::exception& E) {
        THeadlessHost::HandleException(E);
        const std::string Message = FaultMessage(What, E, FChart);
        if (!FSeen.insert(Message).second) return;
        SayError(Message);
    }

private:
    const TKarvo& FChart;
    std::set<std::string> FSeen;
};

} // namespace

void ApplyRenderEdits(TKarvo& Chart, const TRenderOptions& Options) {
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
}

int RenderLoneChart(const TRenderOptions& Options) {
    TKarvo Chart(nullptr);
    // A figure's chart paints on a recording throughout: its size may exceed a bitmap's.
    const bool Figure = !Options.Output.empty() && IsFigureFormat(Options.Format);
    TRenderHost Host(Chart, Figure ? TRasterKind::Recorded : TRasterKind::Banded);
    Host.SetDeviceRatio(Options.Scale);
    Chart.SetBounds(0, 0, Options.Width, Options.Height);
    ApplyRenderEdits(Chart, Options);
    bool Raised = !Host.ProcessPaint();
    for (const TRenderEvent& E : Options.Events) {
        try {
            if (E.Press)
                DeliverPress(Chart, E.Button, 0, E.X, E.Y);
            else
                DeliverRelease(Chart, E.Button, 0, E.X, E.Y);
        } catch (const std::exception& Error) {
            Host.Report(E.Press ? "the press" : "the release", Error);
            Raised = true;
        }
        Raised |= !Host.ProcessPaint();
    }
    if (Options.Info)
        std::printf("%s\n", ChartInfoJson(Chart, Host.Paints(), Host.Errors().Count()).c_str());
    if (Figure) {
        // The chart painted again, recorded; a paint that fails writes nothing.
        try {
            if (!SaveFigure(RecordChart(Chart), Options)) return 1;
        } catch (const std::exception& E) {
            Host.Report("the paint", E);
            return 3;
        }
    } else if (!Options.Output.empty() && !SaveBitmapPng(Host.Screen(), Options.Output)) {
        return 1;
    }
    const TKarvo* Charts[] = {&Chart};
    if (!Options.Csv.empty() && !SaveText(ChartValuesCsv(Charts, {}), Options.Csv)) return 1;
    return Raised ? 3 : 0;
}
