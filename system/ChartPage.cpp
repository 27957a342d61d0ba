/*
 * Builds an HTML page as one string: the recorded picture as inline SVG, a table of values for
 * each chart, and a script that moves the focus between bars. ChartPage sets the order of the
 * parts and AppendTable writes one table. Titles, labels, names and values pass through
 * AppendXmlText, while the SVG and the fixed parts go in as they are and must already be markup.
 */
#include <karvo/system/ChartPage.h>

#include <karvo/KarvoFigure.h>
#include <karvo/ValueFormat.h>
#include <karvo/platform/Figure.h>

#include <string_view>

namespace karvo {

namespace {

// Nothing is loaded from anywhere: a page saved with a figure cannot call home.
constexpr std::string_view Head =
    R"(<meta http-equiv="Content-Security-Policy" content="default-src 'none'; )"
    R"(style-src 'unsafe-inline'; script-src 'unsafe-inline'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>
body { font-family: sans-serif; margin: 1em; color: #000; background: #fff; }
figure { margin: 0 0 1.5em 0; }
figure svg { max-width: 100%; height: auto; }
[role="graphics-symbol"]:focus { outline: none; }
[role="graphics-symbol"]:focus > rect { stroke: #000; stroke-width: 3px; }
table { border-collapse: collapse; margin-bottom: 1.5em; }
caption { text-align: left; font-weight: bold; padding: 0.3em 0; }
th, td { border: 1px solid #555; padding: 0.2em 0.6em; }
td { text-align: right; }
</style>
)";

// A roving tab stop over the bars: one of them in the tab order, the arrows move it.
constexpr std::string_view Script = R"(<script>
(function () {
  var bars = Array.prototype.slice.call(
    document.querySelectorAll('figure [role="graphics-symbol"]'));
  bars.forEach(function (bar, i) {
    bar.setAttribute('tabindex', i === 0 ? '0' : '-1');
    bar.addEventListener('keydown', function (e) {
      var to = { ArrowRight: i + 1, ArrowDown: i + 1, ArrowLeft: i - 1, ArrowUp: i - 1,
                 Home: 0, End: bars.length - 1 }[e.key];
      if (to === undefined) return;
      e.preventDefault();
      if (to < 0 || to >= bars.length) return;
      bar.setAttribute('tabindex', '-1');
      bars[to].setAttribute('tabindex', '0');
      bars[to].focus();
    });
  });
})();
</script>
)";

void AppendTable(std::string& Out, const TKarvo& Chart, const TSeriesLabels& Labels) {
    const std::string_view Unit = SuffixUnit(Chart.ValueSuffix());
    Out += "<table>\n<caption>";
    // A chart without a title is captioned with its Caption instead.
    AppendXmlText(Out, Chart.Title().empty() ? Chart.Caption() : Chart.Title());
    Out += "</caption>\n<thead><tr><th scope=\"col\">Bar</th><th scope=\"col\">";
    AppendXmlText(Out, Labels.First);
    Out += "</th><th scope=\"col\">";
    AppendXmlText(Out, Labels.Second);
    Out += "</th><th scope=\"col\">Unit</th></tr></thead>\n<tbody>\n";
    // Bars count from 1 and the list from 0, so bar 1 reads BarList()[0]. The list must hold at
    // least ShownBars() entries.
    for (int Bar = 1; Bar <= Chart.ShownBars(); ++Bar) {
        const TBarInfo& Info = Chart.BarList()[std::size_t(Bar - 1)];
        Out += "<tr><th scope=\"row\">";
        AppendXmlText(Out, Info.Name.str());
        Out += "</th>";
        for (float V : {Info.FirstSerie, Info.SecondSerie}) {
            Out += "<td>";
            AppendXmlText(Out, FormatTipValue(V, Chart.ValueMask(), Chart.DecimalSeparator()));
            Out += "</td>";
        }
        Out += "<td>";
        AppendXmlText(Out, Unit);
        Out += "</td></tr>\n";
    }
    Out += "</tbody>\n</table>\n";
}

} // namespace

std::string ChartPage(std::span<const TKarvo* const> Charts, const TRecording& Picture, double Dpi,
                      const TSeriesLabels& Labels) {
    TFigureOptions Options;
    Options.Dpi = Dpi;
    // One description serves the SVG, the page title, the heading and the figure caption, so they
    // agree.
    Options.Description = DescribeCharts(Charts);
    // The erase below removes the first line with its line break. Without a line break, npos + 1
    // wraps to 0 and nothing is removed.
    std::string Svg = FigureBytes(Picture, TFigureFormat::Svg, Options);
    // The XML declaration has no place inside an HTML document.
    if (Svg.starts_with("<?xml")) Svg.erase(0, Svg.find('\n') + 1);

    std::string Out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    Out += "<title>";
    AppendXmlText(Out, Options.Description.Title);
    Out += "</title>\n";
    // The policy opens Head because a policy in a meta element governs only what comes after it;
    // 'unsafe-inline' is what lets the page's own style and script work.
    Out += Head;
    Out += "</head>\n<body>\n<main>\n<h1>";
    AppendXmlText(Out, Options.Description.Title);
    Out += "</h1>\n<figure>\n";
    Out += Svg;
    Out += "<figcaption>";
    AppendXmlText(Out, Options.Description.Description);
    Out += " Tab reaches the bars; the arrow keys move between them.</figcaption>\n</figure>\n";
    // The pointers are followed unchecked, so none may be null. Tables come in the order of
    // Charts, and an empty span gives none.
    for (const TKarvo* Chart : Charts)
        AppendTable(Out, *Chart, Labels);
    Out += "</main>\n";
    // The script looks up the bars as soon as it runs, so it has to come after the figure; placed
    // earlier it would find none.
    Out += Script;
    Out += "</body>\n</html>\n";
    return Out;
}

} // namespace karvo
