// The reference pictures of tests/golden/ and the karvo-render arguments that make them.
#pragma once

#include <QStringList>

#include <ostream>

namespace {

struct TGoldenCase {
    const char* Name; // the picture is tests/golden/Name.png
    QStringList Args; // karvo-render's arguments, without -o
};

void PrintTo(const TGoldenCase& C, std::ostream* Out) {
    *Out << C.Name;
}

const TGoldenCase GoldenCases[] = {
    {"demo-start", {"--demo"}},
    {"demo-two-ticks", {"--demo", "--ticks", "2"}},
    {"demo-mass", {"--demo", "--units", "mass"}},
    {"demo-value-tip", {"--demo", "--press", "right:Karvo1:230,150"}},
    // Both charts labelled: at the window's own size only the upper has room for its labels.
    {"demo-labels", {"--demo", "--set", "ValueLabels=vlAuto"}},
    {"demo-labels-large", {"--demo", "--size", "1000x800", "--set", "ValueLabels=vlAuto"}},
    {"marks-and-arrows",
     {"--size", "578x279",         "--set", "PaperColor=clSilver", "--set", "SecondSerieMarks=True",
      "--set",  "Bars=5",          "--set", "CurrentBar=4",        "--bar", "1.Color=clRed",
      "--bar",  "1.FirstSerie=70", "--bar", "1.SecondSerie=20",    "--bar", "2.Color=clLime",
      "--bar",  "2.FirstSerie=15", "--bar", "2.SecondSerie=85",    "--bar", "3.Color=clYellow",
      "--bar",  "3.FirstSerie=50", "--bar", "3.SecondSerie=52",    "--bar", "4.Color=clAqua",
      "--bar",  "4.FirstSerie=95", "--bar", "4.SecondSerie=5",     "--bar", "5.Color=clTeal",
      "--bar",  "5.FirstSerie=1",  "--bar", "5.SecondSerie=0"}},
    {"legend-current-bar", {"--size", "578x279",
                            "--set",  "PaperColor=clSilver",
                            "--set",  "Title=Phases",
                            "--set",  "Caption=Mole Fraction in %",
                            "--set",  "Bars=6",
                            "--set",  "CurrentBar=3",
                            "--bar",  "1.Name=Liquid",
                            "--bar",  "1.Color=clBlue",
                            "--bar",  "2.Name=Cristobalite",
                            "--bar",  "2.Color=clGreen",
                            "--bar",  "3.Name=Zircon",
                            "--bar",  "3.Color=clRed",
                            "--bar",  "4.Name=",
                            "--bar",  "5.Name=Na2ZrSiO5 with a long name",
                            "--bar",  "6.Color=clOlive"}},
    {"enlarge-me", {"--size", "200x150", "--set", "Title=Too small"}},
};

} // namespace
