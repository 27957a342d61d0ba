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
    /// The system colours the control draws in (a Qt host: its palette's); null: the
    /// process's table.
    virtual const TSystemColors* SystemColors() const { return nullptr; }
    /// The default handler of an exception that escaped a paint or an event.
    virtual void HandleException(const std::exception& E) = 0;
    /// Whether the control has the keyboard focus (a host without a keyboard: never).
    virtual bool Focused() const { return false; }
    /// A one-shot timer for the control: the host calls the control's TimerElapsed once,
    /// Milliseconds (0 or more) after the latest StartTimer, unless StopTimer comes first; a
    /// new StartTimer replaces a pending one. A host without a clock never calls (the default).
    virtual void StartTimer(int Milliseconds) { static_cast<void>(Milliseconds); }
    /// Cancels the pending timer, if any.
    virtual void StopTimer() {}
    /// The hosted control is being destroyed: the host must forget it.
    virtual void ControlDestroyed(TGraphicControl& Control) = 0;
};

/// An object with an owner, a name and a tag.
class TComponent : public TObject {
public:
    /// AOwner is only remembered: it neither frees the component nor is told of it.
    explicit TComponent(TComponent* AOwner) : FOwner(AOwner) {}
    /// As made; null for none.
    TComponent* Owner() const { return FOwner; }

    std::string Name; ///< for the caller; the control does not use it
    long Tag = 0;     ///< for the caller; the control does not use it

private:
    TComponent* FOwner;
};

/// Flags of TGraphicControl::ControlStyle.
enum TControlStyleFlag : unsigned {
    csOpaque = 1 ///< the control paints every pixel of its rectangle
};
using TControlStyle = unsigned;

/// Where the host's layout docks a control: nowhere, along a side, or filling the rest.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
using enum TAlign;

/// A control without a window of its own, drawn and fed mouse events by its host.
class TGraphicControl : public TComponent {
public:
    /// No host yet, at (0, 0) and of no size.
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    /// @name Bounds
    ///@{

    /// The control's rectangle in its parent's pixels. Values are taken as given, a negative
    /// size too; a change of any of them asks for a repaint.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value);
    void SetTop(int Value);
    void SetWidth(int Value);
    void SetHeight(int Value);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    ///@}

    /// The control's own rectangle: (0, 0) to (Width, Height).
    TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }

    TControlStyle ControlStyle = 0; ///< TControlStyleFlag flags

    /// @name Layout and hint
    ///@{

    /// Kept for the host that lays the control out; the control itself does not act on it.
    TAlign Align = alNone;
    bool Visible = true;
    bool ShowHint = false;
    std::string Hint;
    ///@}

    /// Asks the host for a repaint; nothing happens without a host.
    void Invalidate();
    /// The on-screen canvas; without a host, a canvas that draws nothing.
    TCanvas& Canvas();
    /// The host's hint colour; clInfoBk without a host.
    TColor HintColor() const;
    /// The host's system colours; null without a host or where it has none of its own.
    const TSystemColors* SystemColors() const { return FHost ? FHost->SystemColors() : nullptr; }
    /// Puts the host's system colours in use on this thread for the result's lifetime: every
    /// call of the control that draws or resolves a colour starts with it.
    TSystemColorsInUse ColorsInUse() const { return TSystemColorsInUse(SystemColors()); }
    /// Whether the host says the control has the keyboard focus; false without a host.
    bool Focused() const { return FHost && FHost->Focused(); }

    /// Null until SetHost.
    TControlHost* Host() const { return FHost; }
    /// The host is told when this control is destroyed, so either may go first.
    void SetHost(TControlHost* Host);

    /// The host's one-shot timer (TControlHost::StartTimer); nothing happens without a host.
    void StartTimer(int Milliseconds);
    void StopTimer(); ///< cancels it; nothing happens without a host

    /// Draws the control on Canvas(); the host calls it. Draws nothing here.
    virtual void Paint() {}
    /// The timer asked for by StartTimer elapsed.
    virtual void TimerElapsed() {}
    /// The pointer left the control (hosts that know).
    virtual void MouseLeave() {}
    /// A button went down at (X, Y), in control coordinates: calls OnMouseDown. The mouse
    /// events call a copy of their handler, so that a handler may replace itself.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    /// The pointer moved to (X, Y): calls OnMouseMove.
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    /// A button came up at (X, Y): calls OnMouseUp.
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    TMouseEvent OnMouseDown;     ///< called by MouseDown, this control as Sender, when assigned
    TMouseMoveEvent OnMouseMove; ///< called by MouseMove, when assigned
    TMouseEvent OnMouseUp;       ///< called by MouseUp, when assigned

private:
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TControlHost* FHost = nullptr;
    TCanvas FNullCanvas;
};

} // namespace karvo
