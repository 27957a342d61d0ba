// The demonstration program: one window with the two linked charts, showing the built-in
// system or the system file given on the command line.
#include "AppIcon.h"
#include "Unit1.h"
#include "qt/BuiltInPalette.h"
#include "qt/DesktopColors.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QToolTip>

#include <cstdio>

using namespace karvo;

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QApplication::setWindowIcon(MakeAppIcon());

    QCommandLineParser Arguments;
    Arguments.setApplicationDescription(
        "Shows the phases of a system and the composition of each. Ctrl+O opens a system "
        "file, Ctrl+C copies the focused chart, Ctrl+S saves both charts.");
    Arguments.addHelpOption();
    const QCommandLineOption PaletteOption(
        "palette", "Shows the window in a built-in dark or light palette.", "dark|light");
    Arguments.addOption(PaletteOption);
    Arguments.addPositionalArgument("FILE.json", "a system file to show instead of the built-in "
                                                 "oxide system");
    Arguments.process(App);
    if (Arguments.positionalArguments().size() > 1) {
        std::fprintf(stderr, "karvo-demo: give at most one system file\n");
        return 2;
    }

    if (Arguments.isSet(PaletteOption)) {
        const auto Palette = BuiltInPalette(Arguments.value(PaletteOption));
        if (!Palette) {
            std::fprintf(stderr, "karvo-demo: --palette is dark or light, not \"%s\"\n",
                         Arguments.value(PaletteOption).toLocal8Bit().constData());
            return 2;
        }
        QApplication::setPalette(*Palette);
        QToolTip::setPalette(*Palette);
    }
    // The charts' system colours follow the desktop the program runs on, also when it changes.
    FollowDesktopColors();
    TForm1 Form1;
    Form1.show();
    if (!Arguments.positionalArguments().isEmpty() &&
        !Form1.OpenSystemFile(Arguments.positionalArguments().front()))
        std::fprintf(stderr, "karvo-demo: %s\n",
                     Form1.MessageBox()->text().toLocal8Bit().constData());
    return App.exec();
}
