// A system's phases and their compositions at two temperatures: what the demonstration shows,
// built in or read from a file.
#pragma once

#include <karvo/BarInfo.h>
#include <karvo/platform/Types.h>

#include <array>
#include <string>
#include <vector>

namespace karvo {

// First series: the values at the first temperature, the bars; second series: at the second
// temperature, shown as marks.
enum TSerie { srFirst, srSecond };
enum TUnit { unMole, unMass };

// Percent, [series][unit].
using TFractions = std::array<std::array<float, 2>, 2>;

// The first series' uncertainty, [unit]: none unless the file gives one.
using TFirstRanges = std::array<TBarRange, 2>;

// A chart has 16 bar records, so a system has at most 16 phases and a phase 16 components.
inline constexpr int MaxSystemPhases = 16;
inline constexpr int MaxSystemComponents = 16;
// Names are cut to the characters a bar record holds.
inline constexpr int MaxNameLength = 50;
// Whole degrees Celsius, from absolute zero up.
inline constexpr int MinTemperature = -273;
inline constexpr int MaxTemperature = 99999;

struct TPhaseComponent {
    std::string Name;
    TColor Color = clWhite;
    TFractions Fractions{};
    TFirstRanges FirstRanges{};
    friend bool operator==(const TPhaseComponent&, const TPhaseComponent&) = default;
};

struct TPhase {
    std::string Name;
    TColor Color = clWhite;
    // The phase's share of the system.
    TFractions Share{};
    std::vector<TPhaseComponent> Components;
    // The share's first-series uncertainty.
    TFirstRanges ShareRanges{};
    friend bool operator==(const TPhase&, const TPhase&) = default;
};

struct TSystem {
    std::string Title;
    // Degrees Celsius of the first and the second series.
    std::array<int, 2> Temperatures{};
    std::vector<TPhase> Phases;
    friend bool operator==(const TSystem&, const TSystem&) = default;
};

// The oxide system of the compiled-in tables.
TSystem BuiltInSystem();

} // namespace karvo
