/*
 * Counts every reported exception but prints each distinct message once; the result tells whether
 * it was new.
 */
#include <karvo/platform/ExceptionReporter.h>

namespace karvo {

bool TExceptionReporter::Report(const std::exception& E) {
    ++FCount;
    if (!FSeen.insert(E.what()).second) return false;
    if (FOut) {
        std::fprintf(FOut, "Exception: %s\n", E.what());
        std::fflush(FOut);
    }
    return true;
}

} // namespace karvo
