/*
 * Moves bar data between Python and a chart's bar records. Given sequences, SetBars and
 * SetSequences follow one path: Records copies the records out under the chart's lock, the Python
 * values are converted and checked on that copy, and Store hands the first Count records back in
 * one call. An item that fails to convert therefore raises before the chart has changed. BarsOf
 * and SequenceOf read from the same kind of copy and stop at the shown count. The lock is held
 * inside Records and Store, not while these sequences are converted. DefineBar registers the
 * Python type that wraps one record.
 */
#include "PyBars.h"
#include "PyConvert.h"
#include "PyProperties.h"

#include <algorithm>
#include <vector>

namespace karvo::python {

namespace {

// The records as they are, 1..16, and how many are shown.
std::vector<TFaceBar> Records(TPyChart& Chart, int& Shown) {
    // The count and the records are read under one lock, so they belong to the same state of the
    // chart.
    const auto Held = Chart.Lock();
    // The cap keeps Shown within the vector: callers index it with each number below Shown.
    Shown = std::min<int>(Chart.Chart().Bars(), TKarvo::BarRecordCount);
    std::vector<TFaceBar> All;
    // Bar numbers start at 1, so bar B lands at index B - 1. Records past Shown are copied too, so
    // that a longer sequence can bring them into view with their other fields intact: with 3 bars
    // shown and 5 new values, records 4 and 5 keep the colours they held.
    for (int B = 1; B <= TKarvo::BarRecordCount; ++B)
        All.push_back(Chart.Face().Bar(B));
    return All;
}

// Writes the first Count records back and raises ValueError under Name if the face refuses them.
// Count must not exceed All.size(), which span::first requires. Call it without the chart's lock:
// the mutex is not recursive. If Check throws, unwinding releases the lock.
void Store(TPyChart& Chart, const std::vector<TFaceBar>& All, std::size_t Count,
           std::string_view Name) {
    const auto Held = Chart.Lock();
    Check(Name, Chart.Face().SetBarList(std::span(All).first(Count)));
}

// NumberOf settles the type but lets NaN and infinity through; CheckFinite is there for those.
double FiniteOf(std::string_view Name, py::handle Value) {
    const double Number = NumberOf(Name, Value);
    Check(Name, CheckFinite(Number));
    return Number;
}

std::string ItemName(std::string_view Sequence, std::size_t I) {
    return std::string(Sequence) + "[" + std::to_string(I) + "]";
}

} // namespace

// The list holds copies: changing a Bar taken from it leaves the chart as it is until the bars are
// given back through SetBars.
py::list BarsOf(TPyChart& Chart) {
    int Shown = 0;
    const std::vector<TFaceBar> All = Records(Chart, Shown);
    py::list Bars;
    for (int B = 0; B < Shown; ++B)
        Bars.append(py::cast(TPyBar{All[std::size_t(B)]}));
    return Bars;
}

void SetBars(TPyChart& Chart, py::handle Bars) {
    // An integer is the published Bars: how many are shown.
    if (IsInteger(Bars)) {
        // SetPropertyValue takes the chart's lock itself, so it must not be held here. The index
        // is dereferenced without a test, so the published table has to keep a property whose
        // snake name is "bars".
        SetPropertyValue(Chart, *PropertyIndex("bars"), Bars);
        return;
    }
    const std::vector<py::object> Items = ItemsOf("bars", Bars);
    int Shown = 0;
    std::vector<TFaceBar> All = Records(Chart, Shown);
    for (std::size_t I = 0; I < Items.size(); ++I) {
        if (!py::isinstance<TPyBar>(Items[I])) RaiseType(ItemName("bars", I), "not a karvo.Bar");
        // The whole record is replaced, its range included, where SetSequences changes single
        // fields.
        All[I] = Items[I].cast<const TPyBar&>().Record;
    }
    Store(Chart, All, Items.size(), "bars");
}

namespace {

// Errors of 0 or more, one a bar, from one number for all, one each, or the pair (below, above).
std::pair<std::vector<double>, std::vector<double>> ErrorsOf(py::handle Yerr, std::size_t Count) {
    std::vector<double> Below(Count), Above(Count);
    const auto Error = [](std::string_view Name, py::handle Value) {
        // NaN < 0 is false, so the finite check has to come before the sign check.
        const double E = FiniteOf(Name, Value);
        if (E < 0) RaiseValue(Name, "a negative error; errors are 0 or more below and above");
        return E;
    };
    // Fills Out with exactly Count errors. Any other length is refused, so two errors for three
    // bars raise "yerr: 2 items for 3 bars".
    const auto Each = [&](std::string_view Name, py::handle Sequence, std::vector<double>& Out) {
        const std::vector<py::object> List = ItemsOf(Name, Sequence);
        if (List.size() != Count)
            RaiseValue(Name, std::to_string(List.size()) + " items for " + std::to_string(Count) +
                                 " bars");
        for (std::size_t I = 0; I < Count; ++I)
            Out[I] = Error(ItemName(Name, I), List[I]);
    };
    // A number has no length; a sequence, an array or a text has.
    if (!py::hasattr(Yerr, "__len__")) {
        const double E = Error("yerr", Yerr);
        std::fill(Below.begin(), Below.end(), E);
        std::fill(Above.begin(), Above.end(), E);
        return {Below, Above};
    }
    // With two bars, [1, 2] holds plain numbers and means one error a bar, while [[1, 2], [3, 4]]
    // means 1 and 2 below, 3 and 4 above. A str can be iterated as well, so the test keeps it out
    // of the pair branch and it fails as an item that is not a number.
    const std::vector<py::object> List = ItemsOf("yerr", Yerr);
    // A pair of sequences is below and above; numbers are one error a bar.
    if (List.size() == 2 && py::hasattr(List[0], "__iter__") && !py::isinstance<py::str>(List[0])) {
        Each("yerr[0]", List[0], Below);
        Each("yerr[1]", List[1], Above);
    } else {
        Each("yerr", Yerr, Below);
        Above = Below;
    }
    return {Below, Above};
}

} // namespace

// The order of the steps matters. Names and values come first because either may set Count, second
// and colors are then measured against it, and yerr comes last because its ranges are built around
// the values just written. All of it happens on the copy, so an error in a later sequence leaves
// the earlier ones unapplied.
void SetSequences(TPyChart& Chart, py::handle Names, py::handle Values, py::handle Second,
                  py::handle Colors, py::handle Yerr) {
    int Shown = 0;
    std::vector<TFaceBar> All = Records(Chart, Shown);
    // Without names or values the shown count stands, and the other sequences must match it.
    std::size_t Count = std::size_t(Shown);
    // Tells whether a sequence has set the count yet; Count itself cannot, since it starts as the
    // shown count.
    std::optional<std::size_t> Given;
    // The first sequence that sets the count names it in a mismatch.
    std::string Counter;
    // With 3 bars shown, 4 values set Count to 4 and Counter to "values", and 3 colours after that
    // raise "colors: 3 items for 4 values". With neither names nor values given, 2 second values
    // raise "second: 2 items for 3 bars".
    const auto Items = [&](std::string_view Name, py::handle Sequence, bool SetsCount) {
        std::vector<py::object> List = ItemsOf(Name, Sequence);
        // Only the first of names and values sets the count; where both are given, values must
        // match names.
        if (SetsCount && !Given) {
            Given = List.size();
            Count = List.size();
            Counter = Name;
        } else if (List.size() != Count) {
            RaiseValue(Name, std::to_string(List.size()) + " items for " + std::to_string(Count) +
                                 (Counter.empty() ? " bars" : " " + Counter));
        }
        return List;
    };
    std::optional<std::vector<std::string>> Index;
    if (!Values.is_none() && Names.is_none()) Index = IndexNamesOf(Values);
    if (!Names.is_none()) {
        const std::vector<py::object> List = Items("names", Names, true);
        for (std::size_t I = 0; I < List.size(); ++I)
            All[I].Name = TextOf(ItemName("names", I), List[I]);
    }
    if (!Values.is_none()) {
        const std::vector<py::object> List = Items("values", Values, true);
        for (std::size_t I = 0; I < List.size(); ++I)
            All[I].FirstSerie = FiniteOf(ItemName("values", I), List[I]);
        // Labels and items come from separate reads of the Python object, so the loop stops at the
        // shorter of the two.
        if (Index)
            for (std::size_t I = 0; I < Index->size() && I < List.size(); ++I)
                All[I].Name = (*Index)[I];
    }
    if (!Second.is_none()) {
        const std::vector<py::object> List = Items("second", Second, false);
        for (std::size_t I = 0; I < List.size(); ++I)
            All[I].SecondSerie = FiniteOf(ItemName("second", I), List[I]);
    }
    if (!Colors.is_none()) {
        const std::vector<py::object> List = Items("colors", Colors, false);
        for (std::size_t I = 0; I < List.size(); ++I)
            All[I].Color = ParsedColorOf(ItemName("colors", I), List[I]);
    }
    if (!Yerr.is_none()) {
        // FirstSerie holds the new value if values were given, else the chart's own. A value of 10
        // with an error of 1 below and 2 above gets the range 9 to 12.
        const auto [Below, Above] = ErrorsOf(Yerr, Count);
        for (std::size_t I = 0; I < Count; ++I)
            All[I].FirstRange =
                TFaceRange{All[I].FirstSerie - Below[I], All[I].FirstSerie + Above[I]};
    }
    // A refusal is reported under the sequence that set the count, or under "bars" where none did.
    Store(Chart, All, Count, Counter.empty() ? "bars" : Counter);
}

// For "yerr" the first loop matches no branch, and List stays empty until the two inner lists are
// added at the end. A Field that is not known here gives an empty list.
py::list SequenceOf(TPyChart& Chart, std::string_view Field) {
    int Shown = 0;
    const std::vector<TFaceBar> All = Records(Chart, Shown);
    py::list List;
    for (int B = 0; B < Shown; ++B) {
        const TFaceBar& R = All[std::size_t(B)];
        if (Field == "names")
            List.append(py::str(R.Name));
        else if (Field == "values")
            List.append(R.FirstSerie);
        else if (Field == "second")
            List.append(R.SecondSerie);
        else if (Field == "colors")
            List.append(ColorText(*R.Color));
    }
    if (Field != "yerr") return List;
    py::list Below, Above;
    for (int B = 0; B < Shown; ++B) {
        const TFaceBar& R = All[std::size_t(B)];
        // The errors are worked back from the range: a value of 10 with the range 9 to 12 gives 1
        // below and 2 above. None holds the place of a bar without a range, so positions still
        // match the bars.
        Below.append(R.FirstRange ? py::object(py::float_(R.FirstSerie - R.FirstRange->Low))
                                  : py::object(py::none()));
        Above.append(R.FirstRange ? py::object(py::float_(R.FirstRange->High - R.FirstSerie))
                                  : py::object(py::none()));
    }
    // Below goes first, the order in which ErrorsOf reads a pair.
    List.append(Below);
    List.append(Above);
    return List;
}

// The constructor and the setters convert with the same functions as the sequences do, so a wrong
// value raises the same kind of error by either route. low and high have no setter: from Python, a
// Bar's range is fixed when it is made.
void DefineBar(py::module_& Module) {
    py::class_<TPyBar>(Module, "Bar",
                       "One bar's record: its name, colour, two values and, where low and high "
                       "are given, the range of its value.")
        .def(py::init([](py::handle Name, py::handle Color, py::handle Value, py::handle Second,
                         py::handle Low, py::handle High) {
                 TPyBar Bar;
                 Bar.Record.Name = TextOf("name", Name);
                 Bar.Record.Color = ParsedColorOf("color", Color);
                 Bar.Record.FirstSerie = FiniteOf("value", Value);
                 Bar.Record.SecondSerie = FiniteOf("second", Second);
                 // True when exactly one of the two is None. Both None leaves FirstRange empty.
                 if (Low.is_none() != High.is_none())
                     RaiseValue("low", "a range is both low and high, or neither");
                 if (!Low.is_none()) {
                     // Braces evaluate from left to right, so where both bounds are wrong the
                     // error names low.
                     Bar.Record.FirstRange =
                         TFaceRange{FiniteOf("low", Low), FiniteOf("high", High)};
                     // CheckBar takes the whole record, so it runs once the value and the range
                     // are both in place.
                     Check("low", CheckBar(Bar.Record));
                 }
                 return Bar;
             }),
             py::arg("name") = "", py::arg("color") = "clWhite", py::arg("value") = 0.0,
             py::arg("second") = 0.0, py::arg("low") = py::none(), py::arg("high") = py::none())
        .def_property_readonly("low",
                               [](const TPyBar& B) {
                                   return B.Record.FirstRange
                                              ? py::object(py::float_(B.Record.FirstRange->Low))
                                              : py::object(py::none());
                               })
        .def_property_readonly("high",
                               [](const TPyBar& B) {
                                   return B.Record.FirstRange
                                              ? py::object(py::float_(B.Record.FirstRange->High))
                                              : py::object(py::none());
                               })
        .def_property(
            "name", [](const TPyBar& B) { return B.Record.Name; },
            [](TPyBar& B, py::handle V) { B.Record.Name = TextOf("name", V); })
        .def_property(
            "color", [](const TPyBar& B) { return ColorText(*B.Record.Color); },
            [](TPyBar& B, py::handle V) { B.Record.Color = ParsedColorOf("color", V); })
        .def_property(
            "value", [](const TPyBar& B) { return B.Record.FirstSerie; },
            [](TPyBar& B, py::handle V) { B.Record.FirstSerie = FiniteOf("value", V); })
        .def_property(
            "second", [](const TPyBar& B) { return B.Record.SecondSerie; },
            [](TPyBar& B, py::handle V) { B.Record.SecondSerie = FiniteOf("second", V); })
        .def("__eq__",
             [](const TPyBar& A, py::handle B) {
                 // Another type compares unequal instead of raising, so bar == None is False.
                 if (!py::isinstance<TPyBar>(B)) return false;
                 const TFaceBar& R = B.cast<const TPyBar&>().Record;
                 // Numbers are compared exactly, without a tolerance.
                 return A.Record.Name == R.Name && A.Record.Color == R.Color &&
                        A.Record.FirstSerie == R.FirstSerie &&
                        A.Record.SecondSerie == R.SecondSerie &&
                        A.Record.FirstRange == R.FirstRange;
             })
        .def("__repr__", [](const TPyBar& B) {
            // Follows the constructor's argument order and adds low and high only where there is a
            // range, as in karvo.Bar('A', 'clRed', 1.0, 2.0, low=0.5, high=1.5). Python's repr
            // quotes and escapes the name, which may itself hold quotes.
            return "karvo.Bar(" + std::string(py::repr(py::str(B.Record.Name))) + ", '" +
                   ColorText(*B.Record.Color) + "', " +
                   std::string(py::repr(py::float_(B.Record.FirstSerie))) + ", " +
                   std::string(py::repr(py::float_(B.Record.SecondSerie))) +
                   (B.Record.FirstRange
                        ? ", low=" + std::string(py::repr(py::float_(B.Record.FirstRange->Low))) +
                              ", high=" +
                              std::string(py::repr(py::float_(B.Record.FirstRange->High)))
                        : std::string()) +
                   ")";
        });
}

} // namespace karvo::python
