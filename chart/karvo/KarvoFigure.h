// The chart as a vector figure (PDF, SVG, EPS), for programs without any toolkit. The figure
// is the chart's own paint, recorded: the same picture as on a screen at device ratio 1,
// without what only a screen shows (focus rectangle, value tip).
#pragma once

#include <karvo/platform/Figure.h>
#include <karvo/platform/Recording.h>

#include <ostream>
#include <span>
#include <string>

namespace karvo {

class TKarvo;

/// Paints the chart, at its size, on a recorded picture and returns it. The chart's host is
/// left as it was (its screen untouched). What the paint raises propagates: no picture then.
/// A size beyond TBitmap::MaxRecordedSide raises EOutOfResources.
TRecording RecordChart(TKarvo& Chart);

/// The charts one above the other, the first on top, as a window shows them stacked; where their
/// widths differ, Paper shows. What a paint raises propagates.
TRecording RecordCharts(std::span<TKarvo* const> Charts, TPixel Paper);

/// The chart as a file's bytes in Format.
std::string ChartFigure(TKarvo& Chart, TFigureFormat Format, const TFigureOptions& Options = {});
/// The same, written to Out; nothing is written when the paint or the figure fails.
void WriteChartFigure(TKarvo& Chart, std::ostream& Out, TFigureFormat Format,
                      const TFigureOptions& Options = {});

} // namespace karvo
