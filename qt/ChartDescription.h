// What entering a chart tells a screen reader, for every Qt face of the chart (defined with
// the widget's accessibility, KarvoAccessible.cpp).
#pragma once

#include <QString>

namespace karvo {

class TKarvo;

// The chart's caption, how many bars it shows and the bar the keyboard is on with its value.
QString ChartDescription(const TKarvo& Chart);

} // namespace karvo
