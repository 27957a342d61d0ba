/*
 * Builds the data the benchmark draws: two fixed pictures, a round of pictures from the built-in
 * system, and hashed values for changing charts. TickRound starts from the fixed pictures and has
 * FromSystem replace their bars, so size, caption and limits stay the same. No state is kept
 * between calls.
 */
#include "ChartPictures.h"

#include <karvo/system/System.h>

#include <algorithm>

using namespace karvo;

TChartPicture UpperPicture() {
    TChartPicture P;
    P.Title = "Phase Composition At T=1200C";
    P.CurrentBar = 1;
    P.Bars = {
        {"Liquid", clBlue, 53.73f, 7.60f},
        {"(Zr,U,Ca)O2 (tetr) ss", clGreen, 14.17f, 0.00f},
        {"0.25Na2ZrSiO5", clGreen, 7.52f, 8.02f},
        {"0.5(Ca,Fe,Mg)BO2.5 ss", clGreen, 8.47f, 9.50f},
        {"Uranite (U,Zr,Ca,Fe,Mg)O2 ss", clGreen, 16.11f, 18.58f},
    };
    return P;
}

TChartPicture LowerPicture() {
    TChartPicture P;
    P.Title = "Composition Of Liquid";
    P.DownBar = false;
    P.Bars = {
        {"AlO1.5", clAqua, 2.88f, 15.00f}, {"BO1.5", clLime, 6.29f, 0.00f},
        {"CaO", clYellow, 14.14f, 0.00f},  {"FeO", clBlue, 34.78f, 0.00f},
        {"MgO", clGreen, 1.95f, 0.00f},    {"NaO0.5", clOlive, 5.96f, 33.55f},
        {"SiO2", clTeal, 28.49f, 13.68f},  {"UO2", clNavy, 4.45f, 0.00f},
        {"ZrO2", clMaroon, 1.06f, 0.00f},
    };
    return P;
}

namespace {

TChartPicture FromSystem(TChartPicture P, const std::vector<TPhaseComponent>& Rows) {
    P.Bars.clear();
    for (const TPhaseComponent& R : Rows)
        P.Bars.push_back(
            {R.Name, R.Color, R.Fractions[srFirst][unMole], R.Fractions[srSecond][unMole]});
    return P;
}

} // namespace

TTickRound TickRound() {
    const TSystem S = BuiltInSystem();
    std::vector<TPhaseComponent> Phases;
    // Phases are put in the form of components, so that FromSystem can fill both charts.
    for (const TPhase& Ph : S.Phases)
        Phases.push_back({Ph.Name, Ph.Color, Ph.Share});
    TTickRound Round;
    for (std::size_t K = 0; K < S.Phases.size(); ++K) {
        Round.Uppers.push_back(FromSystem(UpperPicture(), Phases));
        // Bars are counted from 1, list entries from 0.
        Round.Uppers.back().CurrentBar = int(K + 1);
        Round.Lowers.push_back(FromSystem(LowerPicture(), S.Phases[K].Components));
        Round.Lowers.back().Title = "Composition Of " + S.Phases[K].Name;
        Round.MostLowerBars = std::max(Round.MostLowerBars, int(S.Phases[K].Components.size()));
    }
    return Round;
}

float ChangingValue(unsigned Step, int Bar) {
    // A multiplicative hash of (step, bar): every render's values differ from the last ones.
    const unsigned H = (Step * 16u + unsigned(Bar)) * 2654435761u;
    // The upper 16 bits, 0 to 65535, scaled to stay below 100: step 0 and bar 1 give 40503, or
    // about 61.8.
    return float(H >> 16) * (100.0f / 65536.0f);
}
