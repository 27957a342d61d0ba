// The chart's bars from Python: karvo.Bar records, and the sequences names, values, second and
// colors (lists, tuples, numpy arrays, pandas Series, whose index gives the names).
#pragma once

#include "PyChart.h"

#include <karvo/FaceRules.h>

namespace karvo::python {

/// karvo.Bar(name, color, value, second): a record checked as it is made.
struct TPyBar {
    TFaceBar Record;
};

/// The shown records as karvo.Bar. With the GIL.
py::list BarsOf(TPyChart& Chart);
/// The records of a sequence of karvo.Bar, Bars becoming its length; or Bars, an integer.
void SetBars(TPyChart& Chart, py::handle Bars);

/// The given sequences (None: left as they are) written into records 1..n at once. Names and
/// values give n (a Series' index gives the names where no names are given); the others must
/// have the chart's n items. Yerr, the values' errors as matplotlib takes them: one number for
/// every bar, one a bar, or a pair of sequences (below, above); each bar's range is then its
/// value less the error below to its value plus the error above. ValueError or TypeError
/// naming the sequence.
void SetSequences(TPyChart& Chart, py::handle Names, py::handle Values, py::handle Second,
                  py::handle Colors, py::handle Yerr = py::none());
/// One field of the shown records: "names", "values", "second", "colors" or "yerr" (a pair of
/// lists, the errors below and above, None for a bar without a range).
py::list SequenceOf(TPyChart& Chart, std::string_view Field);

void DefineBar(py::module_& Module);

} // namespace karvo::python
