/*
 * Looks for the module in two folders, loads the first that opens, finds its entry by name and
 * hands over the options. The exit status is the entry's own, or 1 when loading fails.
 */
#include "WindowModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Beside the program in the build tree; KARVO_RENDER_MODULE_DIR, relative to the program's
// folder, once installed.
void* LoadModule(std::string& Errors) {
    std::error_code Ignored;
    const fs::path Folder = fs::read_symlink("/proc/self/exe", Ignored).parent_path();
    for (const fs::path& Dir : {Folder, Folder / KARVO_RENDER_MODULE_DIR}) {
        const fs::path File = Dir / KARVO_RENDER_MODULE;
        if (!fs::exists(File, Ignored)) continue;
        if (void* Module = dlopen(File.c_str(), RTLD_NOW | RTLD_LOCAL)) return Module;
        // The search goes on after a file that fails to load, so Errors can hold a reason from
        // each folder.
        Errors += std::string("; ") + dlerror();
    }
    if (Errors.empty()) Errors = "; " KARVO_RENDER_MODULE " not found";
    return nullptr;
}

} // namespace

int RunWindowModule(const TRenderOptions& Options, char* Argv0) {
    std::string Errors;
    // Never closed: Qt leaves exit handlers in it.
    void* Module = LoadModule(Errors);
    void* Entry = Module ? dlsym(Module, "KarvoRenderWindow") : nullptr;
    if (!Entry) {
        // The module did load, so the reason is now dlsym's and replaces what an earlier folder
        // left.
        if (Module) Errors = std::string("; ") + dlerror();
        std::fprintf(stderr, "karvo-render: cannot load the window's module%s\n", Errors.c_str());
        return 1;
    }
    // The type comes from the header's declaration, so the call follows any change made there.
    return reinterpret_cast<decltype(&KarvoRenderWindow)>(Entry)(Options, Argv0);
}
