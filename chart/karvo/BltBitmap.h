// The chart's drawing bitmap.
#pragma once

#include <karvo/platform/Bitmap.h>

namespace karvo {

class TBltBitmap : public TBitmap {
public:
    // Takes the size of Source and fills the whole bitmap with clWindowFrame; the brush stays
    // solid in clWindowFrame.
    void MakeLike(const TBitmap& Source);
};

// Draws Source onto Target at (0, 0) with the copy mode SRCINVERT and leaves Target's copy mode
// SRCCOPY. For a caller that frees Source right after: when Target is of Source's size and
// uniformly black, the exclusive-or would reproduce Source exactly, so Source's pixels are
// handed over instead and Source receives Target's.
void XorDrawDisposing(TBitmap& Target, TBitmap& Source);

} // namespace karvo
