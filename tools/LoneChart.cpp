#include "LoneChart.h"
#include "ToolMessages.h"

#include "ChartInfo.h"
#include "FigureOutput.h"
#include "PngFile.h"
#include "TextOutput.h"

#include <karvo/system/ChartValues.h>

#include <karvo/KarvoFigure.h>
#include <karvo/KarvoSound.h>
#include <karvo/PropertyValues.h>
#include <karvo/StoredProperties.h>
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/HeadlessHost.h>
#include <karvo/platform/MouseDelivery.h>

#include <array>
#include <cstdio>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace karvo;

namespace {

// "WHAT failed: MESSAGE (Name = Value, ...)": the exception's own message kept as it is, and
// the inputs the chart's paint noted as it unwound.
std::string FaultMessage(std::string_view What, const std::exception& E, const TKarvo& Chart) {
    std::string Message = std::string(What) + " failed: " + E.what();
    const std::vector<std::string>& Causes = Chart.PaintFault().Causes;
    for (std::size_t I = 0; I < Causes.size(); ++I)
        Message += (I ? ", " : " (") + Causes[I];
    if (!Causes.empty()) Message += ")";
    return Message;
}

// The end of a bar's range that one --bar gave, waiting for the other; a range has both or
// neither, so the record changes only once both are known.
struct TPendingRange {
    std::optional<float> Low, High;
};

// FirstLow or FirstHigh of Bar: an empty value takes the range away; a number sets this end,
// with the other from the range the record has or from the --bar that gave it before.
void ApplyRangeEdit(TBarInfo& Bar, TPendingRange& Pending, const TRenderEdit& Edit) {
    if (Edit.Value.empty()) {
        Bar.FirstRange.Clear();
        Pending = {};
        return;
    }
    const bool IsLow = Edit.Name == "FirstLow";
    (IsLow ? Pending.Low : Pending.High) = ParseSingle(Edit.Value);
    if (Bar.FirstRange.Has()) {
        if (!Pending.Low) Pending.Low = Bar.FirstRange.Low();
        if (!Pending.High) Pending.High = Bar.FirstRange.High();
    }
    if (!Pending.Low || !Pending.High) return;
    const TPendingRange Both = std::exchange(Pending, {});
    Bar.FirstRange.Set(*Both.Low, *Both.High);
}

void ApplyEdit(TKarvo& Chart, const TRenderEdit& Edit, TPendingRange& Pending) {
    if (Edit.Bar == 0) {
        SetPublishedProperty(Chart, Edit.Name, Edit.Value);
        return;
    }
    TBarInfo& Bar = Chart.BarList()[Edit.Bar - 1];
    if (Edit.Name == "FirstLow" || Edit.Name == "FirstHigh") {
        ApplyRangeEdit(Bar, Pending, Edit);
        Chart.Invalidate();
        return;
    }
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
    std::array<TPendingRange, TKarvo::BarRecordCount> Pending{};
    const auto Where = [](const TRenderEdit& Edit) {
        return Edit.Bar ? "--bar " + std::to_string(Edit.Bar) + "." + Edit.Name
                        : "--set " + Edit.Name;
    };
    for (const TRenderEdit& Edit : Options.Edits) {
        try {
            ApplyEdit(Chart, Edit, Pending[std::size_t(Edit.Bar ? Edit.Bar - 1 : 0)]);
        } catch (const std::invalid_argument& E) {
            // The parser's errors and the writers' refusals alike (a range upside down, a lower
            // limit of 0).
            throw EPropertyError(Where(Edit) + ": " + E.what());
        }
    }
    for (std::size_t I = 0; I < Pending.size(); ++I)
        if (Pending[I].Low || Pending[I].High)
            throw EPropertyError("--bar " + std::to_string(I + 1) + "." +
                                 (Pending[I].Low ? "FirstLow" : "FirstHigh") +
                                 ": a range has both ends; give " +
                                 (Pending[I].Low ? "FirstHigh" : "FirstLow") + " too");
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
            if (E.Hover) {
                Chart.MouseMove(0, E.X, E.Y);
                Raised |= !Host.ProcessPaint();
                Host.ElapseTimer();
            } else if (E.Press)
                DeliverPress(Chart, E.Button, 0, E.X, E.Y);
            else
                DeliverRelease(Chart, E.Button, 0, E.X, E.Y);
        } catch (const std::exception& Error) {
            Host.Report(E.Hover ? "the hover" : E.Press ? "the press" : "the release", Error);
            Raised = true;
        }
        Raised |= !Host.ProcessPaint();
    }
    if (Options.Info)
        std::printf("%s\n", ChartInfoJson(Chart, Host.Paints(), Host.Errors().Count()).c_str());
    // The sound is made of the values, not of the picture: a value no picture can show is a
    // click, so the sound is written even where the paint failed.
    if (!Options.Sonify.empty()) {
        const std::vector<unsigned char> Wave = WaveFile(SynthesizeTones(BarPitches(Chart)));
        if (!SaveText(std::string(Wave.begin(), Wave.end()), Options.Sonify)) return 1;
    }
    // A failed paint leaves what was there: a picture of it would pass for a result.
    if (Raised) return 3;
    if (Figure) {
        // The chart painted again, recorded; a paint that fails writes nothing.
        try {
            const TKarvo* Shown[] = {&Chart};
            if (!SaveFigure(RecordChart(Chart), Shown, Options)) return 1;
        } catch (const std::exception& E) {
            Host.Report("the paint", E);
            return 3;
        }
    } else if (!Options.Output.empty() && !SaveBitmapPng(Host.Screen(), Options.Output)) {
        return 1;
    }
    const TKarvo* Charts[] = {&Chart};
    if (!Options.Csv.empty() && !SaveText(ChartValuesCsv(Charts, {}), Options.Csv)) return 1;
    return 0;
}
