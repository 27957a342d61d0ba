// The fuzzers' reference: a surface drawn with every fast path compared with its twin drawn on
// plain targets (platform/PlainTarget_p.h), which must hold the same pixels.
#pragma once

#include "platform/raster/RasterTarget_p.h"
#include <karvo/platform/Surface.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Reports the first pixel, row by row, where the two surfaces differ, with What (the
// operation just done, and where in the input), then aborts. Reads the fast surface from
// FastMemory, what a host was handed to read; without it, as PixelAt does, so that nothing is
// written out and its colours stay recorded as they were. Left out of the coverage feedback:
// it reads every pixel, and only the drawing it checks should guide the fuzzer.
__attribute__((no_sanitize("coverage"))) inline void
CheckSameAsPlain(const char* Fuzzer, karvo::TSurface& Fast, karvo::TSurface& Plain,
                 const char* What, const karvo::TConstPixmap* FastMemory = nullptr) {
    if (Fast.Width() != Plain.Width() || Fast.Height() != Plain.Height()) {
        std::fprintf(stderr, "%s: after %s: the fast surface is %d x %d, the plain one %d x %d\n",
                     Fuzzer, What, Fast.Width(), Fast.Height(), Plain.Width(), Plain.Height());
        std::abort();
    }
    if (Fast.Empty()) return;
    // A plain surface's memory holds it all.
    const karvo::TConstPixmap Reference = Plain.PixelsToRead();
    std::vector<karvo::TPixel> Read(std::size_t(Fast.Width()));
    for (int Y = 0; Y < Fast.Height(); ++Y) {
        const karvo::TPixel* Got = Read.data();
        if (FastMemory)
            Got = FastMemory->Row(Y);
        else
            karvo::TargetOf(Fast).ReadRow(Y, Read.data());
        const karvo::TPixel* Want = Reference.Row(Y);
        for (int X = 0; X < Fast.Width(); ++X) {
            if (Got[X] == Want[X]) continue;
            std::fprintf(stderr,
                         "%s: after %s: pixel (%d, %d) of %d x %d is %06X drawn fast, %06X "
                         "drawn plainly\n",
                         Fuzzer, What, X, Y, Fast.Width(), Fast.Height(), unsigned(Got[X]),
                         unsigned(Want[X]));
            std::abort();
        }
    }
}
