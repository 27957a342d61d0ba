// The demonstration program: one window with the two linked charts under a menu bar, showing
// the built-in system or the system file given on the command line.
#include "AppIcon.h"
#include "DemoSettings.h"
#include "MainWindow.h"
#include "qt/BuiltInPalette.h"
#include "qt/DesktopColors.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QSettings>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace karvo;

namespace {

struct TArguments {
    QCommandLineParser Parser;
    QCommandLineOption Palette{"palette", "Shows the window in a built-in dark or light palette.",
                               "dark|light"};
    QCommandLineOption Reset{"reset", "Forgets the remembered folder, recent files, window "
                                      "place and choices before starting."};
    TArguments() {
        Parser.setApplicationDescription(
            "Shows the phases of a system and the composition of each. The menus list every "
            "command with its key: Ctrl+O opens a system file, Ctrl+C copies a chart, Ctrl+S "
            "saves both charts, Ctrl+P prints them.");
        Parser.addHelpOption();
        Parser.addVersionOption();
        Parser.addOption(Palette);
        Parser.addOption(Reset);
        Parser.addPositionalArgument("FILE.json", "a system file to show instead of the built-in "
                                                  "oxide system");
    }
};

// --help and --version answer without a display: they need no more than QCoreApplication.
bool AsksForTextOnly(int argc, char** argv) {
    for (int I = 1; I < argc; ++I)
        for (const char* Option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[I], Option) == 0) return true;
    return false;
}

void NameApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("karvo"));
    QCoreApplication::setApplicationName(QStringLiteral("karvo-demo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KARVO_DEMO_VERSION));
}

} // namespace

int main(int argc, char** argv) {
    if (AsksForTextOnly(argc, argv)) {
        QCoreApplication App(argc, argv);
        NameApplication();
        TArguments Arguments;
        Arguments.Parser.process(App); // prints and exits
        return 0;
    }
    QApplication App(argc, argv);
    NameApplication();
    QApplication::setWindowIcon(MakeAppIcon());

    TArguments Arguments;
    Arguments.Parser.process(App);
    if (Arguments.Parser.positionalArguments().size() > 1) {
        std::fprintf(stderr, "karvo-demo: give at most one system file\n");
        return 2;
    }
    const QString PaletteName = Arguments.Parser.value(Arguments.Palette);
    if (Arguments.Parser.isSet(Arguments.Palette) && !BuiltInPalette(PaletteName)) {
        std::fprintf(stderr, "karvo-demo: --palette is dark or light, not \"%s\"\n",
                     PaletteName.toLocal8Bit().constData());
        return 2;
    }

    QSettings Settings;
    if (Arguments.Parser.isSet(Arguments.Reset)) {
        Settings.clear();
        Settings.sync();
    }
    TDemoState State = ReadDemoState(Settings);
    // The command line's palette is this run's, and is kept as the choice.
    if (Arguments.Parser.isSet(Arguments.Palette)) State.Palette = PaletteName;

    // The charts' system colours follow the desktop the program runs on, also when it changes.
    FollowDesktopColors();
    TMainWindow Window;
    Window.RestoreState(State);
    Window.show();
    if (!Arguments.Parser.positionalArguments().isEmpty() &&
        !Window.Form().OpenSystemFile(Arguments.Parser.positionalArguments().front()))
        std::fprintf(stderr, "karvo-demo: %s\n",
                     Window.Form().MessageBox()->text().toLocal8Bit().constData());
    const int Status = App.exec();
    WriteDemoState(Settings, Window.State());
    return Status;
}
