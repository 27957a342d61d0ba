// karvo-render: the chart or the demonstration window as PNG and JSON, without a display.
#include "DemoWindow.h"
#include "LoneChart.h"
#include "RenderOptions.h"
#include "RuntimeDir.h"

#include "demo/SystemFile.h"
#include <karvo/PropertyValues.h>

#include <QApplication>

#include <cstdio>
#include <vector>

using namespace karvo;

int main(int argc, char** argv) {
    const std::vector<std::string_view> Args(argv + 1, argv + argc);
    try {
        const TRenderOptions Options = ParseRenderOptions(Args);
        if (Options.Help) {
            std::fputs(RenderHelp, stdout);
            return 0;
        }
        if (Options.Version) {
            std::printf("%s\n", RenderVersion);
            return 0;
        }
        if (!Options.Demo) return RenderLoneChart(Options);
        std::optional<TSystem> System;
        if (!Options.System.empty()) System = LoadSystemFile(Options.System);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (Options.Scale != 1)
            qputenv("QT_SCALE_FACTOR", QByteArray::number(Options.Scale, 'g', 17));
        // Outlives the application, which may keep files in it until it ends.
        const TRuntimeDir RuntimeDir;
        int QtArgc = 1;
        QApplication App(QtArgc, argv);
        return RenderDemoWindow(Options, std::move(System));
    } catch (const EUsageError& E) {
        std::fprintf(stderr, "karvo-render: %s\n", E.what());
        return 2;
    } catch (const EPropertyError& E) {
        std::fprintf(stderr, "karvo-render: %s\n", E.what());
        return 2;
    } catch (const ESystemFileError& E) {
        std::fprintf(stderr, "karvo-render: %s\n", E.what());
        return 2;
    } catch (const std::exception& E) {
        std::fprintf(stderr, "karvo-render: %s\n", E.what());
        return 1;
    }
}
