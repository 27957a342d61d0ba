#include "RunTool.h"

#include "tools/PaintFault.h"
#include <karvo/platform/HeadlessHost.h>
#include <karvo/platform/Numerics.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>

using namespace karvo;

namespace {

TEST(PaintFaultTest, AFailedPaintIsReportedOnceWithTheValuesThatCausedIt) {
    QTemporaryDir Dir;
    const QString File = Dir.filePath("chart.png");
    struct TCase {
        QStringList Args;
        const char* Err;
    };
    const TCase Cases[] = {
        {{"--set", "UpperLimit=0"},
         "karvo-render: the paint failed: Floating point division by zero (UpperLimit = 0)\n"},
        {{"--set", "Bars=0", "--set", "CurrentBar=3"},
         "karvo-render: the paint failed: Floating point division by zero (Bars = 0, "
         "CurrentBar = 3)\n"},
        {{"--bar", "2.FirstSerie=nan"},
         "karvo-render: the paint failed: Invalid floating point operation (bar 2.FirstSerie = "
         "nan)\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Render(QStringList(C.Args) << "-o" << File);
        SCOPED_TRACE(C.Args.join(' ').toStdString());
        EXPECT_EQ(R.ExitCode, 3);
        EXPECT_EQ(R.Err, C.Err);
    }
}

// The causes named for the exception a real paint of the chart raises.
std::string CausesOfPaint(TKarvo& Chart) {
    THeadlessHost Host(Chart, nullptr);
    try {
        Chart.Paint();
    } catch (const std::exception& E) {
        std::string Text;
        for (const std::string& Cause : PaintFaultCauses(E, Chart))
            Text += (Text.empty() ? "" : ", ") + Cause;
        return Text;
    }
    return "painted";
}

TEST(PaintFaultTest, CausesAreTheInputsOfTheFirstFailingStep) {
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
             C.SetBars(0);
             C.SetUpperLimit(std::numeric_limits<float>::infinity());
         },
         "UpperLimit = inf"},
    };
    for (const TCase& C : Cases) {
        TKarvo Chart(nullptr);
        C.Set(Chart);
        EXPECT_EQ(CausesOfPaint(Chart), C.Causes) << C.Why;
    }
    // Faults no step of this chart's paint raises name nothing.
    TKarvo Chart(nullptr);
    EXPECT_TRUE(PaintFaultCauses(EOverflow(), Chart).empty());
    EXPECT_TRUE(PaintFaultCauses(std::runtime_error("elsewhere"), Chart).empty());
}

} // namespace
