// A control's screen as every host keeps it: a bitmap that follows the control's size and the
// device pixel ratio of the screen it is shown on, and whether a repaint is pending.
#pragma once

#include <karvo/platform/Bitmap.h>

namespace karvo {

/// The picture a host shows of its control.
class TScreen {
public:
    /// Of Kind's bitmap, and so of the bitmaps the control draws in; a repaint pending.
    explicit TScreen(TRasterKind Kind = TRasterKind::Banded) : FBitmap(Kind) {}

    /// Gives the bitmap Width x Height (negative: 0) at Ratio (as SaneDeviceRatio makes it),
    /// unless that was asked last time; a change asks for a repaint. Where the size does not fit
    /// at the ratio, the bitmap takes the ratio and keeps what it had, or nothing with Empty
    /// (Fits() false then). True when something was asked anew.
    bool Follow(int Width, int Height, double Ratio, bool EmptyWhereTooLarge = true);
    /// Whether the size last asked fitted.
    bool Fits() const { return FFits; }

    void RequestRepaint() { FPending = true; }
    /// True from the start and after each request, until TakeRepaint.
    bool RepaintPending() const { return FPending; }
    /// Ends the pending repaint and counts a paint: false, and nothing counted, when none was
    /// pending (unless Force). The host then runs the control's Paint.
    bool TakeRepaint(bool Force = false);
    /// How many paints TakeRepaint let through.
    int Paints() const { return FPaints; }

    TBitmap& Bitmap() { return FBitmap; }
    TCanvas& Canvas() { return FBitmap.Canvas(); }

private:
    TBitmap FBitmap;
    int FWidth = -1, FHeight = -1; // as last asked
    double FRatio = 0;
    bool FFits = true;
    bool FPending = true;
    int FPaints = 0;
};

} // namespace karvo
