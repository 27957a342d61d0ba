// The logarithmic scale and the bars' ranges for the chart fuzzer, kept in one piece: writes of
// any bits (refusals checked for a reason and for leaving things as they were), and the two
// hooks that bring them into a sane state and onto a fresh chart.
#pragma once

#include "FuzzInput.h"

#include <karvo/Karvo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace scalerangefuzz {

[[noreturn]] inline void Fail(const char* What) {
    std::fprintf(stderr, "karvo_fuzz: %s\n", What);
    std::abort();
}

// A refusal must say why and leave the value as it was.
template <class TWrite, class TUnchanged>
void ExpectRefusal(TWrite&& Write, TUnchanged&& Unchanged, const char* What) {
    try {
        Write();
    } catch (const std::invalid_argument& E) {
        if (E.what()[0] == '\0') Fail(What);
        if (!Unchanged()) Fail(What);
        return;
    }
    Fail(What);
}

// One write: LogScale, LowerLimit of any bits, a record's range of any bits, one crafted to lie
// below the lower limit or upside down, or none.
inline void WriteScaleOrRange(karvo::TKarvo& C, TFuzzInput& In) {
    const std::uint8_t What = In.Byte();
    karvo::TBarInfo& Info = C.BarList()[int(In.Byte() % karvo::TKarvo::BarRecordCount)];
    switch (What % 5) {
    case 0:
        C.SetLogScale(In.Bool());
        break;
    case 1: {
        const float Old = C.LowerLimit(), V = In.FloatBits();
        if (std::isfinite(V) && V > 0) {
            C.SetLowerLimit(V);
            if (C.LowerLimit() != V) Fail("a lower limit above 0 was not stored");
        } else {
            ExpectRefusal([&] { C.SetLowerLimit(V); }, [&] { return C.LowerLimit() == Old; },
                          "a lower limit not above 0 was taken, or refused without a reason");
        }
        break;
    }
    case 2:
    case 3: {
        float Low = In.FloatBits(), High = In.FloatBits();
        if (What % 5 == 3) {
            // Below the lower limit, or Low above High.
            Low = C.LowerLimit() / 10;
            High = In.Bool() ? C.LowerLimit() / 2 : Low / 2;
        }
        const karvo::TBarRange Old = Info.FirstRange;
        if (std::isfinite(Low) && std::isfinite(High) && Low <= High) {
            Info.FirstRange.Set(Low, High);
            if (!Info.FirstRange.Has() || Info.FirstRange.Low() != Low)
                Fail("a range in order was not stored");
        } else {
            ExpectRefusal([&] { Info.FirstRange.Set(Low, High); },
                          [&] { return Info.FirstRange == Old; },
                          "a range out of order or not finite was taken, or without a reason");
        }
        break;
    }
    default:
        Info.FirstRange.Clear();
        break;
    }
    if (In.Bool()) C.Invalidate();
}

// A logarithmic scale needs room under the settled UpperLimit; ranges of any finite ends paint.
inline void Settle(karvo::TKarvo& C) {
    if (!(C.LowerLimit() < C.UpperLimit())) C.SetLowerLimit(C.UpperLimit() / 1e4f);
}

inline void CopyTo(const karvo::TKarvo& From, karvo::TKarvo& To) {
    To.SetLogScale(From.LogScale());
    To.SetLowerLimit(From.LowerLimit());
    for (int I = 0; I < From.BarList().Count(); ++I)
        To.BarList()[I].FirstRange = From.BarList()[I].FirstRange;
}

} // namespace scalerangefuzz
