// The charts as one web page that needs nothing else: the figure as accessible SVG, inline,
// with its caption, a table of the same values and a keyboard path through the bars.
#pragma once

#include <karvo/system/ChartValues.h>

#include <karvo/Karvo.h>
#include <karvo/platform/Recording.h>

#include <span>
#include <string>

namespace karvo {

// Picture is the charts as RecordCharts stacks them (one chart: RecordChart), Dpi its
// resolution (EFigureError as FigureBytes raises). The page fetches nothing (its security
// policy forbids it) and holds: the SVG with DescribeCharts inline, a figcaption, one table per
// chart (name, the two values as the value tip writes them, unit) under Labels' headings, and a
// small script: Tab reaches the first bar, the arrows, Home and End move between bars.
std::string ChartPage(std::span<const TKarvo* const> Charts, const TRecording& Picture,
                      double Dpi = 96, const TSeriesLabels& Labels = {"Value", "Second value"});

} // namespace karvo
