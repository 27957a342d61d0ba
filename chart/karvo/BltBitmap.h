// The chart's drawing bitmap.
#pragma once

#include <karvo/platform/Bitmap.h>

namespace karvo {

/// The bitmap a paint draws the chart in before one copy puts it on the screen.
class TBltBitmap : public TBitmap {
public:
    using TBitmap::TBitmap;
    /// Takes the size and device ratio of Source and fills the whole bitmap with clWindowFrame; the
    /// brush stays solid in clWindowFrame.
    void MakeLike(const TBitmap& Source);
};

} // namespace karvo
