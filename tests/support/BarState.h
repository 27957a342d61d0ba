// A chart's shown bar records as plain values, so that a test compares them whole.
#pragma once

#include <karvo/Karvo.h>

#include <string>
#include <vector>

struct TBarState {
    std::string Name;
    karvo::TColor Color;
    float FirstSerie, SecondSerie;
    friend bool operator==(const TBarState&, const TBarState&) = default;
};

// The records of the bars Chart shows, in order.
inline std::vector<TBarState> Shown(const karvo::TKarvo& Chart) {
    std::vector<TBarState> Result;
    for (int I = 0; I < Chart.ShownBars(); ++I) {
        const karvo::TBarInfo& B = Chart.BarList()[I];
        Result.push_back({B.Name.str(), B.Color, B.FirstSerie, B.SecondSerie});
    }
    return Result;
}
