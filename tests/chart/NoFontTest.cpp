// No font at all: a fontconfig configuration that names no font directory. A binary of its
// own, since the font cache reads the configuration once, at the first text of the process.
#include "ChartFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

using namespace karvo;

namespace {

// The chart paints without text, and the missing fonts are reported once, whatever the
// number of paints, faces and sizes asked for.
TEST(NoFontTest, TheChartPaintsWithoutTextReportedOnce) {
    const std::string Config = testing::TempDir() + "karvo-no-fonts.conf";
    std::ofstream(Config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    ASSERT_EQ(setenv("FONTCONFIG_FILE", Config.c_str(), 1), 0);

    TChartOnScreen S(385, 260);
    S.Chart.SetTitle("Flow");
    S.Chart.SetBars(4);
    S.Chart.SetCurrentBar(2);
    testing::internal::CaptureStderr();
    for (int Paint = 0; Paint < 3; ++Paint) {
        EXPECT_TRUE(S.Paint());
        S.Chart.SetLegend(Paint % 2 == 0);
    }
    const std::string Said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Said, "karvo: no font found for \"Arial\"; text is left out\n");
    EXPECT_EQ(S.Host.Errors().Count(), 0);
    EXPECT_EQ(ArialTextSize("Flow", 10), TPoint(0, 0));
    // The plot is there, framed in black, and the title's rows above it, inside the border,
    // hold only paper.
    const TKarvo& C = S.Chart;
    EXPECT_EQ(S.Pixel(C.PlotLeft(), C.PlotTop()), clBlack);
    EXPECT_FALSE(S.AnyPixelBut(Rect(1, 1, C.Width() - 1, C.PlotTop() - 2), TestPaper));
}

} // namespace
