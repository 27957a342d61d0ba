#include "CairoLibrary_p.h"
#include <karvo/platform/Figure.h>

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace karvo {

namespace {

// Trivially destructible, so that faces freed at the process's exit can still reach Cairo.
struct TLoaded {
    TCairoLibrary Library;
    char Error[256] = {};
};

TLoaded Load() {
    TLoaded L;
    // Never closed: Cairo's faces and caches live as long as the process.
    void* Handle = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!Handle) {
        std::snprintf(L.Error, sizeof L.Error, "%s", dlerror());
        return L;
    }
#define KARVO_CAIRO_LOOKUP(Name)                                                                   \
    L.Library.Name = reinterpret_cast<decltype(&::Name)>(dlsym(Handle, #Name));                    \
    if (!L.Library.Name) {                                                                         \
        std::snprintf(L.Error, sizeof L.Error, "libcairo.so.2 has no %s", #Name);                  \
        return L;                                                                                  \
    }
    KARVO_CAIRO_FUNCTIONS(KARVO_CAIRO_LOOKUP)
#undef KARVO_CAIRO_LOOKUP
    return L;
}

} // namespace

const TCairoLibrary& Cairo() {
    static const TLoaded Loaded = Load();
    if (Loaded.Error[0] != '\0')
        throw EFigureError(std::string("PDF and EPS need the Cairo library: ") + Loaded.Error);
    return Loaded.Library;
}

} // namespace karvo
