// Replacements of malloc and the open family that count, then call the C library's own.
#include "HeapCounter.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <strings.h>

extern "C" {
// The C library's allocator under its internal names. Calling these directly spares malloc a dlsym
// lookup, which may itself allocate and so come back into malloc.
void* __libc_malloc(std::size_t Size);
void* __libc_calloc(std::size_t Count, std::size_t Size);
void* __libc_realloc(void* P, std::size_t Size);
void __libc_free(void* P);
}

namespace {

// Only the thread that switched counting on is counted.
thread_local bool GCounting = false;
// Plain integers without a lock, so only one thread at a time may be inside a TCounting scope.
// They are ready before any constructor has run, as malloc is called that early.
THeapCounts GCounts;

// A size of exactly 65536 bytes counts as large, 65535 as small.
inline void CountAllocation(std::size_t Size) {
    if (!GCounting) return;
    if (Size >= LargeAllocation)
        ++GCounts.Large;
    else
        ++GCounts.Small;
}

// Compares the end of the path without regard to case, and only if the path is at least as long as
// the suffix, since the pointer would otherwise start before the text. Nothing here allocates,
// which would add to the very counts being taken.
bool IsFontFile(const char* Path) {
    if (!Path) return false;
    const std::size_t N = std::strlen(Path);
    for (const char* Suffix : {".ttf", ".otf", ".ttc", ".pfb", ".pcf", ".pcf.gz", ".woff"}) {
        const std::size_t S = std::strlen(Suffix);
        if (N >= S && strcasecmp(Path + N - S, Suffix) == 0) return true;
    }
    return false;
}

// Counted before the real call, so an attempt that fails counts too.
inline void CountOpen(const char* Path) {
    if (!GCounting) return;
    ++GCounts.Opens;
    if (IsFontFile(Path)) ++GCounts.FontOpens;
}

// RTLD_NEXT finds the definition that follows this executable's own in the search order; a plain
// lookup would find the replacement again and recurse.
template <typename F> F Next(const char* Name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, Name));
}

// The mode argument exists only for O_CREAT and O_TMPFILE; reading it otherwise is harmless
// on this platform's calling convention but is avoided all the same.
constexpr int CreateFlags = 0100 | 020000000;

} // namespace

THeapCounts HeapCounts() {
    return GCounts;
}

// The flag holds no depth, so scopes must not be nested: the end of an inner one would stop the
// counting of the outer.
TCounting::TCounting() {
    GCounting = true;
}

TCounting::~TCounting() {
    GCounting = false;
}

extern "C" {

// operator new of the standard library comes through here as well. Whatever runs in this function
// must not allocate, or it would call itself without end.
void* malloc(std::size_t Size) {
    CountAllocation(Size);
    return __libc_malloc(Size);
}

void* calloc(std::size_t Count, std::size_t Size) {
    // The product only chooses the counter; __libc_calloc gets both factors and checks them for
    // overflow itself.
    CountAllocation(Count * Size);
    return __libc_calloc(Count, Size);
}

void* realloc(void* P, std::size_t Size) {
    // Each call counts as an allocation of the full new size, even if the block grows in place.
    CountAllocation(Size);
    return __libc_realloc(P, Size);
}

void free(void* P) {
    __libc_free(P);
}

// The real function is looked up at the first call and kept. Flags with a creation bit are
// followed by a mode, which is passed on; without one the real function gets just two arguments.
#define KARVO_OPEN_REPLACEMENT(Name)                                                               \
    int Name(const char* Path, int Flags, ...) {                                                   \
        using TOpen = int (*)(const char*, int, ...);                                              \
        static const TOpen Real = Next<TOpen>(#Name);                                              \
        CountOpen(Path);                                                                           \
        if (Flags & CreateFlags) {                                                                 \
            va_list Args;                                                                          \
            va_start(Args, Flags);                                                                 \
            const int Mode = va_arg(Args, int);                                                    \
            va_end(Args);                                                                          \
            return Real(Path, Flags, Mode);                                                        \
        }                                                                                          \
        return Real(Path, Flags);                                                                  \
    }
// The 64 variants are symbols of their own, so each needs its replacement.
KARVO_OPEN_REPLACEMENT(open)
KARVO_OPEN_REPLACEMENT(open64)

#define KARVO_OPENAT_REPLACEMENT(Name)                                                             \
    int Name(int Dir, const char* Path, int Flags, ...) {                                          \
        using TOpenAt = int (*)(int, const char*, int, ...);                                       \
        static const TOpenAt Real = Next<TOpenAt>(#Name);                                          \
        CountOpen(Path);                                                                           \
        if (Flags & CreateFlags) {                                                                 \
            va_list Args;                                                                          \
            va_start(Args, Flags);                                                                 \
            const int Mode = va_arg(Args, int);                                                    \
            va_end(Args);                                                                          \
            return Real(Dir, Path, Flags, Mode);                                                   \
        }                                                                                          \
        return Real(Dir, Path, Flags);                                                             \
    }
KARVO_OPENAT_REPLACEMENT(openat)
KARVO_OPENAT_REPLACEMENT(openat64)

#define KARVO_FOPEN_REPLACEMENT(Name)                                                              \
    FILE* Name(const char* Path, const char* Mode) {                                               \
        using TFOpen = FILE* (*)(const char*, const char*);                                        \
        static const TFOpen Real = Next<TFOpen>(#Name);                                            \
        CountOpen(Path);                                                                           \
        return Real(Path, Mode);                                                                   \
    }
KARVO_FOPEN_REPLACEMENT(fopen)
KARVO_FOPEN_REPLACEMENT(fopen64)

} // extern "C"
