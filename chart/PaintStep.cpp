/*
 * Finds which inputs made a paint step fail by running its arithmetic again through the probe,
 * once per input, and writes the culprits as text into the fault.
 */
#include "PaintStep.h"

#include <karvo/platform/Numerics.h>

#include <array>
#include <string>

namespace karvo {

namespace {

std::string InputText(const TStepInput& I) {
    std::string Name = I.Bar ? "bar " + std::to_string(I.Bar) + "." + I.Name : I.Name;
    switch (I.Kind) {
    case TStepInput::ikInt:
        return Name + " = " + std::to_string(static_cast<long long>(I.Value));
    case TStepInput::ikBool:
        return Name + " = " + (I.Value != 0 ? "True" : "False");
    case TStepInput::ikFloat:
        break;
    }
    // Narrowed back first, so the text comes from the float, not from its widened double.
    return Name + " = " + ShortestText(static_cast<float>(I.Value));
}

constexpr std::size_t MaxInputs = 4;

// Runs inside RunStep's handler: an exception leaving here would replace the one RunStep passes
// on.
bool Passes(TStepProbe Probe, const TKarvoLayout& Layout, const double* Values) {
    try {
        Probe(Values, Layout);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void NoteStepFault(TPaintFault& Fault, const char* Step, TStepProbe Probe,
                   const TKarvoLayout& Layout, std::span<const TStepInput> Inputs) {
    // A non-empty Step marks a fault already noted; more than MaxInputs inputs leave no note.
    if (!Fault.Step.empty() || Inputs.size() > MaxInputs) return;
    Fault.Step = Step;
    std::array<double, MaxInputs> Values{};
    for (std::size_t K = 0; K < Inputs.size(); ++K)
        Values[K] = Inputs[K].Value;
    for (std::size_t K = 0; K < Inputs.size(); ++K) {
        // A fresh copy each turn keeps the trials apart: inputs {A, B} are tried as {neutral, B},
        // then {A, neutral}.
        std::array<double, MaxInputs> Changed = Values;
        Changed[K] = Inputs[K].Neutral;
        if (Passes(Probe, Layout, Changed.data())) Fault.Causes.push_back(InputText(Inputs[K]));
    }
    // Reached, for example, when two inputs each fail the step on their own, so neutralising one
    // is not enough.
    if (Fault.Causes.empty())
        for (const TStepInput& I : Inputs)
            Fault.Causes.push_back(InputText(I));
}

} // namespace karvo
