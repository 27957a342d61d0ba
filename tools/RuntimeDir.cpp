#include "RuntimeDir.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path TempFolder() {
    std::error_code Error;
    fs::path Folder = fs::temp_directory_path(Error); // TMPDIR, else /tmp
    return Error ? fs::path("/tmp") : Folder;
}

} // namespace

TRuntimeDir::TRuntimeDir() {
    const char* Own = std::getenv("XDG_RUNTIME_DIR");
    if (Own && *Own) return;
    std::string Template = (TempFolder() / "karvo-render-runtime-XXXXXX").string();
    // mkdtemp makes the folder with mode 0700, as Qt requires of a runtime folder.
    if (!mkdtemp(Template.data())) return;
    FMade = Template;
    setenv("XDG_RUNTIME_DIR", Template.c_str(), 1);
}

TRuntimeDir::~TRuntimeDir() {
    if (FMade.empty()) return;
    unsetenv("XDG_RUNTIME_DIR");
    std::error_code Ignored;
    fs::remove_all(FMade, Ignored);
}
