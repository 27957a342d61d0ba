// Both Qt faces of the chart in one fuzzer, each walked through its meta-object: the input's
// first byte picks the widget (even) or the Qt Quick item (odd) and the rest drives that face,
// so a finding replays on the face it was found on.
#include "FuzzInput.h"
#include "QtFaceCalls.h"

#include <QApplication>
#include <QQuickWindow>

#include <sanitizer/lsan_interface.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Three screens side by side at 96, 144 and 192 dpi: device pixel ratios 1, 1.5 and 2.
constexpr const char* ScreensConfig = R"({"synchronousWindowSystemEvents": true, "screens": [
    {"name": "one", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96},
    {"name": "half", "x": 1600, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 144},
    {"name": "two", "x": 3200, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 192}]})";

} // namespace

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
    static std::string ConfigPath = "/tmp/qt_fuzz_screens.json";
    if (std::FILE* F = std::fopen(ConfigPath.c_str(), "w")) {
        std::fputs(ScreensConfig, F);
        std::fclose(F);
    }
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + ConfigPath).c_str(), 1);
    setenv("QT_ACCESSIBILITY", "1", 1);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    __lsan_disable(); // Qt's, the QML engine's and fontconfig's caches live until exit
    // Never destroyed: at exit Qt's own statics go first, and the application's end needs them.
    static QApplication* App = std::make_unique<QApplication>(*Argc, *Argv).release();
    (void)App;
    PrepareWidgetFace();
    PrepareQuickFace();
    QApplication::processEvents();
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0) return 0;
    TFuzzInput In(Data + 1, Size - 1);
    if (Data[0] & 1)
        FuzzQuickFace(In);
    else
        FuzzWidgetFace(In);
    QApplication::processEvents();
    return 0;
}
