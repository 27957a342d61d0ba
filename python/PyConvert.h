// Python values in the face's terms: a wrong type is a TypeError, a refused value a ValueError,
// each naming what was given ("upper_limit: not a finite number"), in the words of the face's
// rules.
#pragma once

#include <karvo/FaceRules.h>

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvo::python {

namespace py = pybind11;

/// Raises ValueError "Name: reason" when the face refused the value.
void Check(std::string_view Name, const TFaceResult& Result);
[[noreturn]] void RaiseValue(std::string_view Name, std::string_view Reason);
[[noreturn]] void RaiseType(std::string_view Name, std::string_view Reason);

/// A str, or bytes of UTF-8 text.
std::string TextOf(std::string_view Name, py::handle Value);
/// A colour as the face reads it, from a str ("clRed", "#rrggbb", "r, g, b") or a sequence of
/// three integers; empty for one that does not parse. TypeError for anything else.
std::optional<TColor> ColorOf(std::string_view Name, py::handle Value);
/// As ColorOf, and ValueError for one that does not parse.
TColor ParsedColorOf(std::string_view Name, py::handle Value);
/// A colour's name where it has one ("clBtnFace"), else "#rrggbb".
std::string ColorText(TColor Color);
/// A real number: int, float or what converts like one (numpy's); not bool, str or bytes.
double NumberOf(std::string_view Name, py::handle Value);
/// True or False (Python's or numpy's).
bool BooleanOf(std::string_view Name, py::handle Value);
/// Whether Value is an integer (int or numpy's, not bool).
bool IsInteger(py::handle Value);
/// An integer, clamped to long long: the writers clamp further or refuse.
long long IntegerOf(std::string_view Name, py::handle Value);

/// The items of a list, tuple, numpy array or pandas Series (not of a str, bytes or mapping).
std::vector<py::object> ItemsOf(std::string_view Name, py::handle Value);
/// The labels of a pandas Series' index as text; none for anything else.
std::optional<std::vector<std::string>> IndexNamesOf(py::handle Value);

/// A path from str or os.PathLike.
std::string PathOf(std::string_view Name, py::handle Value);

} // namespace karvo::python
