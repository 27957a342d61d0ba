/*
 * Runs the render program as a separate process and checks its exit status, the JSON that --info
 * prints, its messages and its pictures. Each test passes options through Render and reads the
 * TRun it gets back: status 0 for success, 2 for refused input, 3 for a paint that raised. Json()
 * parses Out afresh at every call and gives an empty object when Out holds no JSON, so missing
 * keys read as 0, false or empty text. The picture tests compare whole images taken after
 * simulated mouse input.
 */
#include "RunTool.h"
#include "tests/support/RenderShot.h"

#include <karvo/KarvoFont.h>
#include <karvo/KarvoLayout.h>
#include <karvo/platform/Canvas.h>

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

TEST(RenderToolTest, InfoOfTheDefaultChartAndAStoredSize) {
    struct TCase {
        QStringList Args;
        int Width, Height;
    };
    const TCase Cases[] = {
        {{"--info"}, 385, 260},
        {{"--size", "578x279", "--set", "PaperColor=clSilver", "--set", "Border=False", "--info"},
         578,
         279},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Width);
        const TRun R = Render(C.Args);
        ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();
        const QJsonObject J = R.Json();
        EXPECT_EQ(J["Width"].toInt(), C.Width);
        EXPECT_EQ(J["Height"].toInt(), C.Height);
        EXPECT_EQ(J["Bars"].toInt(), 12);
        EXPECT_EQ(J["Caption"].toString(), "Mole Fraction in %");
        EXPECT_EQ(J["UpperLimit"].toDouble(), 100.0);
        EXPECT_TRUE(J["FPainted"].toBool());
        // Asking for --info paints the chart once, and the F fields below are what that paint left
        // behind.
        EXPECT_EQ(J["Paints"].toInt(), 1);
        // The expected layout comes from the library, called here with the same size, so a
        // deliberate change of layout moves both sides and needs no new numbers.
        const TKarvoLayout L = CalcKarvoLayout(C.Width, C.Height, true);
        EXPECT_EQ(J["FPlotWidth"].toInt(), L.PlotWidth);
        EXPECT_EQ(J["FPlotHeight"].toInt(), L.PlotHeight);
        EXPECT_EQ(J["FLegendWidth"].toInt(), L.LegendWidth);
        EXPECT_EQ(J["FPlotLeft"].toInt(), L.PlotLeft);
        EXPECT_EQ(J["FPlotTop"].toInt(), L.PlotTop);
        TCanvas Canvas;
        // cw and ch depend on the font, and its size on the plot width, so the canvas needs the
        // same font before it measures the same letter.
        Canvas.Font = ChartFont(ScaledFontSize(TextFontCap, L.PlotWidth));
        EXPECT_EQ(J["cw"].toInt(), Canvas.TextWidth("H"));
        EXPECT_EQ(J["ch"].toInt(), Canvas.TextHeight("H"));
        const QJsonArray Bars = J["BarList"].toArray();
        // Asserted before the list is indexed: a short list fails here by its size, not below as
        // an empty name for bar 12.
        ASSERT_EQ(Bars.size(), 12);
        EXPECT_EQ(Bars[11].toObject()["Name"].toString(), "Identifier for Bar12");
        EXPECT_EQ(Bars[0].toObject()["Color"].toInt(), 0xFFFFFF);
    }
    const QJsonObject Stored = Render(Cases[1].Args).Json();
    EXPECT_EQ(Stored["PaperColor"].toInt(), 0xC0C0C0);
    EXPECT_FALSE(Stored["Border"].toBool());
}

TEST(RenderToolTest, EditsApplyInOrderThroughTheWriters) {
    // 9 names an existing bar only while the chart has its default 12, so the edit has to come
    // before Bars=5. The second CurrentBar edit has to follow DownBar=False in the same way.
    const TRun R =
        Render({"--set", "CurrentBar=9", "--set", "Bars=5", "--set", "DownBar=False", "--set",
                "CurrentBar=2", "--bar", "2.FirstSerie=53.73", "--bar", "2.Color=$000000FF",
                "--set", "ValueMask=12", "--set", "ValueSuffix= %", "--info"});
    ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();
    const QJsonObject J = R.Json();
    EXPECT_EQ(J["Bars"].toInt(), 5);
    EXPECT_EQ(J["CurrentBar"].toInt(), 0); // Bars 5 cleared it; DownBar False dropped the 2
    // 12 is held to 8 and the run still succeeds, unlike Bars=300 below, which is refused with
    // status 2.
    EXPECT_EQ(J["ValueMask"].toInt(), 8);
    // The value is the text after the equals sign with its leading space kept.
    EXPECT_EQ(J["ValueSuffix"].toString(), " %");
    // Options count bars from 1 and the JSON array from 0, so bar 2 is at index 1.
    const QJsonObject Bar2 = J["BarList"].toArray()[1].toObject();
    // Narrowed to float before comparing: 53.73 has no exact binary form, so the double from the
    // JSON and the float constant could differ in their last digits.
    EXPECT_EQ(float(Bar2["FirstSerie"].toDouble()), 53.73f);
    EXPECT_EQ(Bar2["Color"].toInt(), 0xFF);
    EXPECT_EQ(J["BarList"].toArray().size(), 5);
}

