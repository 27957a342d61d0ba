// The Cairo faces a figure's text is written with: the recording's font files without their
// hinting (instructions and the tables they use), which only a rasterizer at small sizes reads,
// so that every embedded subset is smaller and quicker to write. Made once per file and face.
#pragma once

#include "CairoLibrary_p.h"

#include <string>

namespace karvo {

// A new reference to the face of File's face Index with its hinting left out; where that
// cannot be made, the file's face as it is. Safe from any thread.
cairo_font_face_t* FigureFontFace(const std::string& File, int Index);

} // namespace karvo
