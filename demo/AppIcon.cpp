/*
 * Draws the icon in memory with a QPainter on a transparent image and converts the result to a
 * QIcon.
 */
#include "AppIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

QIcon MakeAppIcon() {
    QImage Image(32, 32, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    QPainter P(&Image);
    P.setPen(Qt::black);
    struct TBar {
        int Left, Top;
        QColor Color;
    };
    const TBar Bars[] = {
        {4, 6, QColor(0, 0, 255)}, {13, 16, QColor(0, 128, 0)}, {22, 11, QColor(255, 0, 0)}};
    for (const TBar& B : Bars) {
        // A one-pixel outline covers one pixel more than the size given to drawRect, so 6 here
        // matches the fill's 7; both end at row 27, just above the baseline.
        P.fillRect(B.Left, B.Top, 7, 28 - B.Top, B.Color);
        P.drawRect(B.Left, B.Top, 6, 27 - B.Top);
    }
    P.drawLine(1, 28, 30, 28);
    P.end();
    return QIcon(QPixmap::fromImage(Image));
}
