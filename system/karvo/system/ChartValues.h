// A chart's shown values as text for a spreadsheet: tab-separated for the clipboard, CSV for
// files.
#pragma once

#include <karvo/Karvo.h>

#include <span>
#include <string>
#include <string_view>

namespace karvo {

// The headings of the two value columns, and of the CSV's two columns of the first value's
// range.
struct TSeriesLabels {
    std::string First = "FirstSerie";
    std::string Second = "SecondSerie";
    std::string Low = "FirstLow";
    std::string High = "FirstHigh";
};

// A heading row "Bar, Name, First, Second" and a row for each shown bar: its number, name and
// two values, each the shortest text that reads back as the same float, written with
// DecimalSeparator. Tabs and line breaks in names become spaces; lines end in "\n".
std::string ChartValuesTsv(const TKarvo& Chart, const TSeriesLabels& Labels,
                           std::string_view DecimalSeparator);

// The charts one after the other as CSV (RFC 4180 quoting, "." as decimal point, lines ending
// in "\n"): a heading row "Chart, Bar, Name, First, Second, Low, High", then a row for each
// shown bar of each chart, Chart being the chart's title and Low and High the ends of the
// first value's range, both empty without one.
std::string ChartValuesCsv(std::span<const TKarvo* const> Charts, const TSeriesLabels& Labels);

} // namespace karvo
