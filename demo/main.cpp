// The demonstration program: one window with the two linked charts.
#include "AppIcon.h"
#include "Unit1.h"
#include "qt/DesktopColors.h"

#include <QApplication>
#include <QToolTip>

using namespace karvo;

int main(int argc, char** argv) {
    // The window is laid out in screen pixels, not scaled for the screen's resolution.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication App(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromUtf8(ApplicationTitle));
    QApplication::setWindowIcon(MakeAppIcon());
    // The charts' system colours follow the desktop the program runs on.
    ApplyDesktopColors(QApplication::palette(), QToolTip::palette());
    TForm1 Form1;
    Form1.show();
    return App.exec();
}
