/*
 * Converts Python objects to C++ values, and colours back to text, for the other binding code.
 * Each converter takes the name of the argument, so that its error can say what was wrong. A wrong
 * type goes through RaiseType, while a value the face's rules refuse goes through Check to
 * RaiseValue. The functions build on one another: colours use the text and integer converters, and
 * paths end in TextOf. They call into Python, so the GIL must be held.
 */
#include "PyConvert.h"

#include <karvo/Karvo.h>

#include <climits>
#include <cstdio>

namespace karvo::python {

void RaiseValue(std::string_view Name, std::string_view Reason) {
    throw py::value_error(std::string(Name) + ": " + std::string(Reason));
}

void RaiseType(std::string_view Name, std::string_view Reason) {
    throw py::type_error(std::string(Name) + ": " + std::string(Reason));
}

// Returns only when the face accepted the value; callers rely on that when they go on to use it.
void Check(std::string_view Name, const TFaceResult& Result) {
    if (!Result) RaiseValue(Name, Result.Reason);
}

namespace {

std::string TypeName(py::handle Value) {
    return py::str(py::type::handle_of(Value).attr("__name__"));
}

bool IsText(py::handle Value) {
    return py::isinstance<py::str>(Value) || py::isinstance<py::bytes>(Value);
}

} // namespace

std::string TextOf(std::string_view Name, py::handle Value) {
    if (py::isinstance<py::bytes>(Value)) {
        // Bytes are tested before str, and CheckText judges them because Python has not decoded
        // them.
        std::string Bytes = py::reinterpret_borrow<py::bytes>(Value);
        Check(Name, CheckText(Bytes));
        return Bytes;
    }
    if (!py::isinstance<py::str>(Value))
        RaiseType(Name, "not text; give a str (or bytes of UTF-8), not " + TypeName(Value));
    // A str with lone surrogates has no UTF-8: refused as the face refuses such bytes.
    Py_ssize_t Size = 0;
    // The buffer belongs to the str object, so the text is copied out below. The explicit size
    // keeps any zero character inside it.
    const char* Utf8 = PyUnicode_AsUTF8AndSize(Value.ptr(), &Size);
    if (!Utf8) {
        // Python's own error is cleared so that it does not stay pending beside the one raised
        // next. Check has to throw here, as Utf8 is null.
        PyErr_Clear();
        Check(Name, {"not UTF-8 text"});
    }
    return std::string(Utf8, std::size_t(Size));
}

std::optional<TColor> ColorOf(std::string_view Name, py::handle Value) {
    // Text comes first because a str passes the sequence test as well.
    if (IsText(Value)) return ParseFaceColor(TextOf(Name, Value));
    if (py::isinstance<py::sequence>(Value)) {
        const py::sequence Items = py::reinterpret_borrow<py::sequence>(Value);
        // A wrong length or a non-integer item returns empty instead of raising, so ParsedColorOf
        // reports it as a ValueError. The range of each channel is left to FaceColorOf.
        if (Items.size() != 3) return {};
        long long Rgb[3] = {};
        for (std::size_t I = 0; I < 3; ++I) {
            if (!IsInteger(Items[I])) return {};
            Rgb[I] = IntegerOf(Name, Items[I]);
        }
        return FaceColorOf(Rgb[0], Rgb[1], Rgb[2]);
    }
    RaiseType(Name,
              "not a colour; give a str such as \"clRed\" or \"#rrggbb\", or (r, g, b), not " +
                  TypeName(Value));
}

TColor ParsedColorOf(std::string_view Name, py::handle Value) {
    const std::optional<TColor> Color = ColorOf(Name, Value);
    // The dereference below depends on this check refusing an empty colour.
    Check(Name, CheckColor(Color));
    return *Color;
}

std::string ColorText(TColor Color) {
    if (std::string Ident; ColorToIdent(Color, Ident)) return Ident;
    const std::uint32_t Rgb = ColorToRGB(Color);
    // Room for "#", six digits and the closing zero. Red is the lowest byte: an Rgb of 0x336699
    // prints as "#996633".
    char Text[8];
    std::snprintf(Text, sizeof Text, "#%02x%02x%02x", unsigned(Rgb & 0xFF),
                  unsigned(Rgb >> 8 & 0xFF), unsigned(Rgb >> 16 & 0xFF));
    return Text;
}

double NumberOf(std::string_view Name, py::handle Value) {
    // A Python bool is an int and would convert to 0.0 or 1.0, so it is refused by name.
    if (py::isinstance<py::bool_>(Value) || IsText(Value) || !PyNumber_Check(Value.ptr()))
        RaiseType(Name, "not a number; give an int or a float, not " + TypeName(Value));
    const double Number = PyFloat_AsDouble(Value.ptr());
    // -1.0 is both a real value and the error mark of PyFloat_AsDouble; only a pending error tells
    // them apart. The kind of error is read before it is cleared.
    if (Number == -1.0 && PyErr_Occurred()) {
        // An int beyond a double's range; else a number type without a float (a numpy array).
        const bool Overflow = PyErr_ExceptionMatches(PyExc_OverflowError);
        PyErr_Clear();
        if (Overflow) RaiseValue(Name, "beyond the range of a 32-bit float");
        RaiseType(Name, "not a number; give an int or a float, not " + TypeName(Value));
    }
    return Number;
}

bool BooleanOf(std::string_view Name, py::handle Value) {
    if (py::isinstance<py::bool_>(Value)) return Value.cast<bool>();
    if (TypeName(Value) == "bool_") return PyObject_IsTrue(Value.ptr()) == 1;
    RaiseType(Name, "not true or false; give True or False, not " + TypeName(Value));
}

// A bool has __index__ too, hence the separate test. A float has none, so 3.0 is not an integer
// here.
bool IsInteger(py::handle Value) {
    return !py::isinstance<py::bool_>(Value) && TypeName(Value) != "bool_" &&
           PyIndex_Check(Value.ptr());
}

long long IntegerOf(std::string_view Name, py::handle Value) {
    if (!IsInteger(Value)) RaiseType(Name, "not an integer; give an int, not " + TypeName(Value));
    // PyNumber_Index returns a new reference, or null with the Python error set, which is passed
    // on as it is.
    const py::object Index = py::reinterpret_steal<py::object>(PyNumber_Index(Value.ptr()));
    if (!Index) throw py::error_already_set();
    int Overflow = 0;
    const long long Integer = PyLong_AsLongLongAndOverflow(Index.ptr(), &Overflow);
    // Overflow gives the sign of a number that does not fit: 10**30 becomes LLONG_MAX.
    if (Overflow) return Overflow > 0 ? LLONG_MAX : LLONG_MIN;
    return Integer;
}

std::vector<py::object> ItemsOf(std::string_view Name, py::handle Value) {
    // Both attributes are needed: a generator can be iterated but has no length to check
    // beforehand.
    if (IsText(Value) || py::isinstance<py::dict>(Value) || py::isinstance<py::set>(Value) ||
        !py::hasattr(Value, "__iter__") || !py::hasattr(Value, "__len__"))
        RaiseType(Name, "not a sequence; give a list, tuple, numpy array or pandas Series, not " +
                            TypeName(Value));
    const py::ssize_t Count = py::len(Value);
    // More than a chart holds is refused before a long sequence is read.
    Check(Name, CheckBarCount(std::size_t(Count)));
    std::vector<py::object> Items;
    // Each item gets its own reference, since an array may create its items just for the
    // iteration.
    for (py::handle Item : Value)
        Items.push_back(py::reinterpret_borrow<py::object>(Item));
    return Items;
}

std::optional<std::vector<std::string>> IndexNamesOf(py::handle Value) {
    const py::handle Type = py::type::handle_of(Value);
    const std::string Module = py::str(Type.attr("__module__"));
    // rfind from position 0 tests for a prefix, which recognises pandas types without importing
    // pandas.
    if (Module.rfind("pandas", 0) != 0 || !py::hasattr(Value, "index")) return {};
    std::vector<std::string> Names;
    // A label that is not a str goes through str(), so 2020 becomes "2020". That temporary lives
    // until the full expression ends, by which time TextOf has copied the text.
    for (py::handle Label : Value.attr("index"))
        Names.push_back(TextOf("names", py::isinstance<py::str>(Label) ? Label : py::str(Label)));
    return Names;
}

std::string PathOf(std::string_view Name, py::handle Value) {
    py::object Path;
    try {
        // os.fspath returns a str or bytes, and TextOf takes either.
        Path = py::module_::import("os").attr("fspath")(Value);
    } catch (const py::error_already_set&) {
        RaiseType(Name, "not a path; give a str or a pathlib.Path, not " + TypeName(Value));
    }
    return TextOf(Name, Path);
}

} // namespace karvo::python
