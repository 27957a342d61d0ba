// karvo-render: the chart or the demonstration window as PNG and JSON, without a display.
// The lone chart needs no Qt; the window's path is loaded from a module when asked for.
#include "Batch.h"
#include "LoneChart.h"
#include "RenderOptions.h"
#include "ToolErrors.h"
#include "WindowModule.h"

#include <malloc.h>

#include <cstdio>
#include <vector>

using namespace karvo;

int main(int argc, char** argv) {
    // Memory a chart gives back stays with the process for the next chart of a batch: handed
    // back to the system and taken again, every block of pixels and of the PNG coder was
    // mapped, faulted in page by page and unmapped per chart, and each unmapping stopped the
    // other threads to flush their address translations.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    return RunReportingErrors([&] {
        const std::vector<std::string_view> Args(argv + 1, argv + argc);
        const TRenderOptions Options = ParseRenderOptions(Args);
        if (Options.Help) {
            std::fputs(RenderHelp, stdout);
            return 0;
        }
        if (Options.Version) {
            std::printf("%s\n", RenderVersion);
            return 0;
        }
        if (!Options.Batch.empty())
            return RunBatch(Options.Batch, Options.Jobs, Options.Shard, Options.Quiet);
        if (!Options.Demo) return RenderLoneChart(Options);
        return RunWindowModule(Options, argv[0]);
    });
}