TEST(RenderToolTest, RangesAreGivenByTheirTwoEndsAndListedWithTheirRecords) {
    // The two ends may come in either order: bar 1 gets its high end first, bar 2 its low end. Bar
    // 2 then loses its range through the empty value, and bar 3 never has one.
    const TRun R = Render({"--set", "Bars=3", "--bar", "1.FirstHigh=55.9", "--bar",
                           "1.FirstLow=51.2", "--bar", "2.FirstLow=1", "--bar", "2.FirstHigh=2",
                           "--bar", "2.FirstLow=", "--set", "LogScale=True", "--info"});
    ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();
    const QJsonArray Bars = R.Json()["BarList"].toArray();
    EXPECT_EQ(float(Bars[0].toObject()["FirstLow"].toDouble()), 51.2f);
    EXPECT_EQ(float(Bars[0].toObject()["FirstHigh"].toDouble()), 55.9f);
    // An empty end takes the range away; a bar without one lists no ends.
    EXPECT_FALSE(Bars[1].toObject().contains("FirstLow"));
    EXPECT_FALSE(Bars[2].toObject().contains("FirstHigh"));
    EXPECT_TRUE(R.Json()["LogScale"].toBool());
    // No edit sets LowerLimit, so 0.01 is the chart's own value.
    EXPECT_EQ(float(R.Json()["LowerLimit"].toDouble()), 0.01f);

    // Refused with a reason: half a range, one upside down, one not finite, a lower limit of 0.
    const std::pair<QStringList, const char*> Refused[] = {
        {{"--bar", "3.FirstLow=1"}, "--bar 3.FirstLow: a range has both ends; give FirstHigh"},
        {{"--bar", "1.FirstLow=56", "--bar", "1.FirstHigh=51"},
         "--bar 1.FirstHigh: a range's low end 56 lies above its high end 51"},
        {{"--bar", "1.FirstLow=nan", "--bar", "1.FirstHigh=1"},
         "--bar 1.FirstHigh: a range's ends must be finite numbers, got nan to 1"},
        {{"--set", "LowerLimit=0"}, "--set LowerLimit: LowerLimit: 0 is not a finite number"},
    };
    for (const auto& [Args, Message] : Refused) {
        // Adding --info makes the empty Out below mean something: a refused run prints no JSON
        // even when asked for it. The messages for complete pairs name the end given last, as a
        // pair can be judged only once both ends are known.
        const TRun Bad = Render(QStringList(Args) << "--info");
        EXPECT_EQ(Bad.ExitCode, 2) << Args.join(' ').toStdString();
        EXPECT_TRUE(Bad.Err.contains(Message)) << Bad.Err.constData();
        EXPECT_TRUE(Bad.Out.isEmpty());
    }
}

TEST(RenderToolTest, BadInputIsRejectedWithStatus2) {
    // Unknown names, values out of range, malformed values, options without what they need, and no
    // arguments at all. For example, 1e40 is beyond a float's largest value of about 3.4e38,
    // $1234567890 has more hex digits than 32 bits hold, and --ticks needs --demo. In the --bogus
    // case --info comes first and still prints nothing, so the whole command line is checked
    // before any output.
    const QStringList Bad[] = {
        {"--set", "Bars=300", "--info"},
        {"--set", "Colour=clRed", "--info"},
        {"--set", "PaperColor=$1234567890", "--info"},
        {"--set", "Border=maybe", "--info"},
        {"--set", "UpperLimit=1e40", "--info"},
        {"--bar", "17.Name=x", "--info"},
        {"--bar", "1.Size=3", "--info"},
        {"--size", "0x10", "--info"},
        {"--size", "40000x10", "--info"},
        {"--press", "up:1,2", "--info"},
        {"--press", "left:1", "--info"},
        {"--press", "left:Karvo1:1,2", "--info"},
        {"--ticks", "3", "--info"},
        {"--info", "--bogus"},
        {"--set"},
        {},
    };
    for (const QStringList& Args : Bad) {
        const TRun R = Render(Args);
        EXPECT_EQ(R.ExitCode, 2) << Args.join(' ').toStdString();
        EXPECT_TRUE(R.Err.startsWith("karvo-render: ")) << R.Err.constData();
        EXPECT_TRUE(R.Out.isEmpty());
    }
}

TEST(RenderToolTest, ARaisingPaintIsReportedAndFlagged) {
    // A limit of 0 is accepted as input and fails only in the paint, hence status 3 and not 2. The
    // JSON is still printed and carries the error count.
    const TRun R = Render({"--set", "UpperLimit=0", "--info"});
    EXPECT_EQ(R.ExitCode, 3);
    EXPECT_EQ(R.Json()["Errors"].toInt(), 1);
    EXPECT_FALSE(R.Json()["FPainted"].toBool());
    const TRun Nan = Render({"--set", "UpperLimit=nan", "--info"});
    EXPECT_EQ(Nan.Json()["UpperLimit"].toString(), "NaN");
}

