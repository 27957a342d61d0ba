/*
 * Turns system files into charts for Python. Python arguments become a path, a unit or a phase
 * index first, and one that doesn't fit ends in a Python error. The chart builders then collect
 * one bar per phase or component and hand them to SystemChart, which gives both kinds of chart the
 * same look. Files are loaded with the GIL released, so the Python objects are read before that.
 */
#include "PySystem.h"
#include "PyConvert.h"

#include <karvo/platform/Utf8.h>
#include <karvo/system/SystemFile.h>

#include <optional>
#include <vector>

namespace karvo::python {

namespace {

// The demonstration's look: a value suffix, both series, the marks of the second.
std::unique_ptr<TPyChart> SystemChart(std::string_view Title, TUnit Unit,
                                      const std::vector<TFaceBar>& Bars) {
    auto Chart = std::make_unique<TPyChart>();
    TKarvo& K = Chart->Chart();
    K.SetTitle(std::string(Title).substr(0, Utf8Prefix(Title, 65)));
    K.SetCaption(Unit == unMole ? "Mole Fraction in %" : "Mass Fraction in %");
    K.SetBorder(false);
    K.SetValueSuffix(" %");
    K.SetSecondSerieMarks(true);
    Check("phases", Chart->Face().SetBarList(Bars));
    return Chart;
}

// Takes a name or a place in the list. Names are compared exactly and the first match wins, so of
// two phases with the same name only the earlier can be reached by it.
std::size_t PhaseIndex(const TSystem& System, py::handle Phase) {
    const std::size_t Count = System.Phases.size();
    if (py::isinstance<py::str>(Phase)) {
        const std::string Name = TextOf("phase", Phase);
        for (std::size_t I = 0; I < Count; ++I)
            if (System.Phases[I].Name == Name) return I;
        RaiseValue("phase", "no phase named \"" + Name + "\"");
    }
    const long long Index = IntegerOf("phase", Phase);
    // Negative places count from the end: with 3 phases, -1 gives 2 and -3 gives 0, while 3 and -4
    // are refused. The count is made signed first, because -Count as a std::size_t would wrap to a
    // huge value.
    const long long Signed = static_cast<long long>(Count);
    if (Index < -Signed || Index >= Signed)
        RaiseValue("phase", "no phase " + std::to_string(Index) + "; the system has " +
                                std::to_string(Count));
    return std::size_t(Index < 0 ? Index + Signed : Index);
}

} // namespace

// The match is exact, so "Mole" is refused. RaiseValue has to leave by an exception, since no
// value is returned after it.
TUnit UnitOf(py::handle Unit) {
    const std::string Name = TextOf("unit", Unit);
    if (Name == "mole") return unMole;
    if (Name == "mass") return unMass;
    RaiseValue("unit", "no unit \"" + Name + "\"; give \"mole\" or \"mass\"");
}

// The file's range of a first value, where it gives one.
std::optional<TFaceRange> RangeOf(const TBarRange& Range) {
    if (!Range.Has()) return std::nullopt;
    return TFaceRange{Range.Low(), Range.High()};
}

std::unique_ptr<TPyChart> PhasesChart(const TSystem& System, TUnit Unit) {
    std::vector<TFaceBar> Bars;
    for (const TPhase& P : System.Phases)
        Bars.push_back({P.Name, P.Color, P.Share[srFirst][Unit], P.Share[srSecond][Unit],
                        RangeOf(P.ShareRanges[Unit])});
    return SystemChart("Phase Composition At T=" + std::to_string(System.Temperatures[0]) + "C",
                       Unit, Bars);
}

std::unique_ptr<TPyChart> CompositionChart(const TSystem& System, std::size_t Phase, TUnit Unit) {
    // at() throws std::out_of_range for a bad index. The Python method doesn't get that far, as
    // PhaseIndex has checked the place.
    const TPhase& P = System.Phases.at(Phase);
    std::vector<TFaceBar> Bars;
    for (const TPhaseComponent& C : P.Components)
        Bars.push_back({C.Name, C.Color, C.Fractions[srFirst][Unit], C.Fractions[srSecond][Unit],
                        RangeOf(C.FirstRanges[Unit])});
    return SystemChart("Composition Of " + P.Name, Unit, Bars);
}

void DefineSystem(py::module_& Module, py::class_<TPyChart>& Chart) {
    py::class_<TSystem>(Module, "System",
                        "A system of phases and their compositions at two temperatures, read "
                        "from a system file (None: the built-in oxide system).")
        .def(py::init([](py::handle Path) {
                 if (Path.is_none()) return BuiltInSystem();
                 const std::string File = PathOf("path", Path);
                 // PathOf reads a Python object, so it runs before the GIL is let go. Other Python
                 // threads can run while the file is read.
                 py::gil_scoped_release Release;
                 try {
                     return LoadSystemFile(File);
                 } catch (const ESystemFileError& E) {
                     // The exception only carries the text here; unwinding takes the GIL back
                     // before pybind11 sets the Python error.
                     throw py::value_error(E.what());
                 }
             }),
             py::arg("path") = py::none())
        .def_property_readonly("title", [](const TSystem& S) { return S.Title; })
        .def_property_readonly(
            "temperatures",
            [](const TSystem& S) { return py::make_tuple(S.Temperatures[0], S.Temperatures[1]); })
        .def_property_readonly("phases",
                               [](const TSystem& S) {
                                   // The list is built anew at each access, so changing it in
                                   // Python leaves the system as it was.
                                   py::list Names;
                                   for (const TPhase& P : S.Phases)
                                       Names.append(py::str(P.Name));
                                   return Names;
                               })
        .def(
            "chart", [](const TSystem& S, py::handle Unit) { return PhasesChart(S, UnitOf(Unit)); },
            py::arg("unit") = "mole", "The phases' shares as a chart.")
        .def(
            "composition",
            [](const TSystem& S, py::handle Phase, py::handle Unit) {
                return CompositionChart(S, PhaseIndex(S, Phase), UnitOf(Unit));
            },
            py::arg("phase"), py::arg("unit") = "mole",
            "The composition of a phase (its name or its place in phases) as a chart.")
        .def("__repr__", [](const TSystem& S) {
            return "karvo.System(" + std::string(py::repr(py::str(S.Title))) + ", " +
                   std::to_string(S.Phases.size()) + " phases)";
        });
    Chart.def_static(
        "from_system",
        [](py::handle Path, py::handle Unit) {
            // The unit is checked before the file is read, so a wrong one costs no loading.
            const TUnit U = UnitOf(Unit);
            const std::string File = PathOf("path", Path);
            // Declared outside the block so that it outlives it. The block ends before the chart
            // is made, which gives PhasesChart and the conversion of its result the GIL again.
            TSystem System;
            {
                py::gil_scoped_release Release;
                try {
                    System = LoadSystemFile(File);
                } catch (const ESystemFileError& E) {
                    throw py::value_error(E.what());
                }
            }
            return PhasesChart(System, U);
        },
        py::arg("path"), py::arg("unit") = "mole",
        "The phases chart of a system file; karvo.System(path) gives its compositions too.");
}

} // namespace karvo::python
