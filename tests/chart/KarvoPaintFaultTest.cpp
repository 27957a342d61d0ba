// What a failing paint notes as it unwinds: the step that raised and the inputs that made it.
#include <karvo/Karvo.h>
#include <karvo/platform/HeadlessHost.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>

using namespace karvo;

namespace {

// The causes named for the exception a real paint of the chart raises.
std::string CausesOfPaint(TKarvo& Chart) {
    // Paint is called directly here rather than through Host.ProcessPaint, which turns a failure
    // into a false result; this way the exception itself reaches the catch below.
    THeadlessHost Host(Chart, nullptr);
    try {
        Chart.Paint();
    } catch (const std::exception&) {
        std::string Text;
        for (const std::string& Cause : Chart.PaintFault().Causes)
            Text += (Text.empty() ? "" : ", ") + Cause;
        return Text;
    }
    // A paint that raises nothing gives this word, which matches none of the cause lists, so a
    // case that unexpectedly succeeds fails its comparison.
    return "painted";
}

TEST(KarvoPaintFaultTest, CausesAreTheInputsOfTheFirstFailingStep) {
    struct TCase {
        const char* Why;
        std::function<void(TKarvo&)> Set;
        std::string Causes;
    };
    const TCase Cases[] = {
        {"a bitmap beyond the limits", [](TKarvo& C) { C.SetBounds(0, 0, 100000, 100000); },
         "Width = 100000, Height = 100000"},
        {"the legend of a negative width", [](TKarvo& C) { C.SetBounds(0, 0, -50, 260); },
         "Width = -50, Legend = True"},
        {"a height near INT_MIN", [](TKarvo& C) { C.SetBounds(0, 0, 385, INT_MIN + 1); },
         "Height = -2147483647"},
        {"the limit makes every bar fail", [](TKarvo& C) { C.SetUpperLimit(1e-30f); },
         "UpperLimit = 1e-30, bar 1.FirstSerie = 50"},
        {"the pressed bar is drawn last",
         [](TKarvo& C) {
             // Both bars hold values that cannot be drawn, but bar 1 is the current bar and comes
             // after the others. Bar 2 therefore raises first, and bar 1's NaN never appears among
             // the causes.
             C.SetCurrentBar(1);
             C.BarList()[0].FirstSerie = std::numeric_limits<float>::quiet_NaN();
             C.BarList()[1].FirstSerie = 1e38f;
         },
         "bar 2.FirstSerie = 1e+38"},
        {"marks, far apart",
         [](TKarvo& C) {
             C.SetSecondSerieMarks(true);
             C.BarList()[2].SecondSerie = -std::numeric_limits<float>::infinity();
         },
         "bar 3.SecondSerie = -inf"},
        {"the scale alone",
         [](TKarvo& C) {
             // Without bars no bar height is computed, so the infinite limit is first met by the
             // scale and is the only cause named.
             C.SetBars(0);
             C.SetUpperLimit(std::numeric_limits<float>::infinity());
         },
         "UpperLimit = inf"},
    };
    for (const TCase& C : Cases) {
        // Each case starts from a new chart, so a setting or a noted fault cannot carry over into
        // the next one.
        TKarvo Chart(nullptr);
        C.Set(Chart);
        EXPECT_EQ(CausesOfPaint(Chart), C.Causes) << C.Why;
    }
}

TEST(KarvoPaintFaultTest, APaintThatSucceedsClearsTheLastFault) {
    TKarvo Chart(nullptr);
    Chart.SetUpperLimit(0);
    // A limit of 0 is named alone, whereas the limit of 1e-30 above is named together with the
    // bar's value.
    EXPECT_EQ(CausesOfPaint(Chart), "UpperLimit = 0");
    EXPECT_EQ(Chart.PaintFault().Step, "the bar's height");
    Chart.SetUpperLimit(100);
    // The same chart is painted again, so a fault left from the first paint would still be visible
    // in the two checks below.
    EXPECT_EQ(CausesOfPaint(Chart), "painted");
    EXPECT_TRUE(Chart.PaintFault().Step.empty());
    EXPECT_TRUE(Chart.PaintFault().Causes.empty());
}

} // namespace
