/*
 * Runs karvo-render as a separate program through Render and judges it by exit code, stdout,
 * stderr and the pictures it writes. The exit codes expected are 0 for success, 2 for a refused
 * command line and 3 for a failed paint. Most tests compare two runs that should agree, such as
 * spaced against inline options or a file against stdout, so they need no stored pictures. Each
 * test that writes files has a temporary directory of its own.
 */
#include "RunTool.h"

#include "tools/RenderOptions.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(RenderCommandLineTest, VersionIsTheProjectsAndStandsAlone) {
    const TRun R = Render({"--version"});
    EXPECT_EQ(R.ExitCode, 0);
    // The whole of stdout is compared, so nothing may come before or after the version line; the
    // pattern below then fixes its form at three numbers.
    EXPECT_EQ(R.Out, QByteArray(RenderVersion) + "\n");
    EXPECT_TRUE(QRegularExpression(R"(^karvo-render \d+\.\d+\.\d+\n$)")
                    .match(QString::fromUtf8(R.Out))
                    .hasMatch())
        << R.Out.constData();
    EXPECT_TRUE(R.Err.isEmpty());
}

TEST(RenderCommandLineTest, RefusedCommandLinesExitWith2AndWriteNothing) {
    QTemporaryDir Dir;
    struct TCase {
        QStringList Args;
        // A fragment that stderr has to contain, so the wording around it may change without
        // touching the table.
        const char* Says;
    };
    // Some entries mark a boundary: --scale refuses 8.01 as it does 0, -2 and nan, and 2x fails
    // for the text after the number. vlauto is refused although vlAuto is a known value, so value
    // names are case-sensitive. A name that is nothing but .png does not count as having an
    // extension.
    const TCase Cases[] = {
        {{"--info=yes"}, "--info takes no value"},
        {{"--demo=1", "--info"}, "--demo takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--size=", "--info"}, "--size: expected WxH"},
        {{"--info", "-o", "-"}, "stdout"},
        {{"--info", "--output=-"}, "stdout"},
        {{"-o", Dir.filePath("chart.jpg")}, "does not end in a known extension"},
        {{"--output=" + Dir.filePath("chart")}, "does not end in a known extension"},
        {{"-o", Dir.filePath("chart.png.txt")}, "does not end in a known extension"},
        {{"-o", Dir.filePath(".png")}, "does not end in a known extension"},
        {{"--set", "PaperColor=#C0C0C", "--info"}, "#RRGGBB"},
        {{"--bar=1.Color=#GG0000", "--info"}, "#RRGGBB"},
        {{"--demo", "--palette", "grey", "--info"}, "--palette: expected dark or light"},
        {{"--scale", "0", "--info"}, "--scale: expected a device pixel ratio"},
        {{"--scale=-2", "--info"}, "--scale: expected a device pixel ratio"},
        {{"--scale=nan", "--info"}, "--scale: expected a device pixel ratio"},
        {{"--scale=8.01", "--info"}, "--scale: expected a device pixel ratio"},
        {{"--scale=2x", "--info"}, "--scale: expected a device pixel ratio"},
        {{"--set", "ValueLabels=bogus", "--info"},
         "unknown value \"bogus\" (vlNone, vlInside, vlOutside, vlBase or vlAuto)"},
        {{"--demo", "--set", "ValueLabels=vlauto", "--info"}, "vlNone, vlInside"},
        {{"--demo", "--bar", "1.FirstSerie=3", "--info"}, "--bar applies to the lone chart"},
        {{"--demo", "--hover", "1,2", "--info"}, "--hover applies to the lone chart"},
        {{"--hover", "12", "--info"}, "--hover: expected X,Y"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Render(C.Args);
        SCOPED_TRACE(C.Args.join(' ').toStdString());
        EXPECT_EQ(R.ExitCode, 2);
        EXPECT_TRUE(R.Err.startsWith("karvo-render: ")) << R.Err.constData();
        EXPECT_TRUE(R.Err.contains(C.Says)) << R.Err.constData();
        EXPECT_TRUE(R.Out.isEmpty());
    }
    EXPECT_TRUE(QDir(Dir.path()).isEmpty()) << "a refused name was written";
}

