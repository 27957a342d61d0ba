// A system file in Python: karvo.System with its phases, and the demonstration's two charts of
// it: the phases' shares and one phase's composition.
#pragma once

#include "PyChart.h"

#include <karvo/system/System.h>

#include <memory>

namespace karvo::python {

/// The unit of a system's fractions: "mole" or "mass".
TUnit UnitOf(py::handle Unit);

/// The phases chart: one bar per phase, its share at the first temperature and (as marks) at
/// the second.
std::unique_ptr<TPyChart> PhasesChart(const TSystem& System, TUnit Unit);
/// The composition chart of phase Phase (0-based).
std::unique_ptr<TPyChart> CompositionChart(const TSystem& System, std::size_t Phase, TUnit Unit);

void DefineSystem(py::module_& Module, py::class_<TPyChart>& Chart);

} // namespace karvo::python
