// karvo-render on the whole demonstration window, off screen.
#pragma once

#include "RenderOptions.h"

using namespace karvo;

// Needs a QApplication. Shows the window, applies --units, --ticks and the events, writes
// what was asked for; returns the exit status.
int RenderDemoWindow(const TRenderOptions& Options);
