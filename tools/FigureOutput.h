// Vector figures the render tool writes: PDF, SVG and EPS of recorded charts, and the web page.
#pragma once

#include "RenderOptions.h"

#include <karvo/platform/Recording.h>

#include <span>
#include <string>

namespace karvo {
class TKarvo;
}

// Whether the format is written from a recording (not PNG).
bool IsFigureFormat(TOutputFormat Format);

// Writes the recorded picture of Charts (stacked as RecordCharts stacks them) as
// Options.Format to Options.Output: an SVG with text says what the charts show, HTML is their
// page. False, with the reason on stderr, when it cannot (nothing written then).
bool SaveFigure(const karvo::TRecording& Picture, std::span<const karvo::TKarvo* const> Charts,
                const TRenderOptions& Options);
