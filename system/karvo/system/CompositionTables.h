// The make-up of the oxide system: five phases with their shares of the system, and each
// phase's composition in oxide components, in mole and mass percent, at two temperatures.
#pragma once

#include <karvo/system/System.h>

#include <karvo/platform/Types.h>

#include <array>
#include <span>
#include <string_view>

namespace karvo {

constexpr int PhaseCount = 5;
constexpr int MaxComponents = 9;

// The system's title, also the main window's caption, and the temperatures of the two series
// in degrees Celsius.
inline constexpr char SystemTitle[] = "Oxide System Phase Composition";
inline constexpr std::array<int, 2> SerieTemperatures = {1200, 1000};

// Phases 1 to 5 at index 0 to 4.
extern const std::array<std::string_view, PhaseCount> PhaseNames;
extern const std::array<TColor, PhaseCount> PhaseColors;
// [series][unit][phase - 1]
extern const std::array<std::array<std::array<float, PhaseCount>, 2>, 2> PhaseFractions;

extern const std::array<int, PhaseCount> ComponentCounts;
// The colour of component position 1 to 9 (index 0 to 8), whatever the phase.
extern const std::array<TColor, MaxComponents> ComponentColors;
// [phase - 1][position - 1]; positions beyond the phase's ComponentCounts are empty.
extern const std::array<std::array<std::string_view, MaxComponents>, PhaseCount> ComponentNames;
// [phase - 1][series][unit][position - 1]; positions beyond ComponentCounts hold 0.
extern const std::array<std::array<std::array<std::array<float, MaxComponents>, 2>, 2>, PhaseCount>
    ComponentFractions;

} // namespace karvo
