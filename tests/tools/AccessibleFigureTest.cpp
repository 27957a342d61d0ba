// What a reader without sight gets from the figures: the SVG's roles, title, description and
// labelled bars over a hidden drawing, and the web page that wraps it with a table of the same
// values and fetches nothing. The browser's own reading is tests/browser.
#include "RunTool.h"

#include <karvo/system/ChartPage.h>

#include <karvo/Karvo.h>
#include <karvo/KarvoFigure.h>

#include <QFile>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace karvo;

namespace {

// Three named bars, with a unit.
void MakePhases(TKarvo& Chart) {
    Chart.SetBounds(0, 0, 578, 279);
    Chart.SetTitle("Phases");
    Chart.SetCaption("Mole Fraction in %");
    Chart.SetValueSuffix(" %");
    Chart.SetBars(3);
    // The third name holds markup characters, so the tests see whether they are escaped on
    // writing. No second values are set here; the tests expect 75 for each bar.
    const char* Names[] = {"Liquid", "Cristobalite", "Mullite & <Corundum>"};
    const float Values[] = {53.73f, 0.5f, 45.77f};
    for (int I = 0; I < 3; ++I) {
        Chart.BarList()[std::size_t(I)].Name = Names[I];
        Chart.BarList()[std::size_t(I)].FirstSerie = Values[I];
    }
}

struct TSvgReading {
    QString Role, RoleDescription, Title, Desc;
    QStringList Labels;       // of the graphics symbols, in document order
    std::vector<QRect> Rects; // their rectangles
    int Texts = 0;            // <text> elements
    int Unhidden = 0;         // drawn elements outside every aria-hidden group
    int Patterns = 0;         // <pattern> elements
    int PatternFills = 0;     // paths filled with one
    int Images = 0;           // <image> elements: bitmaps
};

// Reads the SVG as a stream, keeping in Hidden one flag for each open element: whether it or an
// ancestor is aria-hidden. The first entry stands for the document itself, so back() is valid at
// the root. Each start element pushes a flag and each end element pops one.
TSvgReading ReadSvg(const std::string& Svg) {
    TSvgReading R;
    QXmlStreamReader X(QByteArray::fromStdString(Svg));
    std::vector<bool> Hidden{false};
    while (!X.atEnd()) {
        X.readNext();
        if (X.isEndElement()) {
            Hidden.pop_back();
            continue;
        }
        if (!X.isStartElement()) continue;
        const auto A = X.attributes();
        const QString Name = X.name().toString();
        // A hidden ancestor hides everything below it, whatever the element says itself.
        const bool Hides = Hidden.back() || A.value("aria-hidden") == QLatin1String("true");
        Hidden.push_back(Hides);
        if (Name == "svg") {
            R.Role = A.value("role").toString();
            // A size of 3 means document, svg and this element, so only a title or desc directly
            // under the root counts, not one of a nested element.
            R.RoleDescription = A.value("aria-roledescription").toString();
        } else if (Name == "title" && Hidden.size() == 3) {
            R.Title = X.readElementText();
            // readElementText has consumed the end tag, so the loop will not see it; without this
            // pop all later depths would be one too high.
            Hidden.pop_back();
        } else if (Name == "desc" && Hidden.size() == 3) {
            R.Desc = X.readElementText();
            Hidden.pop_back();
        } else if (A.value("role") == QLatin1String("graphics-symbol")) {
            // Tested before the shape names, so that a symbol counts as a label whatever its
            // element is.
            R.Labels << A.value("aria-label").toString();
        } else if (Name == "rect" && !Hides) {
            R.Rects.emplace_back(A.value("x").toInt(), A.value("y").toInt(),
                                 A.value("width").toInt(), A.value("height").toInt());
        } else if (!Hides && (Name == "path" || Name == "text")) {
            ++R.Unhidden;
        }
        // These counts stand outside the chain above because they include hidden elements.
        if (Name == "text") ++R.Texts;
        if (Name == "pattern") ++R.Patterns;
        if (Name == "image") ++R.Images;
        if (Name == "path" && A.value("fill").startsWith(QLatin1String("url(#"))) ++R.PatternFills;
    }
    // Malformed XML also makes atEnd true, so the loop stops early and the error shows up here.
    EXPECT_FALSE(X.hasError()) << X.errorString().toStdString();
    return R;
}

} // namespace

