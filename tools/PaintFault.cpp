#include "PaintFault.h"

#include <karvo/KarvoGeometry.h>
#include <karvo/KarvoLayout.h>
#include <karvo/platform/Bitmap.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <typeinfo>

using namespace karvo;

namespace {

std::string FloatText(float Value) {
    char Buffer[32];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return std::string(Buffer, Result.ptr);
}

std::string BoolText(bool Value) {
    return Value ? "True" : "False";
}

// One input of a step: its value on the chart and one that the step never fails on.
struct TInput {
    std::string Name;
    std::string Text;
    double Value;
    double Neutral;
};

using TStep = std::function<void(const std::vector<double>&)>;

// Replays the paint's steps in the paint's order until one raises, as the paint stops there.
class TReplay {
public:
    explicit TReplay(const std::exception& Fault) : FFault(Fault) {}

    // On a raise of the fault's own type, names each input whose neutral value lets the step
    // through, or all of them when no single one does.
    void Step(const std::vector<TInput>& Inputs, const TStep& Run) {
        if (FDone) return;
        std::vector<double> Values;
        for (const TInput& I : Inputs)
            Values.push_back(I.Value);
        const TOutcome Outcome = Try(Run, Values);
        if (Outcome == TOutcome::Through) return;
        FDone = true;
        if (Outcome == TOutcome::Other) return;
        for (std::size_t K = 0; K < Inputs.size(); ++K) {
            std::vector<double> Changed = Values;
            Changed[K] = Inputs[K].Neutral;
            if (Try(Run, Changed) == TOutcome::Through) Name(Inputs[K]);
        }
        if (FCauses.empty())
            for (const TInput& I : Inputs)
                Name(I);
    }

    std::vector<std::string> Causes() const { return FCauses; }

private:
    enum class TOutcome { Through, SameFault, Other };

    TOutcome Try(const TStep& Run, const std::vector<double>& Values) const {
        try {
            Run(Values);
            return TOutcome::Through;
        } catch (const std::exception& E) {
            return typeid(E) == typeid(FFault) ? TOutcome::SameFault : TOutcome::Other;
        }
    }

    void Name(const TInput& I) { FCauses.push_back(I.Name + " = " + I.Text); }

    const std::exception& FFault;
    bool FDone = false;
    std::vector<std::string> FCauses;
};

TInput LimitInput(const TKarvo& Chart) {
    // The constructor's limit.
    return {"UpperLimit", FloatText(Chart.UpperLimit()), Chart.UpperLimit(), 100.0};
}

TInput SerieInput(int Bar, const char* Field, float Value) {
    return {"bar " + std::to_string(Bar) + "." + Field, FloatText(Value), Value, 0.0};
}

// The bar body, and with marks the mark and the arrow between them.
void ReplayBar(TReplay& Replay, const TKarvo& Chart, int Bar, int PlotHeight) {
    const TBarInfo& Info = Chart.BarList()[Bar - 1];
    const TInput Limit = LimitInput(Chart);
    const TInput First = SerieInput(Bar, "FirstSerie", Info.FirstSerie);
    const TInput Second = SerieInput(Bar, "SecondSerie", Info.SecondSerie);
    const auto Height = [PlotHeight](const std::vector<double>& V) {
        BarHeight(float(V[1]), float(V[0]), PlotHeight);
    };
    Replay.Step({Limit, First}, Height);
    if (!Chart.SecondSerieMarks()) return;
    Replay.Step({Limit, Second}, Height);
    Replay.Step({Limit, First, Second}, [PlotHeight](const std::vector<double>& V) {
        ValueDistance(float(V[1]), float(V[2]), float(V[0]), PlotHeight);
    });
}

std::vector<std::string> MathFaultCauses(const std::exception& Fault, const TKarvo& Chart) {
    TReplay Replay(Fault);
    // Every layout of the constructor's size exists, and so does every one without a legend.
    Replay.Step(
        {{"Width", std::to_string(Chart.Width()), double(Chart.Width()), 385},
         {"Height", std::to_string(Chart.Height()), double(Chart.Height()), 260},
         {"Legend", BoolText(Chart.Legend()), double(Chart.Legend()), 0}},
        [](const std::vector<double>& V) { CalcKarvoLayout(int(V[0]), int(V[1]), V[2] != 0); });
    TKarvoLayout Layout;
    try {
        Layout = CalcKarvoLayout(Chart.Width(), Chart.Height(), Chart.Legend());
    } catch (const std::exception&) {
        return Replay.Causes();
    }

    const int Records = Chart.BarList().Count();
    const int Shown = std::min<int>(Chart.Bars(), Records);
    const int Pressed = Chart.DownBar() ? Chart.CurrentBar() : 0;
    for (int Bar = 1; Bar <= Shown; ++Bar)
        if (Bar != Pressed) ReplayBar(Replay, Chart, Bar, Layout.PlotHeight);
    if (Pressed != 0) {
        // The pressed bar's slot is measured before it is known to be shown: no bars, no slot.
        Replay.Step({{"Bars", std::to_string(Chart.Bars()), double(Chart.Bars()), 12},
                     {"CurrentBar", std::to_string(Pressed), double(Pressed), 0}},
                    [&](const std::vector<double>& V) {
                        const int N = std::min<int>(int(V[0]), Records);
                        const int Current = int(V[1]);
                        if (Current == 0) return;
                        SlotEdge(Layout.PlotLeft, Layout.PlotWidth, N, Current - 1);
                        SlotEdge(Layout.PlotLeft, Layout.PlotWidth, N, Current);
                    });
        if (Pressed <= Shown) ReplayBar(Replay, Chart, Pressed, Layout.PlotHeight);
    }
    Replay.Step({LimitInput(Chart)}, [](const std::vector<double>& V) {
        for (int I = 1; I <= 9; ++I)
            ScaleLabelValue(float(V[0]), I);
    });
    return Replay.Causes();
}

} // namespace

std::vector<std::string> PaintFaultCauses(const std::exception& E, const TKarvo& Chart) {
    // Only the bitmaps of the chart's size take memory in a paint.
    if (dynamic_cast<const EOutOfResources*>(&E))
        return {"Width = " + std::to_string(Chart.Width()),
                "Height = " + std::to_string(Chart.Height())};
    if (dynamic_cast<const EMathError*>(&E)) return MathFaultCauses(E, Chart);
    return {};
}

std::string FaultMessage(std::string_view What, const std::exception& E, const TKarvo& Chart) {
    std::string Message = std::string(What) + " failed: " + E.what();
    const std::vector<std::string> Causes = PaintFaultCauses(E, Chart);
    for (std::size_t I = 0; I < Causes.size(); ++I)
        Message += (I ? ", " : " (") + Causes[I];
    if (!Causes.empty()) Message += ")";
    return Message;
}
