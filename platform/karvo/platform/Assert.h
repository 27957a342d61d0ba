// Checks of the preconditions that the headers state. They are active where KARVO_ASSERTIONS is
// set (the test and sanitizer builds, see CMakeLists.txt) and cost nothing elsewhere.
#pragma once

namespace karvo {

/// Writes the failed condition and where it is to stderr, and aborts.
[[noreturn]] void AssertionFailed(const char* Condition, const char* File, int Line);

} // namespace karvo

#if KARVO_ASSERTIONS
#define KARVO_ASSERT(Condition)                                                                    \
    ((Condition) ? void(0) : ::karvo::AssertionFailed(#Condition, __FILE__, __LINE__))
#else
// Not evaluated, but still compiled, so a check cannot rot unseen.
#define KARVO_ASSERT(Condition) ((void)sizeof(bool(Condition)))
#endif
