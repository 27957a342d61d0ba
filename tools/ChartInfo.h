// A chart's state as one JSON object.
#pragma once

#include <karvo/Karvo.h>

#include <string>

// Published properties, the shown bar records, the layout of the last paint and the size of
// "H" in the chart's scaled font; Paints and Errors as the host counted them.
std::string ChartInfoJson(const karvo::TKarvo& Chart, int Paints, int Errors);
