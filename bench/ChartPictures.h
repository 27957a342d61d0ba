// The two charts of the demonstration window as plain data, so that every library draws the
// same picture.
#pragma once

#include <karvo/platform/Types.h>

#include <string>
#include <vector>

struct TPictureBar {
    std::string Name;
    karvo::TColor Color;
    float First;
    float Second;
};

struct TChartPicture {
    int Width = 578;
    int Height = 279;
    std::string Title;
    std::string Caption = "Mole Fraction in %";
    karvo::TColor Paper = karvo::clSilver;
    float UpperLimit = 100.0f;
    int CurrentBar = 0;
    bool DownBar = true;
    bool Marks = false;
    std::vector<TPictureBar> Bars;
};

// The upper chart: the five phases in mole percent, phase 1 current.
TChartPicture UpperPicture();
// The lower chart: the nine components of phase 1.
TChartPicture LowerPicture();

// A round of the demonstration's ticks through the phases of the built-in system: after tick
// K the upper chart has phase K + 1 current and the lower chart shows that phase's components.
struct TTickRound {
    std::vector<TChartPicture> Uppers;
    std::vector<TChartPicture> Lowers;
    // The most bars a lower chart shows.
    int MostLowerBars = 0;
    std::size_t Ticks() const { return Uppers.size(); }
};
TTickRound TickRound();

// The values of a chart that changes on every render: bar Bar's value at render Step, in
// 0 to 100, without a period that a cache could learn.
float ChangingValue(unsigned Step, int Bar);

// The grid lines of the scale, as every peer draws them.
constexpr int PictureGridLines = 9;

// 0x00BBGGRR as separate channels in 0..255.
inline int RedOf(karvo::TColor C) {
    return int(karvo::ColorToRGB(C) & 0xFF);
}
inline int GreenOf(karvo::TColor C) {
    return int((karvo::ColorToRGB(C) >> 8) & 0xFF);
}
inline int BlueOf(karvo::TColor C) {
    return int((karvo::ColorToRGB(C) >> 16) & 0xFF);
}
