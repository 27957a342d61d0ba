/*
 * Copies the constant composition tables into a TSystem, phase by phase in table order, so that
 * each phase and component holds its own two-by-two block of values.
 */
#include <karvo/system/CompositionTables.h>
#include <karvo/system/System.h>

namespace karvo {

TSystem BuiltInSystem() {
    TSystem System;
    System.Title = SystemTitle;
    System.Temperatures = SerieTemperatures;
    for (int P = 0; P < PhaseCount; ++P) {
        TPhase& Phase = System.Phases.emplace_back();
        Phase.Name = PhaseNames[P];
        Phase.Color = PhaseColors[P];
        for (int S = 0; S < 2; ++S)
            for (int U = 0; U < 2; ++U)
                Phase.Share[S][U] = PhaseFractions[S][U][P];
        for (int K = 0; K < ComponentCounts[P]; ++K) {
            TPhaseComponent& Component = Phase.Components.emplace_back();
            Component.Name = ComponentNames[P][K];
            // The colour goes by place, not by name: CaO is third in the first phase and first in
            // the fifth, so it gets two colours.
            Component.Color = ComponentColors[K];
            for (int S = 0; S < 2; ++S)
                for (int U = 0; U < 2; ++U)
                    Component.Fractions[S][U] = ComponentFractions[P][S][U][K];
        }
    }
    return System;
}

} // namespace karvo
