// karvo-demo --reset: the program itself, started with remembered state, forgets it before its
// window reads it; without the option the state stays.
#include "demo/DemoSettings.h"
#include "demo/MainWindow.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What a user leaves behind: every field away from its default.
TDemoState Remembered(const QTemporaryDir& Dir) {
    TMainWindow Window;
    Window.resize(900, 700);
    TDemoState State;
    State.Folder = Dir.path();
    State.RecentFiles = {Dir.filePath("b.json"), Dir.filePath("a.json")};
    State.Geometry = Window.saveGeometry();
    State.Palette = "dark";
    State.ValueLabels = true;
    State.HoverTips = false;
    State.ColorBlindSafe = true;
    State.DecimalComma = true;
    State.HatchPatterns = true;
    return State;
}

// Runs karvo-demo with Args in a settings folder of its own, up to the moment its window has
// read the settings: a system file that is not there makes it say so on stderr once it has
// (it reports the file after restoring the state). Then it is stopped, before it writes its
// state at exit, and the settings file is read as the next start would read it.
TDemoState StateAfterStart(const QTemporaryDir& Config, const QStringList& Args) {
    QProcess Demo;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("XDG_CONFIG_HOME", Config.path());
    Env.insert("QT_QPA_PLATFORM", "offscreen");
    Demo.setProcessEnvironment(Env);
    Demo.setReadChannel(QProcess::StandardError);
    Demo.start(QStringLiteral(KARVO_DEMO), QStringList(Args) << Config.filePath("missing.json"));
    QByteArray Err;
    while (!Err.contains("karvo-demo: ") && Demo.waitForReadyRead(60000))
        Err += Demo.readAllStandardError();
    Demo.kill();
    Demo.waitForFinished();
    EXPECT_TRUE(Err.contains("missing.json")) << "the program did not start: " << Err.constData();
    QSettings Settings(Config.filePath("karvo/karvo-demo.conf"), QSettings::IniFormat);
    return ReadDemoState(Settings);
}

TEST(DemoResetTest, ResetForgetsWhatWasRememberedBeforeTheWindowReadsIt) {
    const struct {
        const char* What;
        QStringList Args;
        bool Kept;
    } Cases[] = {{"a plain start", {}, true}, {"--reset", {"--reset"}, false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        QTemporaryDir Config;
        const TDemoState Left = Remembered(Config);
        {
            QSettings Settings(Config.filePath("karvo/karvo-demo.conf"), QSettings::IniFormat);
            WriteDemoState(Settings, Left);
        }
        const TDemoState Read = StateAfterStart(Config, C.Args);
        if (C.Kept)
            EXPECT_EQ(Read, Left);
        else
            EXPECT_EQ(Read, TDemoState{});
    }
}

} // namespace
