// The chart drawn by Qt Charts: a QChart in a QGraphicsScene rendered into a QImage, default
// theme, no animations. The benchmark's cases and the start-up program share it.
#pragma once

#include "ChartPictures.h"

#include <QGraphicsScene>
#include <QImage>

class QBarCategoryAxis;
class QBarSet;
class QPainter;
class QChart;

// A chart in its own scene, laid out at the picture's size, with room for Slots bars (at least
// the picture's).
class TQtChart {
public:
    explicit TQtChart(const TChartPicture& P, int Slots = 0);
    // New values, names, colours, title and current bar into the existing series, as a program
    // updates its chart; bars beyond the picture's are left empty and out of the legend.
    void Show(const TChartPicture& P);
    void RenderInto(QImage& Image);
    // The scene drawn into Target on any painter: an image, a PDF or SVG generator.
    void RenderOnto(QPainter& Painter, const QRectF& Target);

private:
    QGraphicsScene FScene;
    QChart* FChart;
    QBarCategoryAxis* FCategories;
    std::vector<QBarSet*> FSets;
    int FShown = -1;
};
