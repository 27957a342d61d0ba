// The window module's entry (see WindowModule.h).
#include "DemoWindow.h"
#include "RuntimeDir.h"
#include "ToolErrors.h"
#include "WindowModule.h"

#include <QApplication>

using namespace karvo;

extern "C" int KarvoRenderWindow(const TRenderOptions& Options, char* Argv0) {
    return RunReportingErrors([&] {
        std::optional<TSystem> System;
        if (!Options.System.empty()) System = LoadSystemFile(Options.System);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (Options.Scale != 1)
            qputenv("QT_SCALE_FACTOR", QByteArray::number(Options.Scale, 'g', 17));
        // Outlives the application, which may keep files in it until it ends.
        const TRuntimeDir RuntimeDir;
        int QtArgc = 1;
        char* QtArgv[] = {Argv0, nullptr};
        QApplication App(QtArgc, QtArgv);
        return RenderDemoWindow(Options, std::move(System));
    });
}
