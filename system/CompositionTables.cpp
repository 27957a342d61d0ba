/*
 * Keeps the composition data as rows that read like a printed table and rearranges them at compile
 * time into the exported arrays. Phases and components are tied together by index alone: row P of
 * Phases belongs to Components[P] and ComponentCounts[P], so a reordering must be made in all
 * three. Because the exported arrays are constinit, they are ready before any dynamic
 * initialisation runs and can be read from other static initialisers.
 */
#include <karvo/system/CompositionTables.h>

namespace karvo {

namespace {

// One row of a table: a name and its four values, {{first mole, first mass},
// {second mole, second mass}}.
struct TRow {
    std::string_view Name;
    float Values[2][2];
};

// Values is indexed as in TRow: first the series, then 0 for mole and 1 for mass.
struct TPhaseRow {
    std::string_view Name;
    TColor Color;
    float Values[2][2];
};

// clang-format off
constexpr TPhaseRow Phases[PhaseCount] = {
    //  name                            colour    first: mole  mass     second: mole  mass
    {"Liquid",                          clBlue,  {{53.73f, 34.97f}, { 7.60f,  2.80f}}},
    {"(Zr,U,Ca)O2 (tetr) ss",           clGreen, {{14.17f, 17.33f}, { 0.00f,  0.00f}}},
    {"0.25Na2ZrSiO5",                   clGreen, {{ 7.52f,  4.31f}, { 8.02f,  4.60f}}},
    {"0.5(Ca,Fe,Mg)BO2.5 ss",           clGreen, {{ 8.47f,  4.01f}, { 9.50f,  4.46f}}},
    {"Uranite (U,Zr,Ca,Fe,Mg)O2 ss",    clGreen, {{16.11f, 39.39f}, {18.58f, 46.91f}}},
};

// Indexed by a component's place within its phase, so the same colour stands for different
// components in different phases. The longest phase, with nine rows, uses all nine.
constexpr TColor Colors[MaxComponents] = {
    clAqua, clLime, clYellow, clBlue, clGreen, clOlive, clTeal, clNavy, clMaroon,
};

//                              first: mole    mass     second: mole   mass
constexpr TRow Phase1[] = {
    {"AlO1.5",                  {{ 2.88f,  2.11f}, { 15.00f,  19.40f}}},
    {"BO1.5",                   {{ 6.29f,  3.14f}, {  0.00f,   0.00f}}},
    {"CaO",                     {{14.14f, 11.38f}, {  0.00f,   0.00f}}},
    {"FeO",                     {{34.78f, 35.88f}, {  0.00f,   0.00f}}},
    {"MgO",                     {{ 1.95f,  1.13f}, {  0.00f,   0.00f}}},
    {"NaO0.5",                  {{ 5.96f,  2.65f}, { 33.55f,  26.38f}}},
    {"SiO2",                    {{28.49f, 24.58f}, { 13.68f,  20.86f}}},
    {"UO2",                     {{ 4.45f, 17.25f}, {  0.00f,   0.00f}}},
    {"ZrO2",                    {{ 1.06f,  1.88f}, {  0.00f,   0.00f}}},
};
// The second series is zero throughout, in step with this phase's zero share in Phases.
constexpr TRow Phase2[] = {
    {"UO2",                     {{ 5.19f, 10.71f}, {  0.00f,   0.00f}}},
    {"ZrO2",                    {{84.81f, 89.29f}, {  0.00f,   0.00f}}},
};
// The formula Na2ZrSiO5 fixes NaO0.5, SiO2 and ZrO2 at 2:1:1, hence 50, 25 and 25 by mole, the
// same in both series.
constexpr TRow Phase3[] = {
    {"NaO0.5",                  {{50.00f, 25.27f}, { 50.00f,  25.27f}}},
    {"SiO2",                    {{25.00f, 24.50f}, { 25.00f,  24.50f}}},
    {"ZrO2",                    {{25.00f, 50.24f}, { 25.00f,  50.24f}}},
};
constexpr TRow Phase4[] = {
    {"BO0.5",                   {{50.00f, 34.36f}, { 50.00f,  50.00f}}},
    {"CaO",                     {{16.74f, 18.53f}, { 17.18f,  19.19f}}},
    {"FeO",                     {{33.15f, 47.02f}, { 31.51f,  45.09f}}},
    {"MgO",                     {{ 0.11f,  0.09f}, {  1.31f,   1.05f}}},
};
constexpr TRow Phase5[] = {
    {"CaO",                     {{ 3.92f,  0.84f}, {  0.00f,   0.00f}}},
    {"UO2",                     {{96.08f, 99.16f}, {100.00f, 100.00f}}},
};
// clang-format on

constexpr std::span<const TRow> Components[PhaseCount] = {Phase1, Phase2, Phase3, Phase4, Phase5};

} // namespace

// The views point at string literals, which live as long as the program, so copying them out of
// the rows is enough.
constinit const std::array<std::string_view, PhaseCount> PhaseNames = [] {
    std::array<std::string_view, PhaseCount> Names;
    for (int P = 0; P < PhaseCount; ++P)
        Names[P] = Phases[P].Name;
    return Names;
}();

// Result has no initial value, so the loop has to fill every element.
constinit const std::array<TColor, PhaseCount> PhaseColors = [] {
    std::array<TColor, PhaseCount> Result;
    for (int P = 0; P < PhaseCount; ++P)
        Result[P] = Phases[P].Color;
    return Result;
}();

// The phase index moves from first to last, so that [S][U] picks one series in one unit as a plain
// array over the phases. For example, [1][0][2] is the third phase's second mole value, 8.02.
constinit const std::array<std::array<std::array<float, PhaseCount>, 2>, 2> PhaseFractions = [] {
    std::array<std::array<std::array<float, PhaseCount>, 2>, 2> Result{};
    for (int S = 0; S < 2; ++S)
        for (int U = 0; U < 2; ++U)
            for (int P = 0; P < PhaseCount; ++P)
                Result[S][U][P] = Phases[P].Values[S][U];
    return Result;
}();

// Tells how many of a phase's MaxComponents slots are filled; readers must stop there.
constinit const std::array<int, PhaseCount> ComponentCounts = {9, 2, 3, 4, 2};

constinit const std::array<TColor, MaxComponents> ComponentColors = [] {
    std::array<TColor, MaxComponents> Result;
    for (int K = 0; K < MaxComponents; ++K)
        Result[K] = Colors[K];
    return Result;
}();

// The braces after Result matter: shorter phases leave slots unwritten, and these stay empty
// names. The second phase fills slots 0 and 1 only.
constinit const std::array<std::array<std::string_view, MaxComponents>, PhaseCount> ComponentNames =
    [] {
        std::array<std::array<std::string_view, MaxComponents>, PhaseCount> Result{};
        for (int P = 0; P < PhaseCount; ++P)
            for (std::size_t K = 0; K < Components[P].size(); ++K)
                Result[P][K] = Components[P][K].Name;
        return Result;
    }();

// Indexed by phase, series, unit and component: [4][0][1][1] is UO2 in the fifth phase, first
// series, by mass, 99.16. Unfilled slots are 0, which looks the same as a listed component with a
// zero share, so only ComponentCounts tells them apart.
constinit const std::array<std::array<std::array<std::array<float, MaxComponents>, 2>, 2>,
                           PhaseCount>
    ComponentFractions = [] {
        std::array<std::array<std::array<std::array<float, MaxComponents>, 2>, 2>, PhaseCount>
            Result{};
        for (int P = 0; P < PhaseCount; ++P)
            for (int S = 0; S < 2; ++S)
                for (int U = 0; U < 2; ++U)
                    for (std::size_t K = 0; K < Components[P].size(); ++K)
                        Result[P][S][U][K] = Components[P][K].Values[S][U];
        return Result;
    }();

// Adding or removing a row stops the build here. The numbers are compared with the row tables, not
// with ComponentCounts, so that array has to be changed along with them.
static_assert(std::size(Phase1) == 9 && std::size(Phase2) == 2 && std::size(Phase3) == 3 &&
              std::size(Phase4) == 4 && std::size(Phase5) == 2);

} // namespace karvo
