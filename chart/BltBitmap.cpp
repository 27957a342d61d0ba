/*
 * Gives a bitmap another's device ratio and size, then fills all of it with the window-frame
 * colour.
 */
#include <karvo/BltBitmap.h>

namespace karvo {

void TBltBitmap::MakeLike(const TBitmap& Source) {
    SetDeviceRatio(Source.DeviceRatio());
    SetWidth(Source.Width());
    SetHeight(Source.Height());
    Canvas().Brush.Color = clWindowFrame;
    Canvas().Brush.Style = bsSolid;
    Canvas().FillRect(Rect(0, 0, Width(), Height()));
}

} // namespace karvo
