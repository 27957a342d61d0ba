/*
 * Pins the column sums of the built-in composition tables, so that a changed figure shows up even
 * where a column does not add up to 100. The sums are built in the same order as the expected
 * rows, the phase table first and then one row for each phase.
 */
#include <karvo/system/CompositionTables.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace karvo;

namespace {

TEST(CompositionTablesTest, ColumnSumsAreAsStored) {
    // Hundredths of each column sum: first mole, first mass, second mole, second mass.
    struct TSums {
        const char* Table;
        long long Sums[4];
    };
    const auto Sum = [](auto Values, int Count) {
        double S = 0;
        for (int I = 0; I < Count; ++I)
            S += Values[I];
        // Rounding to whole hundredths removes the noise of float addition: the first mole column
        // of the phases adds up to 100.00 and gives 10000.
        return std::llround(S * 100);
    };
    std::vector<TSums> Actual,
        Expected = {
            {"phases", {10000, 10001, 4370, 5877}},    {"phase 1", {10000, 10000, 6223, 6664}},
            {"phase 2", {9000, 10000, 0, 0}},          {"phase 3", {10000, 10001, 10000, 10001}},
            {"phase 4", {10000, 10000, 10000, 11533}}, {"phase 5", {10000, 10000, 10000, 10000}},
        };
    TSums Phases{"phases", {}};
    for (int S = 0; S < 2; ++S)
        for (int U = 0; U < 2; ++U)
            Phases.Sums[2 * S + U] = Sum(PhaseFractions[S][U], PhaseCount);
    Actual.push_back(Phases);
    // Needs one name for each phase, as the loop indexes it up to PhaseCount.
    const char* Tables[] = {"phase 1", "phase 2", "phase 3", "phase 4", "phase 5"};
    for (int P = 0; P < PhaseCount; ++P) {
        TSums Phase{Tables[P], {}};
        for (int S = 0; S < 2; ++S)
            for (int U = 0; U < 2; ++U)
                Phase.Sums[2 * S + U] = Sum(ComponentFractions[P][S][U], ComponentCounts[P]);
        Actual.push_back(Phase);
    }
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        EXPECT_STREQ(Actual[I].Table, Expected[I].Table);
        for (int C = 0; C < 4; ++C)
            EXPECT_EQ(Actual[I].Sums[C], Expected[I].Sums[C])
                << Expected[I].Table << " column " << C;
    }
    for (int P = 0; P < PhaseCount; ++P)
        for (int S = 0; S < 2; ++S)
            for (int U = 0; U < 2; ++U)
                for (float V : ComponentFractions[P][S][U])
                    EXPECT_LE(V, 100.0f);
}

} // namespace
