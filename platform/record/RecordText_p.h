// Private to the canvas: text on a recording target, as glyph runs rather than blended glyphs.
#pragma once

#include <karvo/platform/Font.h>
#include <karvo/platform/Surface.h>

#include <cstdint>
#include <string_view>

namespace karvo {

class TFontFace;
class TRecording;

// Records what TextOut draws with face F, its cell's top-left corner at (X, Y) in the
// surface's pixels: the glyphs at the pen positions the raster uses, one run per face, each
// with the characters it was shaped from; Width is the text's measured width. The cell's
// paper and the underline and strike-out are fills the canvas makes itself.
void RecordText(TRecording& Into, const TFontFace& F, std::int64_t X, std::int64_t Y, int Width,
                std::string_view Text, TPixel Ink);

} // namespace karvo
