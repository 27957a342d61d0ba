// karvo-render on one chart without any window.
#pragma once

#include "RenderOptions.h"

namespace karvo {
class TKarvo;
}

// Applies the --set and --bar edits in order; EPropertyError, naming the option, for a value
// that does not read.
void ApplyRenderEdits(karvo::TKarvo& Chart, const TRenderOptions& Options);

// Builds the chart, applies the edits, paints, delivers the events, writes what was asked
// for; returns the exit status. EPropertyError for a value that does not read.
int RenderLoneChart(const TRenderOptions& Options);
