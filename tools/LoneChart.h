// karvo-render on one chart without any window.
#pragma once

#include "RenderOptions.h"

using namespace karvo;

// Builds the chart, applies the edits, paints, delivers the events, writes what was asked
// for; returns the exit status. EPropertyError for a value that does not read.
int RenderLoneChart(const TRenderOptions& Options);
