// A Qt widget that puts one windowless control on the screen (TWidgetHost's machinery as a
// widget of its own): the demonstration's and the tests' host of any control.
#pragma once

#include "WidgetHost.h"

#include <QWidget>

#include <cstdio>

namespace karvo {

class TControlWidget : public QWidget, public TWidgetHost {
public:
    // An empty host (a placeholder of a form description); SetControl gives it its control.
    explicit TControlWidget(QWidget* Parent = nullptr);
    // Hosts Control at the control's size.
    explicit TControlWidget(TGraphicControl& Control, QWidget* Parent = nullptr,
                            std::FILE* ErrorOut = stderr);

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
};

} // namespace karvo
