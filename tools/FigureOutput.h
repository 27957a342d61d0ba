// Vector figures the render tool writes: PDF, SVG and EPS of recorded charts.
#pragma once

#include "RenderOptions.h"

#include <karvo/platform/Recording.h>

#include <string>

namespace karvo {
class TKarvo;
}

// Whether the format is a vector figure's (not PNG).
bool IsFigureFormat(TOutputFormat Format);

// Writes the recorded picture as Options.Format to Options.Output; false, with the reason on
// stderr, when it cannot (nothing written then).
bool SaveFigure(const karvo::TRecording& Picture, const TRenderOptions& Options);
