// The reference pictures of tests/golden/ and the karvo-render arguments that make them.
#pragma once

#include <QStringList>

#include <ostream>

namespace {

// One parameter of GoldenPictureTest, which renders Args and compares the result with the picture
// Name leads to. The unnamed namespace gives each source file that includes this header its own
// type, PrintTo and table, so these definitions can stand in a header without clashing at link
// time.
struct TGoldenCase {
    // Has to stay unique and made of letters, digits and hyphens. It also names the working files
    // Name.actual.png and Name.diff.png, and becomes the test's name once each hyphen is an
    // underscore, so demo-labels and demo_labels together would give two tests one name, which
    // googletest refuses. Renaming a case means renaming its picture too.
    const char* Name; // the picture is tests/golden/Name.png
    // Each element is one whole argument, so a value holding spaces, such as Caption=Mole Fraction
    // in %, needs no quotes. An option and its value are two neighbouring elements here and have
    // to stay together when the list is reordered. The test adds -o and the output file to a copy
    // of the list.
    QStringList Args; // karvo-render's arguments, without -o
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TGoldenCase. Messages about a case then show it as, say, ranges; without this function
// googletest falls back to dumping the bytes of the struct, pointers included.
void PrintTo(const TGoldenCase& C, std::ostream* Out) {
    *Out << C.Name;
}

// Each entry becomes one test, and outside a regenerating run a new one fails until its reference
// picture exists. demo-labels and demo-labels-large differ only in --size. In ranges, bar 1 has
// 53.73 within 51.2 to 55.9, bar 2 reaches down to -3, bar 3 up to 120, and bar 4 gives no range.
// In log-scale the lowest FirstSerie is bar 3's, 0.005 in a range from 0.001 to 0.02. Changing
// such a number can drop the situation the picture is there to show.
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
    // Whiskers closed, open below zero, open above the limit, and none; a label that keeps off
    // its whisker.
    {"ranges", {"--size", "578x279",          "--set", "PaperColor=clSilver",
                "--set",  "Bars=4",           "--set", "ValueLabels=vlAuto",
                "--set",  "ValueMask=0",      "--set", "SecondSerieMarks=True",
                "--bar",  "1.Color=clRed",    "--bar", "1.FirstSerie=53.73",
                "--bar",  "1.FirstLow=51.2",  "--bar", "1.FirstHigh=55.9",
                "--bar",  "2.Color=clLime",   "--bar", "2.FirstSerie=14.17",
                "--bar",  "2.FirstLow=-3",    "--bar", "2.FirstHigh=30",
                "--bar",  "3.Color=clYellow", "--bar", "3.FirstSerie=90",
                "--bar",  "3.FirstLow=80",    "--bar", "3.FirstHigh=120",
                "--bar",  "4.Color=clAqua",   "--bar", "4.FirstSerie=30",
                "--bar",  "1.SecondSerie=40", "--bar", "2.SecondSerie=14",
                "--bar",  "3.SecondSerie=95", "--bar", "4.SecondSerie=30"}},
    // Trace amounts by decades: one below the lower limit drawn empty, a range reaching below
    // it, marks and their arrows on the same scale.
    {"log-scale", {"--size", "578x279",
                   "--set",  "PaperColor=clSilver",
                   "--set",  "LogScale=True",
                   "--set",  "Bars=5",
                   "--set",  "SecondSerieMarks=True",
                   "--bar",  "1.Color=clRed",
                   "--bar",  "1.FirstSerie=53.73",
                   "--bar",  "1.SecondSerie=7.6",
                   "--bar",  "2.Color=clLime",
                   "--bar",  "2.FirstSerie=0.05",
                   "--bar",  "2.SecondSerie=0.05",
                   "--bar",  "2.FirstLow=0.02",
                   "--bar",  "2.FirstHigh=0.09",
                   "--bar",  "3.Color=clYellow",
                   "--bar",  "3.FirstSerie=0.005",
                   "--bar",  "3.SecondSerie=1",
                   "--bar",  "3.FirstLow=0.001",
                   "--bar",  "3.FirstHigh=0.02",
                   "--bar",  "4.Color=clAqua",
                   "--bar",  "4.FirstSerie=2.5",
                   "--bar",  "4.SecondSerie=2.5",
                   "--bar",  "5.Color=clTeal",
                   "--bar",  "5.FirstSerie=100",
                   "--bar",  "5.SecondSerie=0"}},
    // Every bar in one colour, told apart by its hatch: the pressed bar's, marks over them, each
    // legend swatch with its bar's.
    {"hatches", {"--size", "578x279",
                 "--set",  "PaperColor=clSilver",
                 "--set",  "Bars=8",
                 "--set",  "CurrentBar=3",
                 "--set",  "SecondSerieMarks=True",
                 "--set",  "BarPatterns=bpHatches",
                 "--bar",  "1.Color=clGreen",
                 "--bar",  "1.FirstSerie=25",
                 "--bar",  "2.Color=clGreen",
                 "--bar",  "2.FirstSerie=35",
                 "--bar",  "3.Color=clGreen",
                 "--bar",  "3.FirstSerie=45",
                 "--bar",  "4.Color=clYellow",
                 "--bar",  "4.FirstSerie=55",
                 "--bar",  "5.Color=clGreen",
                 "--bar",  "5.FirstSerie=65",
                 "--bar",  "6.Color=clGreen",
                 "--bar",  "6.FirstSerie=75",
                 "--bar",  "7.Color=clGreen",
                 "--bar",  "7.FirstSerie=85",
                 "--bar",  "8.Color=clGreen",
                 "--bar",  "8.FirstSerie=95",
                 "--bar",  "1.SecondSerie=85",
                 "--bar",  "2.SecondSerie=37",
                 "--bar",  "3.SecondSerie=65",
                 "--bar",  "6.SecondSerie=35"}},
};

} // namespace
