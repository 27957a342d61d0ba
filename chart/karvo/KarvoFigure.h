// The chart as a vector figure (PDF, SVG, EPS), for programs without any toolkit. The figure
// is the chart's own paint, recorded: the same picture as on a screen at device ratio 1,
// without what only a screen shows (focus rectangle, value tip).
#pragma once

#include <karvo/platform/Figure.h>
#include <karvo/platform/Recording.h>

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace karvo {

class TKarvo;

/// Paints the chart, at its size, on a recorded picture and returns it. The chart's host is
/// left as it was (its screen untouched). What the paint raises propagates: no picture then.
/// A size beyond TBitmap::MaxRecordedSide raises EOutOfResources.
TRecording RecordChart(TKarvo& Chart);

/// The charts one above the other, the first on top, as a window shows them stacked; where their
/// widths differ, Paper shows. What a paint raises propagates.
TRecording RecordCharts(std::span<TKarvo* const> Charts, TPixel Paper);

/// What a reader of the chart's figure hears: a "bar chart" titled with Title (or the caption
/// when there is none), described by its caption, bar count and unit (ValueSuffix), and each
/// drawn bar's slot as a symbol "Name, value unit" (", second value unit" added with
/// SecondSerieMarks). From the last paint: no symbols unless it succeeded and drew the bars.
/// Top moves the slots down, for a page of stacked charts.
TFigureDescription DescribeChart(const TKarvo& Chart, int Top = 0);
/// The charts as RecordCharts stacks them: their titles and descriptions joined, every symbol.
TFigureDescription DescribeCharts(std::span<const TKarvo* const> Charts);

/// The unit a ValueSuffix names: the suffix without the spaces around it (" %" gives "%").
std::string_view SuffixUnit(std::string_view Suffix);

/// The chart as a file's bytes in Format; an SVG with text carries DescribeChart.
std::string ChartFigure(TKarvo& Chart, TFigureFormat Format, const TFigureOptions& Options = {});
/// The same, written to Out; nothing is written when the paint or the figure fails.
void WriteChartFigure(TKarvo& Chart, std::ostream& Out, TFigureFormat Format,
                      const TFigureOptions& Options = {});

} // namespace karvo
