#include "ChartInfo.h"

#include "Json.h"

#include <karvo/KarvoFont.h>
#include <karvo/KarvoLayout.h>
#include <karvo/platform/Canvas.h>

#include <algorithm>

using namespace karvo;

namespace {

class TObjectWriter {
public:
    void Field(std::string_view Name, const std::string& JsonValue) {
        FText += FText.empty() ? "{" : ", ";
        FText += JsonString(Name) + ": " + JsonValue;
    }
    void Field(std::string_view Name, int Value) { Field(Name, std::to_string(Value)); }
    std::string Close() { return FText.empty() ? "{}" : FText + "}"; }

private:
    std::string FText;
};

// "H" in plain Arial at the chart's 8-point size; null when the layout gives no size.
std::pair<std::string, std::string> CellOfH(int PlotWidth) {
    try {
        TCanvas Canvas;
        Canvas.Font = ChartFont(ScaledFontSize(TextFontCap, PlotWidth));
        return {std::to_string(Canvas.TextWidth("H")), std::to_string(Canvas.TextHeight("H"))};
    } catch (const std::exception&) {
        return {"null", "null"};
    }
}

} // namespace

std::string ChartInfoJson(const TKarvo& Chart, int Paints, int Errors) {
    TObjectWriter O;
    O.Field("Title", JsonString(Chart.Title()));
    O.Field("Caption", JsonString(Chart.Caption()));
    O.Field("Border", JsonBool(Chart.Border()));
    O.Field("SecondSerieMarks", JsonBool(Chart.SecondSerieMarks()));
    O.Field("PaperColor", Chart.PaperColor());
    O.Field("EmptyBarColor", Chart.EmptyBarColor());
    O.Field("Bars", Chart.Bars());
    O.Field("CurrentBar", Chart.CurrentBar());
    O.Field("ValueMask", Chart.ValueMask());
    O.Field("UpperLimit", JsonFloat(Chart.UpperLimit()));
    O.Field("Legend", JsonBool(Chart.Legend()));
    O.Field("DownBar", JsonBool(Chart.DownBar()));
    O.Field("ValueSuffix", JsonString(Chart.ValueSuffix()));

    std::string Bars = "[";
    const int Shown = std::min<int>(Chart.Bars(), Chart.BarList().Count());
    for (int I = 0; I < Shown; ++I) {
        const TBarInfo& B = Chart.BarList()[I];
        TObjectWriter R;
        R.Field("Name", JsonString(B.Name.str()));
        R.Field("Color", B.Color);
        R.Field("FirstSerie", JsonFloat(B.FirstSerie));
        R.Field("SecondSerie", JsonFloat(B.SecondSerie));
        Bars += (I ? ", " : "") + R.Close();
    }
    O.Field("BarList", Bars + "]");

    O.Field("FPlotWidth", Chart.PlotWidth());
    O.Field("FPlotHeight", Chart.PlotHeight());
    O.Field("FLegendWidth", Chart.LegendWidth());
    O.Field("FPlotLeft", Chart.PlotLeft());
    O.Field("FPlotTop", Chart.PlotTop());
    O.Field("FPainted", JsonBool(Chart.Painted()));
    O.Field("Width", Chart.Width());
    O.Field("Height", Chart.Height());
    const auto [Cw, Ch] = CellOfH(Chart.PlotWidth());
    O.Field("cw", Cw);
    O.Field("ch", Ch);
    O.Field("Paints", Paints);
    O.Field("Errors", Errors);
    return O.Close();
}