TEST(AccessibleFigureTest, SvgIsABarChartWithEachDrawnBarLabelled) {
    struct TCase {
        const char* What;
        bool Marks;
        int Width; // 250: too narrow, no bars drawn
        QStringList Labels;
        TBarPatterns Patterns = bpNone;
    };
    // The narrow case expects no labels, and so no rectangles either, while its title and
    // description stay the same as for the others.
    const TCase Cases[] = {
        {"values",
         false,
         578,
         {"Liquid, 53.73 %", "Cristobalite, 0.50 %", "Mullite & <Corundum>, 45.77 %"}},
        {"second values",
         true,
         578,
         {"Liquid, 53.73 %, second value 75.00 %", "Cristobalite, 0.50 %, second value 75.00 %",
          "Mullite & <Corundum>, 45.77 %, second value 75.00 %"}},
        {"no bars drawn", false, 250, {}},
        {"hatches",
         false,
         578,
         {"Liquid, 53.73 %", "Cristobalite, 0.50 %", "Mullite & <Corundum>, 45.77 %"},
         bpHatches},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        TKarvo Chart(nullptr);
        MakePhases(Chart);
        Chart.SetSecondSerieMarks(C.Marks);
        // Replaces the width that MakePhases set, so it has to follow that call.
        Chart.SetBounds(0, 0, C.Width, 279);
        Chart.SetBarPatterns(C.Patterns);
        const TSvgReading R = ReadSvg(ChartFigure(Chart, TFigureFormat::Svg));
        // Hatches as vector patterns (bars 2 and 3 and their swatches; bar 1 is plain), no
        // bitmap; hidden with the rest of the drawing.
        EXPECT_EQ(R.PatternFills, C.Patterns == bpHatches ? 4 : 0);
        EXPECT_EQ(R.Patterns > 0, C.Patterns == bpHatches);
        EXPECT_EQ(R.Images, 0);
        EXPECT_EQ(R.Role, "graphics-document");
        EXPECT_EQ(R.RoleDescription, "bar chart");
        EXPECT_EQ(R.Title, "Phases");
        EXPECT_EQ(R.Desc, "Mole Fraction in %. 3 bars, values in %.");
        // Joined into one string, so that a failure prints the labels readably.
        EXPECT_EQ(R.Labels.join(" | ").toStdString(), C.Labels.join(" | ").toStdString());
        // The drawing, texts and all, is there but hidden: only the symbols are read.
        EXPECT_GT(R.Texts, 0);
        EXPECT_EQ(R.Unhidden, 0);
        ASSERT_EQ(R.Rects.size(), std::size_t(C.Labels.size()));
        for (int Bar = 1; Bar <= int(R.Rects.size()); ++Bar) {
            // Bars count from 1 and the rectangles read from 0. The symbols must lie exactly where
            // the chart drew its bars.
            const TRect D = Chart.Slots().Drawn(Bar);
            EXPECT_EQ(R.Rects[std::size_t(Bar - 1)], QRect(D.Left, D.Top, D.Width(), D.Height()));
        }
    }
}

TEST(AccessibleFigureTest, StackedChartsAreOneDocumentWithBothChartsBars) {
    TKarvo Upper(nullptr), Lower(nullptr);
    MakePhases(Upper);
    MakePhases(Lower);
    Lower.SetTitle("");
    Lower.SetBars(2);
    // The same two charts twice: describing takes them as const, recording needs them mutable.
    const TKarvo* const Both[] = {&Upper, &Lower};
    TKarvo* const Record[] = {&Upper, &Lower};
    const TRecording Picture = RecordCharts(Record, 0xFFFFFF);
    TFigureOptions Options;
    Options.Description = DescribeCharts(Both);
    const TSvgReading R = ReadSvg(FigureBytes(Picture, TFigureFormat::Svg, Options));
    // Without a title a chart is named by its caption.
    EXPECT_EQ(R.Title, "Phases; Mole Fraction in %");
    // Three bars of the upper chart and two of the lower.
    EXPECT_EQ(R.Labels.size(), 5);
    // Stops the test here on a wrong count, since Rects[3] below would be out of range.
    ASSERT_EQ(R.Rects.size(), 5u);
    // Rects[3] is the lower chart's first bar; its top is moved down by the height of the chart
    // above it.
    EXPECT_EQ(R.Rects[3].top(), Upper.Height() + Lower.Slots().Drawn(1).Top);
}

