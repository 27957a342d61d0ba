// The module karvo._karvo: karvo.Chart, karvo.Bar and karvo.System.
#include "PyBars.h"
#include "PyChart.h"
#include "PyConvert.h"
#include "PyProperties.h"
#include "PySystem.h"

#include <karvo/platform/SafeFile.h>

#include <pybind11/numpy.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace py = pybind11;
using namespace karvo;
using namespace karvo::python;

namespace {

// What the chart's keywords are besides its properties.
constexpr std::string_view SequenceKeywords[] = {"names", "values", "second", "colors", "yerr"};
// A keyword's position in the list is also its position among SetSequences' arguments, so the two
// orders must agree. The arrays of None below spell out one entry for each keyword.
constexpr std::size_t SequenceCount = std::size(SequenceKeywords);

// Resizes the chart; a side given as None is left to SizeOf to fill in. The size is worked out
// first, so if SizeOf throws, SetBounds is not reached.
void SetSize(TPyChart& Chart, py::handle Width, py::handle Height) {
    const TPictureSize Size = Chart.SizeOf(Width, Height, py::none(), TOutput::Png);
    const auto Held = Chart.Lock();
    Chart.Chart().SetBounds(0, 0, Size.Width, Size.Height);
}

// Builds a chart from Python keywords in two stages: the loop only sorts the values by kind, and
// they are applied after it in a fixed order, whatever order the caller wrote them in. An unknown
// keyword therefore raises before anything is applied, and an error at any point discards the
// half-made chart.
std::unique_ptr<TPyChart> MakeChart(const py::kwargs& Keywords) {
    auto Chart = std::make_unique<TPyChart>();
    py::object Sequences[SequenceCount] = {py::none(), py::none(), py::none(), py::none(),
                                           py::none()};
    py::object Width = py::none(), Height = py::none(), Bars = py::none();
    std::vector<std::pair<std::size_t, py::object>> Properties;
    for (const auto& [Key, Value] : Keywords) {
        const std::string Name = py::str(Key);
        if (Name == "width") {
            Width = py::reinterpret_borrow<py::object>(Value);
        } else if (Name == "height") {
            Height = py::reinterpret_borrow<py::object>(Value);
        } else if (Name == "bars") {
            Bars = py::reinterpret_borrow<py::object>(Value);
        } else if (const auto Index = PropertyIndex(Name)) {
            // Kept with its table index for sorting later. The py::object holds a reference of its
            // own, as do the other values set aside here.
            Properties.emplace_back(*Index, py::reinterpret_borrow<py::object>(Value));
        } else {
            bool Sequence = false;
            for (std::size_t S = 0; S < SequenceCount; ++S)
                if (Name == SequenceKeywords[S]) {
                    Sequences[S] = py::reinterpret_borrow<py::object>(Value);
                    Sequence = true;
                }
            if (!Sequence)
                throw py::type_error("Chart() got an unexpected keyword argument '" + Name +
                                     "'; karvo.Chart.properties lists the properties");
        }
    }
    SetSize(*Chart, Width, Height);
    if (!Bars.is_none()) SetBars(*Chart, Bars);
    // Sequences follow the bars, so where both are given they are applied to a chart that already
    // has its bars. A sequence the caller left out arrives as None.
    SetSequences(*Chart, Sequences[0], Sequences[1], Sequences[2], Sequences[3], Sequences[4]);
    // After the bars, in the table's order, as a stored description applies them: current_bar
    // is checked against the bars given beside it.
    std::stable_sort(Properties.begin(), Properties.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
    for (const auto& [Index, Value] : Properties)
        SetPropertyValue(*Chart, Index, Value);
    return Chart;
}

// A picture's bytes, painted without the GIL.
std::string PictureOf(TPyChart& Chart, TOutput Output, py::handle Width, py::handle Height,
                      py::handle Scale) {
    // SizeOf reads Python handles, so it must run before the GIL is let go; from there on only the
    // plain Size is used.
    const TPictureSize Size = Chart.SizeOf(Width, Height, Scale, Output);
    // Painting lets other Python threads run. The GIL is back when this returns, so callers can
    // turn the string into a Python object directly.
    py::gil_scoped_release Release;
    return Chart.Picture(Output, Size);
}

// An SVG document as a bare <svg> element, as an HTML page takes it inline.
std::string SvgElement(const std::string& Svg) {
    // Drops the XML declaration, which may stand only at the start of a document and not inside a
    // page. Text without an svg tag is returned unchanged.
    const std::size_t Start = Svg.find("<svg");
    return Start == std::string::npos ? Svg : Svg.substr(Start);
}

// Tells whether a MIME type passes the caller's two filters. None means no filter, and Exclude
// wins: a type named in both is left out.
bool Wanted(py::handle Include, py::handle Exclude, const char* Mime) {
    const py::str Type(Mime);
    if (!Include.is_none() && !Include.attr("__contains__")(Type).cast<bool>()) return false;
    return Exclude.is_none() || !Exclude.attr("__contains__")(Type).cast<bool>();
}

// Raises the file error as Python's OSError. The GIL must be held, and the error must be set
// before the throw, because error_already_set picks up the pending Python error.
void RaiseFileError(const EFileError& E) {
    PyErr_SetString(PyExc_OSError, E.what());
    throw py::error_already_set();
}

} // namespace

PYBIND11_MODULE(_karvo, Module) {
    Module.doc() = "The karvo chart: bars of two series, painted and written without a toolkit.";
    Module.attr("__version__") = KARVO_VERSION;
    Module.attr("MAX_BARS") = TKarvo::BarRecordCount;
    DefineBar(Module);

    py::class_<TPyChart> Chart(Module, "Chart", R"(A bar chart of up to 16 bars in two series.

Every published property is an attribute and a keyword (title, caption, upper_limit,
value_labels="auto", ...); the bars come from names, values, second, colors and yerr (lists,
tuples, numpy arrays, pandas Series) or from bars, a list of karvo.Bar.)");
    // The factory returns a unique_ptr, which the new Python object takes over.
    Chart.def(py::init(&MakeChart));
    DefineProperties(Chart);
    // The names are those Python code uses, in the table's order; they are published as a tuple so
    // that a caller cannot alter the sequence in place.
    py::list Properties;
    for (std::size_t I = 0; I < PublishedPropertyCount; ++I)
        Properties.append(py::str(SnakeName(PublishedProperties[I])));
    Chart.attr("properties") = py::tuple(Properties);

    // The comma keeps the lock for the read: the temporary that Lock() returns lives until the
    // whole return expression is done. As a statement of its own, it would be released before
    // Width() ran.
    Chart.def_property(
        "width", [](TPyChart& C) { return C.Lock(), C.Chart().Width(); },
        [](TPyChart& C, py::handle W) { SetSize(C, W, py::none()); }, "Width in pixels");
    // Setting one side passes None for the other, here and in the width setter above.
    Chart.def_property(
        "height", [](TPyChart& C) { return C.Lock(), C.Chart().Height(); },
        [](TPyChart& C, py::handle H) { SetSize(C, py::none(), H); }, "Height in pixels");
    // The table's Bars, the count, is written here too: the records' list is what Python reads.
    Chart.def_property("bars", &BarsOf, &SetBars,
                       "The shown bars as karvo.Bar records; an int sets how many are shown");
    // One attribute for each sequence keyword. The getter finds its data by name and the setter by
    // position; both capture by value, because they outlive the loop.
    for (std::size_t S = 0; S < SequenceCount; ++S) {
        const std::string Field(SequenceKeywords[S]);
        Chart.def_property(
            Field.c_str(), [Field](TPyChart& C) { return SequenceOf(C, Field); },
            [S](TPyChart& C, py::handle Value) {
                // Only the assigned sequence is filled in, and the other four stay None, just as
                // MakeChart passes keywords that were not given.
                py::handle Given[SequenceCount] = {py::none(), py::none(), py::none(), py::none(),
                                                   py::none()};
                Given[S] = Value;
                SetSequences(C, Given[0], Given[1], Given[2], Given[3], Given[4]);
            });
    }

    Chart.def(
        "to_png",
        [](TPyChart& C, py::handle W, py::handle H, py::handle Scale) {
            return py::bytes(PictureOf(C, TOutput::Png, W, H, Scale));
        },
        py::arg("width") = py::none(), py::arg("height") = py::none(), py::arg("scale") = 1,
        "The chart as PNG bytes; width and height in logical pixels (None: the chart's own), "
        "scale the device pixel ratio.");
    Chart.def(
        "to_svg",
        [](TPyChart& C, py::handle W, py::handle H) {
            // SVG is text, so its UTF-8 becomes a Python str, while the other formats come back as
            // bytes. The vector formats take no scale and pass None for it.
            return py::str(PictureOf(C, TOutput::Svg, W, H, py::none()));
        },
        py::arg("width") = py::none(), py::arg("height") = py::none(), "The chart as SVG text.");
    Chart.def(
        "to_pdf",
        [](TPyChart& C, py::handle W, py::handle H) {
            return py::bytes(PictureOf(C, TOutput::Pdf, W, H, py::none()));
        },
        py::arg("width") = py::none(), py::arg("height") = py::none(), "The chart as PDF bytes.");
    Chart.def(
        "to_eps",
        [](TPyChart& C, py::handle W, py::handle H) {
            return py::bytes(PictureOf(C, TOutput::Eps, W, H, py::none()));
        },
        py::arg("width") = py::none(), py::arg("height") = py::none(), "The chart as EPS bytes.");
    Chart.def(
        "to_array",
        [](TPyChart& C, py::handle W, py::handle H, py::handle Scale) {
            const TPictureSize Size = C.SizeOf(W, H, Scale, TOutput::Png);
            TRgbaPixels Pixels;
            {
                py::gil_scoped_release Release;
                Pixels = C.Rgba(Size);
            }
            // The array takes the pixels' memory as they are, without a copy.
            unsigned char* Bytes = Pixels.Bytes.get();
            // The capsule becomes the owner of the pixels and frees them when the last array using
            // them is gone. The pointer is copied beforehand because release() leaves Pixels.Bytes
            // null.
            py::capsule Owner(Pixels.Bytes.release(), [](void* Memory) {
                std::unique_ptr<unsigned char[]>(static_cast<unsigned char*>(Memory));
            });
            // No strides are given, so rows must lie packed one after another: a picture 640 wide
            // and 400 high has shape (400, 640, 4) and 2560 bytes to a row.
            return py::array_t<std::uint8_t>(
                {py::ssize_t(Pixels.Height), py::ssize_t(Pixels.Width), py::ssize_t(4)}, Bytes,
                Owner);
        },
        py::arg("width") = py::none(), py::arg("height") = py::none(), py::arg("scale") = 1,
        "The chart's pixels as a numpy array of shape (height, width, 4), R, G, B, A.");
    Chart.def(
        "save",
        [](TPyChart& C, py::handle Path, py::handle W, py::handle H, py::handle Scale) {
            // The path and the format its suffix names are settled before any painting, and the
            // file is touched only once all its bytes are ready.
            const std::string File = PathOf("path", Path);
            const TOutput Output = OutputOfPath(File);
            // Scale counts for PNG alone; for the other formats the argument is ignored and None
            // goes on in its place.
            const std::string Bytes =
                PictureOf(C, Output, W, H, Output == TOutput::Png ? Scale : py::none());
            // The release lives inside the try block, so unwinding takes the GIL back before the
            // handler runs, as RaiseFileError needs.
            try {
                py::gil_scoped_release Release;
                SaveFile(File, Bytes);
            } catch (const EFileError& E) {
                RaiseFileError(E);
            }
        },
        py::arg("path"), py::arg("width") = py::none(), py::arg("height") = py::none(),
        py::arg("scale") = 1,
        "Writes the chart whole or not at all, as .png, .svg, .pdf or .eps by the name's suffix.");
    Chart.def(
        "info",
        [](TPyChart& C) {
            std::string Json;
            {
                // The JSON is written without the GIL, but parsing it makes Python objects, so
                // that waits until the block has ended.
                py::gil_scoped_release Release;
                Json = C.InfoJson();
            }
            return py::module_::import("json").attr("loads")(py::str(Json));
        },
        "The chart's state as the render tool's --info gives it.");

    // Notebooks call this method by its name. Scale is None here, which leaves the choice to
    // SizeOf, whereas to_png passes 1 unless told otherwise.
    Chart.def("_repr_png_", [](TPyChart& C) {
        return py::bytes(PictureOf(C, TOutput::Png, py::none(), py::none(), py::none()));
    });
    Chart.def("_repr_svg_", [](TPyChart& C) {
        return py::str(SvgElement(PictureOf(C, TOutput::Svg, py::none(), py::none(), py::none())));
    });
    // Offers a notebook the PNG and the plain text in one dictionary. Each type is checked first,
    // so an unwanted PNG is not painted: an include of only text/plain gives just the repr.
    Chart.def(
        "_repr_mimebundle_",
        [](py::object Self, py::handle Include, py::handle Exclude) {
            TPyChart& C = Self.cast<TPyChart&>();
            py::dict Bundle;
            if (Wanted(Include, Exclude, "image/png"))
                Bundle["image/png"] =
                    py::bytes(PictureOf(C, TOutput::Png, py::none(), py::none(), py::none()));
            if (Wanted(Include, Exclude, "text/plain")) Bundle["text/plain"] = py::repr(Self);
            return Bundle;
        },
        py::arg("include") = py::none(), py::arg("exclude") = py::none());
    Chart.def("__repr__", [](TPyChart& C) {
        std::string Title;
        int Bars = 0;
        {
            // One lock covers both reads, so title and count belong to the same state. They are
            // copied out, and the lock is gone before Python's repr is called.
            const auto Held = C.Lock();
            Title = C.Chart().Title();
            // The count is capped at the number of bar records, so a larger one is not reported.
            Bars = std::min<int>(C.Chart().Bars(), TKarvo::BarRecordCount);
        }
        // Python's own repr quotes the title, so quotes and line breaks in it come out escaped or
        // suitably quoted.
        return "karvo.Chart(title=" + std::string(py::repr(py::str(Title))) +
               ", bars=" + std::to_string(Bars) + ")";
    });

    // Receives the Chart class as well as the module, so it runs once the class has all its
    // members.
    DefineSystem(Module, Chart);
}
