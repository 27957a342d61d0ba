/*
 * Draws a frame of nested rings and keeps the children inside it, both worked out from dynamic
 * properties read anew at each call. FrameWidth adds up the same rings that paintEvent draws from
 * the outside in, so a change to one needs the same change in the other. A changed property renews
 * the margins, and a resize aligns the children again.
 */
#include "Panel.h"

#include "Alignment.h"

#include <QEvent>
#include <QPainter>

using namespace karvo;

namespace {

// Lines of width 1 along the top and left in TopLeft, along the bottom and right in
// BottomRight; then R shrinks by one on every side.
void Frame3D(QPainter& P, QRect& R, const QColor& TopLeft, const QColor& BottomRight) {
    // A panel smaller than its frame uses up R before the last ring; the remaining calls then draw
    // nothing.
    if (R.width() <= 0 || R.height() <= 0) return;
    P.fillRect(R.left(), R.top(), R.width(), 1, TopLeft);
    P.fillRect(R.left(), R.top(), 1, R.height(), TopLeft);
    // Drawn after the top and left, so these lines take the top right and bottom left corners.
    P.fillRect(R.left(), R.bottom(), R.width(), 1, BottomRight);
    P.fillRect(R.right(), R.top(), 1, R.height(), BottomRight);
    R.adjust(1, 1, -1, -1);
}

} // namespace

TPanel::TPanel(QWidget* Parent) : QWidget(Parent) {
    setAutoFillBackground(true);
}

TPanel::TBevel TPanel::Bevel(const char* Name, TBevel Default) const {
    const QString V = property(Name).toString();
    if (V == QLatin1String("bvNone")) return bvNone;
    if (V == QLatin1String("bvLowered")) return bvLowered;
    if (V == QLatin1String("bvRaised")) return bvRaised;
    // A property that is unset or has an unknown text ends here.
    return Default;
}

bool TPanel::SingleBorder() const {
    return property("BorderStyle").toString() == QLatin1String("bsSingle");
}

int TPanel::BorderWidth() const {
    return std::max(property("BorderWidth").toInt(), 0);
}

// With no properties set this is 0 + 1 + 0 + 0 = 1. With bsSingle, a BorderWidth of 3 and a
// lowered inner bevel it is 2 + 1 + 3 + 1 = 7.
int TPanel::FrameWidth() const {
    return (SingleBorder() ? 2 : 0) + (Bevel("BevelOuter", bvRaised) != bvNone ? 1 : 0) +
           BorderWidth() + (Bevel("BevelInner", bvNone) != bvNone ? 1 : 0);
}

bool TPanel::event(QEvent* Event) {
    if (Event->type() == QEvent::DynamicPropertyChange) {
        const int F = FrameWidth();
        setContentsMargins(F, F, F, F);
    }
    return QWidget::event(Event);
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter P(this);
    const QPalette& Pal = palette();
    QRect R = rect();
    if (SingleBorder()) {
        Frame3D(P, R, Pal.color(QPalette::Dark), Pal.color(QPalette::Light));
        Frame3D(P, R, Pal.color(QPalette::Shadow), Pal.color(QPalette::Midlight));
    }
    const auto DrawBevel = [&](TBevel B) {
        if (B == bvRaised) Frame3D(P, R, Pal.color(QPalette::Light), Pal.color(QPalette::Dark));
        if (B == bvLowered) Frame3D(P, R, Pal.color(QPalette::Dark), Pal.color(QPalette::Light));
    };
    DrawBevel(Bevel("BevelOuter", bvRaised));
    for (int I = 0; I < BorderWidth(); ++I)
        Frame3D(P, R, Pal.color(QPalette::Window), Pal.color(QPalette::Window));
    DrawBevel(Bevel("BevelInner", bvNone));
}

void TPanel::resizeEvent(QResizeEvent*) {
    AlignControls(*this);
}
