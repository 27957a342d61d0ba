// Any bytes as a system file: the reader refuses them with one line naming the input, or gives
// a system within every limit that reads back unchanged from the text it writes of it.
#include <karvo/system/SystemFile.h>

#include <karvo/BarInfo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace karvo;

namespace {

// Aborts instead of returning a result, so the fuzzer keeps the input that broke the rule; unlike
// assert, it also works with NDEBUG defined.
void Check(bool Condition, const char* What) {
    if (Condition) return;
    std::fprintf(stderr, "system_fuzz: %s\n", What);
    std::abort();
}

// Steps through the text by the length Utf8Prefix gives for one character. A lone byte of 0x80 or
// more is malformed, as UTF-8 needs at least two bytes there: C3 A9 passes, A9 alone does not.
bool WellFormedUtf8(std::string_view Text) {
    while (!Text.empty()) {
        const std::size_t Length = Utf8Prefix(Text, 1);
        if (Length == 1 && static_cast<unsigned char>(Text[0]) >= 0x80) return false;
        Text.remove_prefix(Length);
    }
    return true;
}

// The name fits when cutting it to MaxNameLength removes nothing; an empty name passes.
bool ShortName(const std::string& Name) {
    return Utf8Prefix(Name, MaxNameLength) == Name.size();
}

// The finite test is needed for NaN, which is neither below 0 nor above 100.
bool Percent(const TFractions& Fractions) {
    for (const auto& Serie : Fractions)
        for (float V : Serie)
            if (!std::isfinite(V) || V < 0 || V > 100) return false;
    return true;
}

void CheckLimits(const TSystem& S) {
    Check(!S.Title.empty(), "empty title");
    for (int T : S.Temperatures)
        Check(T >= MinTemperature && T <= MaxTemperature, "temperature out of range");
    Check(!S.Phases.empty() && S.Phases.size() <= MaxSystemPhases, "phase count");
    for (const TPhase& P : S.Phases) {
        Check(ShortName(P.Name), "long phase name");
        Check(Percent(P.Share), "share out of range");
        Check(!P.Components.empty() && P.Components.size() <= MaxSystemComponents,
              "component count");
        for (const TPhaseComponent& C : P.Components) {
            Check(ShortName(C.Name), "long component name");
            Check(Percent(C.Fractions), "fraction out of range");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    TSystem System;
    // Only ESystemFileError counts as a refusal; any other exception escapes and ends the run as a
    // failure.
    try {
        System = ParseSystem(Text, "input");
    } catch (const ESystemFileError& E) {
        const std::string_view Message = E.what();
        Check(Message.starts_with("input:"), "a message that does not name the input");
        Check(Message.find('\n') == std::string_view::npos, "a message of more than one line");
        Check(WellFormedUtf8(Message), "a message that is not UTF-8");
        return 0;
    }
    CheckLimits(System);
    // Compares systems, not texts, so the written layout may differ from the input's. This parse
    // is outside the try, so refusing the written text fails too.
    Check(ParseSystem(SystemFileText(System), "written") == System, "written text reads back");
    return 0;
}
