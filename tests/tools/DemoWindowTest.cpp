#include "RunTool.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DemoWindowTest, WindowStateAfterUnitsTicksAndAClick) {
    QTemporaryDir Dir;
    const QString File = Dir.filePath("demo.png");
    const TRun R = Render({"--demo", "--units", "mass", "--ticks", "2", "--press",
                           "right:Karvo2:120,140", "--info", "-o", File});
    ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();
    const QJsonObject J = R.Json();
    EXPECT_EQ(J["RadioGroup1"].toObject()["ItemIndex"].toInt(), 1);
    EXPECT_EQ(J["Karvo1"].toObject()["CurrentBar"].toInt(), 3);
    EXPECT_EQ(J["Karvo2"].toObject()["Title"].toString(), "Composition Of 0.25Na2ZrSiO5");
    EXPECT_EQ(J["Karvo2"].toObject()["Bars"].toInt(), 3);
    EXPECT_TRUE(J["CheckBox1"].toObject()["Checked"].toBool());
    EXPECT_FALSE(J["Timer1"].toObject()["Enabled"].toBool());
    EXPECT_EQ(J["Timer1"].toObject()["Interval"].toInt(), 1000);
    EXPECT_EQ(J["Bar1Panel"].toObject()["Height"].toInt(), 279);
    EXPECT_EQ(J["SpinEdit2"].toObject()["Value"].toInt(), 1000);
    EXPECT_EQ(QImage(File).size(), QSize(772, 572));
}

// As from `env -i PATH=$PATH`: no runtime folder, no platform, no home; the tool prints nothing
// but leaves no private folder behind either.
TEST(DemoWindowTest, ACleanEnvironmentGivesNoWarnings) {
    QTemporaryDir Dir, Temp;
    const QString File = Dir.filePath("demo.png");
    QProcessEnvironment Clean;
    Clean.insert("PATH", qEnvironmentVariable("PATH"));
    QProcessEnvironment WithTemp = Clean;
    WithTemp.insert("TMPDIR", Temp.path());
    for (const QProcessEnvironment& Env : {Clean, WithTemp}) {
        SCOPED_TRACE(Env.toStringList().join(' ').toStdString());
        const TRun R = Render({"--demo", "-o", File}, Env);
        EXPECT_EQ(R.ExitCode, 0);
        EXPECT_EQ(R.Err, "");
        EXPECT_FALSE(QImage(File).isNull());
    }
    EXPECT_TRUE(QDir(Temp.path()).isEmpty());
}

// The real program in a real X server: it starts, shows its window and draws into it.
TEST(DemoWindowTest, RealWindowUnderXvfbIsNotBlank) {
    const QString Xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (Xvfb.isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
    QTemporaryDir Dir;
    const QString Shot = Dir.filePath("screen.png");
    // Waits for the window to be mapped (at most 30 s), lets it paint, then takes the shot.
    const QString Script = QStringLiteral(
        "\"$1\" & P=$!; "
        "for I in $(seq 60); do xwininfo -root -tree 2>/dev/null | grep -q \"$3\" && break; "
        "sleep 0.5; done; sleep 1; import -window root \"$2\"; S=$?; kill $P; wait $P; exit $S");
    QStringList Args = {
        "-a",   "-s", "-screen 0 1024x768x24",    "sh", "-c",
        Script, "sh", QStringLiteral(KARVO_DEMO), Shot, "Oxide System Phase Composition"};
    // The program must use the X server, not the off-screen platform of these tests.
    qunsetenv("QT_QPA_PLATFORM");
    const TRun R = RunProgram(Xvfb, Args, 90000);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();
    const QImage Screen(Shot);
    ASSERT_FALSE(Screen.isNull());
    QSet<QRgb> Colours;
    for (int Y = 0; Y < Screen.height(); Y += 2)
        for (int X = 0; X < Screen.width(); X += 2)
            Colours.insert(Screen.pixel(X, Y));
    EXPECT_GT(Colours.size(), 12);
    // The phase colours of the upper chart are on the screen.
    EXPECT_TRUE(Colours.contains(qRgb(0, 0, 255)));
    EXPECT_TRUE(Colours.contains(qRgb(0, 128, 0)));
}

} // namespace
