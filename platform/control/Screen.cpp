#include <karvo/platform/Canvas.h>
#include <karvo/platform/Screen.h>

#include <algorithm>

namespace karvo {

bool TScreen::Follow(int Width, int Height, double Ratio, bool EmptyWhereTooLarge) {
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    Ratio = SaneDeviceRatio(Ratio);
    if (Width == FWidth && Height == FHeight && Ratio == FRatio) return false;
    FWidth = Width;
    FHeight = Height;
    FRatio = Ratio;
    FFits = true;
    try {
        // Emptied first, so that the bitmap takes the ratio even where its size does not fit.
        if (Ratio != FBitmap.DeviceRatio()) {
            FBitmap.SetSize(0, 0);
            FBitmap.SetDeviceRatio(Ratio);
        }
        FBitmap.SetSize(Width, Height);
    } catch (const EOutOfResources&) {
        FFits = false;
        if (EmptyWhereTooLarge) FBitmap.SetSize(0, 0); // beyond any screen: nothing is shown
    }
    FPending = true;
    return true;
}

bool TScreen::TakeRepaint(bool Force) {
    if (!FPending && !Force) return false;
    FPending = false;
    ++FPaints;
    return true;
}

} // namespace karvo
