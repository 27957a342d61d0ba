/*
 * Builds the JSON by appending text, with no document tree: the published properties come first,
 * then the bar records, the value labels and the layout numbers. TObjectWriter puts braces and
 * commas around an object's fields, PropertyJson picks the JSON form from a property's kind, and
 * the two arrays are joined by hand. The chart is const and is not painted here, so a caller who
 * wants a current layout paints first.
 */
#include "ChartInfo.h"

#include "Json.h"

#include <karvo/KarvoFont.h>
#include <karvo/KarvoLayout.h>
#include <karvo/KarvoProperties.h>
#include <karvo/platform/Canvas.h>

#include <algorithm>
#include <type_traits>

using namespace karvo;

namespace {

// Writes one object, its fields in the order of the calls. An empty FText means no field yet,
// which decides between the opening brace and a comma.
class TObjectWriter {
public:
    // JsonValue goes in as it is, so it must be JSON already: text passes through JsonString
    // first, while arrays and null need no quotes.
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
        // A failure to measure costs these two fields, not the whole report; Field writes them as
        // a bare JSON null.
        return {"null", "null"};
    }
}

// Colours as their signed 32-bit TColor value, Booleans as JSON booleans, floats as the
// shortest decimal that reads back as the same float.
template <TPropertyKind Kind, class TValue> std::string PropertyJson(const TValue& Value) {
    // The kind is a template argument, so just the matching branch is compiled for TValue; a text
    // value would not convert to int in the last one.
    if constexpr (Kind == pkText)
        return JsonString(Value);
    else if constexpr (Kind == pkBoolean)
        return JsonBool(Value);
    else if constexpr (Kind == pkSingle)
        return JsonFloat(Value);
    else if constexpr (Kind == pkChoice)
        return JsonString(ChoiceNames(Value)[std::size_t(Value)]);
    else
        return std::to_string(int(Value));
}

} // namespace

std::string ChartInfoJson(const TKarvo& Chart, int Paints, int Errors) {
    TObjectWriter O;
    ForEachPublished([&](const auto& P, std::size_t) {
        const auto Value = (Chart.*P.Reader)();
        O.Field(P.Name, PropertyJson<std::remove_cvref_t<decltype(P)>::Kind>(Value));
    });

    std::string Bars = "[";
    // The chart's bar count and its number of records are read separately; the smaller keeps the
    // index inside BarList.
    const int Shown = std::min<int>(Chart.Bars(), Chart.BarList().Count());
    for (int I = 0; I < Shown; ++I) {
        const TBarInfo& B = Chart.BarList()[I];
        TObjectWriter R;
        R.Field("Name", JsonString(B.Name.str()));
        R.Field("Color", B.Color);
        R.Field("FirstSerie", JsonFloat(B.FirstSerie));
        R.Field("SecondSerie", JsonFloat(B.SecondSerie));
        // Without a range both keys are absent, not null.
        if (B.FirstRange.Has()) {
            R.Field("FirstLow", JsonFloat(B.FirstRange.Low()));
            R.Field("FirstHigh", JsonFloat(B.FirstRange.High()));
        }
        Bars += (I ? ", " : "") + R.Close();
    }
    O.Field("BarList", Bars + "]");

    std::string Labels = "[";
    for (const TValueLabel& L : Chart.DrawnLabels()) {
        TObjectWriter R;
        R.Field("Bar", L.Bar);
        R.Field("Text", JsonString(L.Text.View()));
        const TRect& Rc = L.Rect;
        R.Field("Rect", "[" + std::to_string(Rc.Left) + ", " + std::to_string(Rc.Top) + ", " +
                            std::to_string(Rc.Right) + ", " + std::to_string(Rc.Bottom) + "]");
        R.Field("Inside", JsonBool(L.Inside));
        // Labels starts as the single character [, so a size above 1 means a label is already
        // there.
        Labels += (Labels.size() > 1 ? ", " : "") + R.Close();
    }
    O.Field("Labels", Labels + "]");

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