TEST(RenderToolTest, ARightPressShowsATipUntilItsRelease) {
    QTemporaryDir Dir;
    const QImage Plain = Shot(Dir, "plain.png", {});
    const QImage Tip = Shot(Dir, "tip.png", {"--press", "right:100,150"});
    const QImage Released =
        Shot(Dir, "released.png", {"--press", "right:100,150", "--release", "right:100,150"});
    // x = 500 lies to the right of the chart, which is 385 wide.
    const QImage Outside =
        Shot(Dir, "outside.png", {"--press", "right:100,150", "--release", "right:500,150"});
    // Null images compare equal, so without this check pictures that all failed to load would pass
    // as Plain == Released.
    ASSERT_EQ(Plain.size(), QSize(385, 260));
    EXPECT_NE(Plain, Tip);
    EXPECT_EQ(Plain, Released);
    EXPECT_EQ(Tip, Outside); // a right release outside the chart does not reach it
}

// --hover X,Y is a move there and the delay elapsed: with HoverTips the right press's tip.
TEST(RenderToolTest, HoverShowsTheTipOfARightPressWhenHoverTipsAreOn) {
    QTemporaryDir Dir;
    const QImage Plain = Shot(Dir, "plain.png", {});
    const QImage Pressed = Shot(Dir, "pressed.png", {"--press", "right:100,150"});
    // HoverTips is off by default, so the same hover changes nothing.
    EXPECT_EQ(Shot(Dir, "off.png", {"--hover", "100,150"}), Plain);
    EXPECT_EQ(Shot(Dir, "on.png", {"--set", "HoverTips=True", "--hover", "100,150"}), Pressed);
    // The second hover moves from y = 150 up to y = 20, where no tip shows, and must also take
    // away the first one's tip.
    EXPECT_EQ(Shot(Dir, "moved.png",
                   {"--set", "HoverTips=True", "--hover", "100,150", "--hover", "100,20"}),
              Plain);
}

TEST(RenderToolTest, InfoListsTheLabelsDrawn) {
    const TRun R = Render({"--size", "578x400", "--set", "ValueLabels=vlAuto", "--set", "Bars=3",
                           "--bar", "1.FirstSerie=53.73", "--bar", "2.FirstSerie=0", "--bar",
                           "3.FirstSerie=100", "--set", "HoverDelay=20000", "--info"});
    ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();
    const QJsonObject J = R.Json();
    EXPECT_EQ(J["ValueLabels"].toString(), "vlAuto");
    // 20000 is held to 10000 rather than refused.
    EXPECT_EQ(J["HoverDelay"].toInt(), 10000);
    EXPECT_FALSE(J["HoverTips"].toBool());
    const QJsonArray Labels = J["Labels"].toArray();
    ASSERT_EQ(Labels.size(), 3);
    // Labels have two decimals even for whole values, so 0 reads 0.00.
    const char* Texts[] = {"53.73", "0.00", "100.00"};
    const bool Inside[] = {true, false, true};
    for (int I = 0; I < 3; ++I) {
        const QJsonObject L = Labels[I].toObject();
        EXPECT_EQ(L["Bar"].toInt(), I + 1);
        EXPECT_EQ(L["Text"].toString(), Texts[I]);
        EXPECT_EQ(L["Inside"].toBool(), Inside[I]);
        // The rectangle is given as left, top, right, bottom, so each far edge must exceed its
        // near one.
        const QJsonArray Rc = L["Rect"].toArray();
        ASSERT_EQ(Rc.size(), 4);
        EXPECT_LT(Rc[0].toInt(), Rc[2].toInt());
        EXPECT_LT(Rc[1].toInt(), Rc[3].toInt());
    }
    EXPECT_TRUE(Render({"--info"}).Json()["Labels"].toArray().isEmpty());
}

// The loader's own log names every library it loads; only the window's path may load Qt, and a
// chart to PNG loads neither the figures' Cairo nor their font subsetter.
TEST(RenderToolTest, ALoneChartLoadsNoQtLibrary) {
    QTemporaryDir Dir;
    // Render replaces the program's whole environment, so the variable is added to a copy of the
    // current one; alone it would leave the program without PATH and the rest.
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    // With this set, the glibc loader writes its library searches to standard error, which arrives
    // in Err.
    Env.insert("LD_DEBUG", "libs");
    const QString File = Dir.filePath("lone.png");
    const TRun Lone = Render({"--size", "578x279", "-o", File}, Env);
    EXPECT_EQ(Lone.ExitCode, 0);
    for (const char* Unused : {"libQt6", "libcairo", "libharfbuzz-subset"})
        EXPECT_FALSE(Lone.Err.contains(Unused)) << Unused << "\n" << Lone.Err.constData();
    EXPECT_EQ(QImage(File).size(), QSize(578, 279));
    // The counter-check: if the loader wrote no log, the searches above would find nothing and
    // pass, but this run would fail.
    const TRun Window = Render({"--demo", "-o", Dir.filePath("window.png")}, Env);
    EXPECT_EQ(Window.ExitCode, 0);
    EXPECT_TRUE(Window.Err.contains("libQt6Widgets"));
}

} // namespace
