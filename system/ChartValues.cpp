/*
 * Writes the shown bars as text with a header row, tab-separated for one chart or comma-separated
 * for several. Both forms take their numbers from Number, but guard their cells differently:
 * TsvCell gives up the characters that would break a row, CsvCell keeps them inside quotes.
 */
#include <karvo/system/ChartValues.h>

#include <karvo/platform/Numerics.h>

#include <string>

namespace karvo {

namespace {

// Swaps the decimal point for the given separator: 14.17 with a comma becomes 14,17. Text without
// a point comes back unchanged.
std::string Number(float Value, std::string_view DecimalSeparator) {
    const std::string Shortest = ShortestText(Value);
    const std::string_view Digits = Shortest;
    const std::size_t Point = Digits.find('.');
    if (Point == std::string_view::npos) return std::string(Digits);
    // Put together rather than replaced in place, which GCC 12 at -O3 warns about wrongly.
    std::string Text(Digits.substr(0, Point));
    Text += DecimalSeparator;
    Text += Digits.substr(Point + 1);
    return Text;
}

// A cell of tab-separated text: a tab or a line break would start a new cell or row.
std::string TsvCell(std::string_view Text) {
    std::string Cell(Text);
    for (char& C : Cell)
        if (C == '\t' || C == '\n' || C == '\r') C = ' ';
    return Cell;
}

// Quotes a cell only if it holds a comma, a quote or a line break, and doubles the quotes inside:
// a"b becomes "a""b".
std::string CsvCell(std::string_view Text) {
    if (Text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(Text);
    std::string Cell = "\"";
    for (char C : Text) {
        if (C == '"') Cell += '"';
        Cell += C;
    }
    return Cell + "\"";
}

} // namespace

std::string ChartValuesTsv(const TKarvo& Chart, const TSeriesLabels& Labels,
                           std::string_view DecimalSeparator) {
    std::string Text = "Bar\tName\t" + TsvCell(Labels.First) + "\t" + TsvCell(Labels.Second) + "\n";
    for (int I = 0; I < Chart.ShownBars(); ++I) {
        const TBarInfo& Bar = Chart.BarList()[I];
        Text += std::to_string(I + 1) + "\t" + TsvCell(Bar.Name.str()) + "\t" +
                Number(Bar.FirstSerie, DecimalSeparator) + "\t" +
                Number(Bar.SecondSerie, DecimalSeparator) + "\n";
    }
    return Text;
}

// There is no choice of decimal separator here: a decimal comma would split an unquoted number
// into two cells.
std::string ChartValuesCsv(std::span<const TKarvo* const> Charts, const TSeriesLabels& Labels) {
    std::string Text = "Chart,Bar,Name," + CsvCell(Labels.First) + "," + CsvCell(Labels.Second) +
                       "," + CsvCell(Labels.Low) + "," + CsvCell(Labels.High) + "\n";
    for (const TKarvo* Chart : Charts) {
        const std::string Title = CsvCell(Chart->Title());
        for (int I = 0; I < Chart->ShownBars(); ++I) {
            const TBarInfo& Bar = Chart->BarList()[I];
            // A bar without a range still writes the comma between its two empty cells, which
            // keeps each row at the header's seven columns.
            Text += Title + "," + std::to_string(I + 1) + "," + CsvCell(Bar.Name.str()) + "," +
                    Number(Bar.FirstSerie, ".") + "," + Number(Bar.SecondSerie, ".") + "," +
                    (Bar.FirstRange.Has() ? Number(Bar.FirstRange.Low(), ".") + "," +
                                                Number(Bar.FirstRange.High(), ".")
                                          : ",") +
                    "\n";
        }
    }
    return Text;
}

} // namespace karvo
