/*
 * Docks child widgets by handing out the parent's contents rectangle piece by piece. AlignControls
 * keeps four edges and takes top, bottom, left and right children in that order, each moving one
 * edge inwards, before the client children get the rest. Place does each move and sees that the
 * child receives its resize event at once. SetControlHeight changes one child and runs the
 * parent's layout again.
 */
#include "Alignment.h"

#include <karvo/PropertyValues.h>

#include <QCoreApplication>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

using namespace karvo;

namespace {

void Place(QWidget& Child, int Left, int Top, int Width, int Height) {
    const QRect R(Left, Top, std::max(Width, 0), std::max(Height, 0));
    // Qt sets this attribute when a widget's size changed while it was hidden and no event has
    // been sent. Such a child is not skipped even if its geometry already matches.
    const bool Pending = Child.testAttribute(Qt::WA_PendingResizeEvent);
    if (Child.geometry() == R && !Pending) return;
    // The old size must be read before setGeometry replaces it, as the event carries both.
    const QSize Old = Child.size();
    Child.setGeometry(R);
    if (Child.testAttribute(Qt::WA_PendingResizeEvent)) {
        // A hidden widget would hear of its size only when shown.
        Child.setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent Event(Child.size(), Old);
        QCoreApplication::sendEvent(&Child, &Event);
    }
}

std::vector<QWidget*> ChildrenAligned(QWidget& Parent, TAlign Align) {
    std::vector<QWidget*> Result;
    // Child windows such as dialogs have a parent too but lie outside its area, so they are left
    // out.
    for (QWidget* Child : Parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!Child->isWindow() && WidgetAlign(*Child) == Align) Result.push_back(Child);
    return Result;
}

} // namespace

TAlign WidgetAlign(const QWidget& Widget) {
    // A widget without the property gives an invalid QVariant and counts as alNone; text that
    // names no alignment makes ParseAlign throw.
    const QVariant Value = Widget.property("Align");
    return Value.isValid() ? ParseAlign(Value.toString().toStdString()) : alNone;
}

void AlignControls(QWidget& Parent) {
    QRect Client = Parent.contentsRect();
    int Left = Client.left(), Top = Client.top();
    // Right and Bottom lie one past the last pixel, so differences are plain sizes. QRect::right()
    // would give one less.
    int Right = Client.left() + Client.width(), Bottom = Client.top() + Client.height();

    // The stable sort keeps children with equal tops in their child order, so repeated layouts
    // don't swap them.
    auto Tops = ChildrenAligned(Parent, alTop);
    std::stable_sort(Tops.begin(), Tops.end(),
                     [](QWidget* A, QWidget* B) { return A->y() < B->y(); });
    for (QWidget* C : Tops) {
        const int H = C->height();
        Place(*C, Left, Top, Right - Left, H);
        Top += H;
    }
    auto Bottoms = ChildrenAligned(Parent, alBottom);
    // The lowest child comes first and gets the parent's edge; the next ones stack above it.
    std::stable_sort(Bottoms.begin(), Bottoms.end(),
                     [](QWidget* A, QWidget* B) { return A->y() > B->y(); });
    for (QWidget* C : Bottoms) {
        const int H = C->height();
        // The edge moves before the placing, since a child is positioned by its top: with Bottom
        // at 300, a child 40 high goes to 260.
        Bottom -= H;
        Place(*C, Left, Bottom, Right - Left, H);
    }
    auto Lefts = ChildrenAligned(Parent, alLeft);
    std::stable_sort(Lefts.begin(), Lefts.end(),
                     [](QWidget* A, QWidget* B) { return A->x() < B->x(); });
    for (QWidget* C : Lefts) {
        const int W = C->width();
        Place(*C, Left, Top, W, Bottom - Top);
        Left += W;
    }
    auto Rights = ChildrenAligned(Parent, alRight);
    std::stable_sort(Rights.begin(), Rights.end(),
                     [](QWidget* A, QWidget* B) { return A->x() > B->x(); });
    for (QWidget* C : Rights) {
        const int W = C->width();
        Right -= W;
        Place(*C, Right, Top, W, Bottom - Top);
    }
    // Client children don't share the space: each gets the same whole rectangle, so several of
    // them overlap.
    for (QWidget* C : ChildrenAligned(Parent, alClient))
        Place(*C, Left, Top, Right - Left, Bottom - Top);
}

void SetControlHeight(QWidget& Child, int Height) {
    // The height is set first because AlignControls reads the current heights of top and bottom
    // children.
    Place(Child, Child.x(), Child.y(), Child.width(), Height);
    if (QWidget* Parent = Child.parentWidget()) AlignControls(*Parent);
}
