// karvo-render on the whole demonstration window, off screen.
#pragma once

#include "RenderOptions.h"

#include <karvo/system/System.h>

#include <optional>

// Needs a QApplication. Shows the window (with System, when given), applies --units, --ticks
// and the events, writes what was asked for; returns the exit status.
int RenderDemoWindow(const TRenderOptions& Options, std::optional<karvo::TSystem> System = {});
