// A paint step that, when its arithmetic raises, notes which of its inputs made it fail before
// the exception unwinds further: the render tool and the hosts only print the note.
#pragma once

#include <karvo/Karvo.h>
#include <karvo/KarvoLayout.h>
#include <karvo/platform/Numerics.h>

#include <span>

namespace karvo {

// One input of a step: its value and one the step never fails on.
struct TStepInput {
    enum TKind { ikInt, ikBool, ikFloat };
    const char* Name;
    int Bar; // named "bar Bar.Name" when not 0
    TKind Kind;
    double Value;
    double Neutral;
};

// The step's arithmetic again on the inputs' values in order, for trying neutral values.
using TStepProbe = void (*)(const double* Values, const TKarvoLayout& Layout);

// Notes Step in Fault with the inputs that alone let Probe through at their neutral value,
// or all of them when none does. The first note of a paint stands.
void NoteStepFault(TPaintFault& Fault, const char* Step, TStepProbe Probe,
                   const TKarvoLayout& Layout, std::span<const TStepInput> Inputs);

// Runs Body, the step; an EMathError it raises is noted from the array of inputs that Inputs()
// makes (only then, so a paint that succeeds pays nothing) and passes on unchanged.
template <class TInputs, class TBody>
auto RunStep(TPaintFault& Fault, const char* Step, TStepProbe Probe, const TKarvoLayout& Layout,
             TInputs&& Inputs, TBody&& Body) -> decltype(Body()) {
    try {
        return Body();
    } catch (const EMathError&) {
        const auto List = Inputs();
        NoteStepFault(Fault, Step, Probe, Layout, List);
        throw;
    }
}

} // namespace karvo
