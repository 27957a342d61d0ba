// The chart's published properties as Python attributes, made from the property table: each
// entry is a snake_case attribute (UpperLimit: upper_limit), its choices by their names with or
// without the prefix ("vlAuto", "auto").
#pragma once

#include "PyChart.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace karvo::python {

/// UpperLimit -> upper_limit.
std::string SnakeName(std::string_view Name);
/// The table's entry of a snake_case name; none for no property.
std::optional<std::size_t> PropertyIndex(std::string_view Snake);

/// Entry Index's value as Python has it. With the GIL and the chart's lock.
py::object PropertyValue(TPyChart& Chart, std::size_t Index);
/// Writes entry Index through the face's checked writers; TypeError or ValueError naming the
/// attribute when refused. With the GIL.
void SetPropertyValue(TPyChart& Chart, std::size_t Index, py::handle Value);

/// An attribute for every entry of the table.
void DefineProperties(py::class_<TPyChart>& Class);

} // namespace karvo::python