TEST(AccessibleFigureTest, PageHoldsFigureCaptionAndTableAndFetchesNothing) {
    TKarvo Upper(nullptr), Lower(nullptr);
    MakePhases(Upper);
    MakePhases(Lower);
    // A title that would close the table and start a script if it reached the page unescaped.
    Lower.SetTitle("</table><script>alert(1)</script>");
    TKarvo* const Record[] = {&Upper, &Lower};
    const TKarvo* const Both[] = {&Upper, &Lower};
    const QString Page = QString::fromStdString(ChartPage(Both, RecordCharts(Record, 0xFFFFFF)));
    EXPECT_TRUE(Page.startsWith("<!DOCTYPE html>"));
    EXPECT_FALSE(Page.contains("<?xml"));
    EXPECT_EQ(Page.count("<svg"), 1);
    EXPECT_EQ(Page.count(QRegularExpression("<figcaption>Mole Fraction in %\\. 3 bars")), 1);
    EXPECT_EQ(Page.count("<table>"), 2);
    // The page has one script of its own; the title's would make it two.
    EXPECT_EQ(Page.count("<script>"), 1);
    EXPECT_TRUE(Page.contains("&lt;/table&gt;&lt;script&gt;"));
    EXPECT_TRUE(Page.contains("<tr><th scope=\"row\">Mullite &amp; &lt;Corundum&gt;</th>"
                              "<td>45.77</td><td>75.00</td><td>%</td></tr>"));
    EXPECT_TRUE(Page.contains("default-src 'none'"));
    // The reader's decimal mark in the page's table.
    Upper.SetDecimalComma(true);
    // Made anew after the switch to the comma; Page above still holds the version with points.
    const std::string Comma = ChartPage(Both, RecordCharts(Record, 0xFFFFFF));
    EXPECT_NE(Comma.find("<td>45,77</td><td>75,00</td>"), std::string::npos);
    // Files of values keep the point.
    EXPECT_NE(ChartValuesCsv(Both, {}).find(",45.77,75"), std::string::npos);
    // Nothing that loads: no source, link, import or outside reference.
    static const QRegularExpression Fetching("\\bsrc=|href=|<link|@import|url\\([^#]|fetch\\(|"
                                             "XMLHttpRequest|https?://(?!www.w3.org/2000/svg\")");
    // A url( followed by # is allowed, as it points into the page itself, and so is the SVG
    // namespace name, which is an identifier and not fetched.
    EXPECT_FALSE(Page.contains(Fetching)) << Page.toStdString();
}

TEST(AccessibleFigureTest, RenderToolWritesPageByNameAndFormat) {
    QTemporaryDir Dir;
    // The upper-case ending checks that the format is found from the name regardless of case.
    const TRun ByName = Render({"--set", "Bars=2", "-o", Dir.filePath("chart.HTML")});
    ASSERT_EQ(ByName.ExitCode, 0) << ByName.Err.constData();
    QFile File(Dir.filePath("chart.HTML"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    // One symbol group for each of the two bars that Bars=2 asks for.
    EXPECT_EQ(QString::fromUtf8(File.readAll()).count("<g role=\"graphics-symbol\""), 2);
    // Standard output has no file name to take the format from, so the option gives it.
    const TRun Out = Render({"-o", "-", "--format", "html"});
    EXPECT_EQ(Out.ExitCode, 0) << Out.Err.constData();
    EXPECT_TRUE(Out.Out.startsWith("<!DOCTYPE html>"));
    // A name and a format that contradict each other are refused with exit code 2, rather than one
    // of them winning.
    EXPECT_EQ(Render({"-o", Dir.filePath("c.svg"), "--format", "html"}).ExitCode, 2);
}
