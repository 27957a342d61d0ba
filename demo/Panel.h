// A panel: a container with the classic bevelled frame, which docks its aligned children.
// Its frame comes from the dynamic properties a form description stores: BorderStyle
// ("bsNone" or "bsSingle", a 2-pixel sunken border), BevelOuter and BevelInner ("bvNone",
// "bvRaised", "bvLowered"; outer raised and inner none by default, each 1 pixel) and
// BorderWidth (pixels of plain face between the bevels).
#pragma once

#include <QWidget>

class TPanel : public QWidget {
public:
    explicit TPanel(QWidget* Parent = nullptr);

    // The frame's thickness on each side; the children live inside it.
    int FrameWidth() const;

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    enum TBevel { bvNone, bvLowered, bvRaised };
    TBevel Bevel(const char* Name, TBevel Default) const;
    bool SingleBorder() const;
    int BorderWidth() const;
};
