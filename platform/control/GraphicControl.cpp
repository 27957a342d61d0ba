/*
 * Holds a control's bounds and forwards its needs to an optional host: repaints, a timer, a canvas
 * and a hint colour. The single-side setters all go through SetBounds, which stores the rectangle
 * and then requests one repaint. Without a host the requests do nothing, while Canvas and
 * HintColor fall back to the control's own canvas and a fixed colour.
 */
#include <karvo/platform/GraphicControl.h>

namespace karvo {

TGraphicControl::TGraphicControl(TComponent* AOwner) : TComponent(AOwner) {}

TGraphicControl::~TGraphicControl() {
    // A host may still point at this control; THeadlessHost clears its pointer here, so it won't
    // paint or detach a dead one.
    if (FHost) FHost->ControlDestroyed(*this);
}

void TGraphicControl::SetLeft(int Value) {
    SetBounds(Value, FTop, FWidth, FHeight);
}
void TGraphicControl::SetTop(int Value) {
    SetBounds(FLeft, Value, FWidth, FHeight);
}
void TGraphicControl::SetWidth(int Value) {
    SetBounds(FLeft, FTop, Value, FHeight);
}
void TGraphicControl::SetHeight(int Value) {
    SetBounds(FLeft, FTop, FWidth, Value);
}

void TGraphicControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Unchanged bounds request no repaint. Negative sizes are stored as given.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    Invalidate();
}

void TGraphicControl::Invalidate() {
    if (FHost) FHost->RequestRepaint();
}

void TGraphicControl::StartTimer(int Milliseconds) {
    if (FHost) FHost->StartTimer(Milliseconds);
}

void TGraphicControl::StopTimer() {
    if (FHost) FHost->StopTimer();
}

TCanvas& TGraphicControl::Canvas() {
    return FHost ? FHost->ScreenCanvas() : FNullCanvas;
}

TColor TGraphicControl::HintColor() const {
    return FHost ? FHost->HintColor() : clInfoBk;
}

void TGraphicControl::SetHost(TControlHost* Host) {
    // Only the pointer changes: no repaint is requested and the former host isn't told.
    FHost = Host;
}

// Each event calls a copy of its handler: a handler that unassigns or replaces itself goes on
// running on state that it still owns, as a method pointer would.
void TGraphicControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (TMouseEvent Handler = OnMouseDown) Handler(this, Button, Shift, X, Y);
}

void TGraphicControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (TMouseMoveEvent Handler = OnMouseMove) Handler(this, Shift, X, Y);
}

void TGraphicControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (TMouseEvent Handler = OnMouseUp) Handler(this, Button, Shift, X, Y);
}

} // namespace karvo