// Every option that takes a value reads it the same after "=" as from the next argument, and
// #RRGGBB is the same colour as its $00BBGGRR.
TEST(RenderCommandLineTest, InlineValuesAndWebColoursReadAsTheSpacedForms) {
    QTemporaryDir Dir;
    // The upper-case name also checks that the extension is accepted in either case.
    const QString Spaced = Dir.filePath("spaced.png"), Inline = Dir.filePath("INLINE.PNG");
    const TRun A = Render({"--size", "578x279", "--set", "PaperColor=$00C0C0C0", "--bar",
                           "1.Color=$000000FF", "--press", "right:100,150", "--release",
                           "right:100,150", "--press", "right:200,150", "-o", Spaced, "--info"});
    const TRun B = Render({"--size=578x279", "--set=PaperColor=#C0C0C0", "--bar=1.Color=#FF0000",
                           "--press=right:100,150", "--release=right:100,150",
                           "--press=right:200,150", "--output=" + Inline, "--info"});
    ASSERT_EQ(A.ExitCode, 0) << A.Err.constData();
    ASSERT_EQ(B.ExitCode, 0) << B.Err.constData();
    EXPECT_EQ(A.Json(), B.Json());
    EXPECT_EQ(B.Json()["Width"].toInt(), 578);
    EXPECT_EQ(B.Json()["PaperColor"].toInt(), 0xC0C0C0);
    // Colours read back with red in the lowest byte, so #FF0000 comes out as 0xFF. The grey C0C0C0
    // above is the same in both orders and could not show a swap.
    EXPECT_EQ(B.Json()["BarList"].toArray()[0].toObject()["Color"].toInt(), 0xFF);
    EXPECT_EQ(QImage(Spaced), QImage(Inline));
    EXPECT_FALSE(QImage(Inline).isNull());

    const TRun Demo = Render({"--demo", "--units=mass", "--ticks=1", "--info"});
    ASSERT_EQ(Demo.ExitCode, 0) << Demo.Err.constData();
    // Index 1 is the mass choice, which shows that the inline --units value took effect.
    EXPECT_EQ(Demo.Json()["RadioGroup1"].toObject()["ItemIndex"].toInt(), 1);
}

// --scale paints at a device pixel ratio: the PNG has the logical size times R, rounded, and
// the layout stays that of the logical size. A size that fits at 1 but not at R fails the paint.
TEST(RenderCommandLineTest, ScaleRendersAtTheRatio) {
    QTemporaryDir Dir;
    const QStringList Chart = {"--size", "578x279", "--press", "right:100,150", "--info"};
    const TRun One = Render(QStringList(Chart) << "-o" << Dir.filePath("one.png"));
    ASSERT_EQ(One.ExitCode, 0) << One.Err.constData();
    // 578 x 279 times 1.5 is 867 x 418.5, and the half rounds up to 419; times 2 it is 1156 x 558.
    for (const auto& [Scale, Size] : {std::pair{"1.5", QSize(867, 419)}, {"2", QSize(1156, 558)}}) {
        const QString File = Dir.filePath(QString("at-%1.png").arg(Scale));
        const TRun R = Render(QStringList(Chart) << "--scale" << Scale << "-o" << File);
        ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();
        // The whole report has to equal the unscaled one, so no size or position in it may be
        // given in device pixels.
        EXPECT_EQ(R.Json(), One.Json()) << Scale;
        EXPECT_EQ(QImage(File).size(), Size) << Scale;
    }
    // At ratio 2 this asks for a picture of 40000 x 600 pixels. No -o is given, so the failure
    // comes from the paint and not from writing a file.
    const TRun Huge = Render({"--size", "20000x300", "--scale", "2", "--info"});
    EXPECT_EQ(Huge.ExitCode, 3);
    EXPECT_TRUE(Huge.Err.contains("the paint failed: Out of system resources"))
        << Huge.Err.constData();
    // The report is still expected after a failed paint. A missing key would read as false here as
    // well.
    EXPECT_FALSE(Huge.Json()["FPainted"].toBool());
    const TRun Demo = Render({"--demo", "--scale=2", "-o", "-"});
    ASSERT_EQ(Demo.ExitCode, 0) << Demo.Err.constData();
    // Twice the 772 x 572 that the demo has at ratio 1, as the last test in this file checks.
    EXPECT_EQ(QImage::fromData(Demo.Out, "png").size(), QSize(1544, 1144));
}

TEST(RenderCommandLineTest, DashOutputIsThePngAloneOnStdout) {
    QTemporaryDir Dir;
    const QString File = Dir.filePath("chart.png");
    const QStringList Args = {"--set", "Bars=5", "--press", "right:100,150"};
    ASSERT_EQ(Render(QStringList(Args) << "-o" << File).ExitCode, 0);
    // Both spellings of the option have to give the same result.
    for (const QStringList& Dash : {QStringList{"-o", "-"}, QStringList{"--output=-"}}) {
        const TRun R = Render(QStringList(Args) << Dash);
        ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();
        // stderr has to stay empty even on success, so a notice added there would fail this test.
        EXPECT_TRUE(R.Err.isEmpty()) << R.Err.constData();
        // The eight bytes of the PNG signature have to come first: any text printed ahead of them
        // would spoil the picture for a reader of the pipe.
        EXPECT_TRUE(R.Out.startsWith("\x89PNG\r\n\x1a\n"));
        // Decoded pictures are compared, not bytes, so the two may be encoded differently as long
        // as the pixels agree.
        EXPECT_EQ(QImage::fromData(R.Out, "png"), QImage(File));
    }
    const TRun Demo = Render({"--demo", "-o", "-"});
    ASSERT_EQ(Demo.ExitCode, 0) << Demo.Err.constData();
    EXPECT_EQ(QImage::fromData(Demo.Out, "png").size(), QSize(772, 572));
}

} // namespace
