// Private to the figures: SVG written directly, so that text stays <text> (selectable and
// editable) with its font named, which Cairo's SVG (glyph outlines) cannot give.
#pragma once

#include <karvo/platform/Figure.h>
#include <karvo/platform/Recording.h>

#include <string>
#include <string_view>

namespace karvo {

// The picture as an SVG document of Dpi pixels per inch; with a Description of some Kind, one a
// screen reader reads as that (its drawing hidden, its symbols labelled).
std::string SvgFigure(const TRecording& Picture, double Dpi,
                      const TFigureDescription& Description = {});

} // namespace karvo
