// A windowless control: it paints itself on a canvas that its host gives it and receives the
// mouse events that its host delivers.
#pragma once

#include <karvo/platform/Canvas.h>
#include <karvo/platform/Types.h>

#include <exception>
#include <string>

namespace karvo {

class TGraphicControl;

/// What a control needs from whoever puts it on a screen.
class TControlHost {
public:
    virtual ~TControlHost() = default;
    /// Asks for a later call of the control's Paint; several requests before it cost one paint.
    virtual void RequestRepaint() = 0;
    /// The canvas on the screen surface, in control coordinates, clipped to the control.
    virtual TCanvas& ScreenCanvas() = 0;
    /// The application's hint colour (background of value tips).
    virtual TColor HintColor() const { return clInfoBk; }
    /// The default handler of an exception that escaped a paint or an event.
    virtual void HandleException(const std::exception& E) = 0;
    /// Whether the control has the keyboard focus (a host without a keyboard: never).
    virtual bool Focused() const { return false; }
    /// A one-shot timer for the control: the host calls the control's TimerElapsed once,
    /// Milliseconds (0 or more) after the latest StartTimer, unless StopTimer comes first; a
    /// new StartTimer replaces a pending one. A host without a clock never calls (the default).
    virtual void StartTimer(int Milliseconds) { static_cast<void>(Milliseconds); }
    virtual void StopTimer() {}
    /// The hosted control is being destroyed: the host must forget it.
    virtual void ControlDestroyed(TGraphicControl& Control) = 0;
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner) : FOwner(AOwner) {}
    TComponent* Owner() const { return FOwner; }

    std::string Name;
    long Tag = 0;

private:
    TComponent* FOwner;
};

enum TControlStyleFlag : unsigned { csOpaque = 1 };
using TControlStyle = unsigned;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
using enum TAlign;

class TGraphicControl : public TComponent {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value);
    void SetTop(int Value);
    void SetWidth(int Value);
    void SetHeight(int Value);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }

    TControlStyle ControlStyle = 0;
    TAlign Align = alNone;
    bool Visible = true;
    bool ShowHint = false;
    std::string Hint;

    /// Asks the host for a repaint; nothing happens without a host.
    void Invalidate();
    /// The on-screen canvas; without a host, a canvas that draws nothing.
    TCanvas& Canvas();
    TColor HintColor() const;
    bool Focused() const { return FHost && FHost->Focused(); }

    TControlHost* Host() const { return FHost; }
    /// The host is told when this control is destroyed, so either may go first.
    void SetHost(TControlHost* Host);

    /// The host's one-shot timer (TControlHost::StartTimer); nothing happens without a host.
    void StartTimer(int Milliseconds);
    void StopTimer();

    virtual void Paint() {}
    /// The timer asked for by StartTimer elapsed.
    virtual void TimerElapsed() {}
    /// The pointer left the control (hosts that know).
    virtual void MouseLeave() {}
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

private:
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TControlHost* FHost = nullptr;
    TCanvas FNullCanvas;
};

} // namespace karvo
