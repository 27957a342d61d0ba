/*
 * Prints the failed condition and its place to stderr, then aborts the process.
 */
#include <karvo/platform/Assert.h>

#include <cstdio>
#include <cstdlib>

namespace karvo {

void AssertionFailed(const char* Condition, const char* File, int Line) {
    std::fprintf(stderr, "%s:%d: KARVO_ASSERT(%s) failed\n", File, Line, Condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace karvo
