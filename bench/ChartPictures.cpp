#include "ChartPictures.h"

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
