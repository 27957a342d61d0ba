// One thing the benchmark times: a full render of a picture, by us, a peer library or a plain
// memory pass. Every case also hands out its last picture, for a look at what it drew.
#pragma once

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBenchCase {
public:
    virtual ~TBenchCase() = default;
    // One complete render, as a repaint does it.
    virtual void Render() = 0;
    // The picture of the last render.
    virtual QImage Picture() = 0;
    // The size of the last render's file, for cases that write one; 0 for the others.
    virtual long long FileBytes() const { return 0; }
};

enum class TCaseKind {
    ckOurs,    // TKarvo's paint
    ckPeer,    // another library drawing the same chart
    ckFloor,   // plain memory passes over a surface of the chart's size
    ckScaling, // our paint at one of several sizes
    ckTargets, // our paint at several sizes on either canvas target, to choose between them
    ckVector,  // the upper chart written as a PDF or SVG file in memory, by us or a peer
};

struct TCaseInfo {
    std::string Name;
    TCaseKind Kind;
    // Pixels of one render, for time per pixel.
    long long Pixels;
    std::function<std::unique_ptr<TBenchCase>()> Make;
};

// Two pictures one above the other, for cases that draw two charts.
inline QImage StackedPicture(const QImage& Top, const QImage& Bottom) {
    QImage Both(qMax(Top.width(), Bottom.width()), Top.height() + Bottom.height(),
                QImage::Format_RGB32);
    Both.fill(Qt::white);
    QPainter Painter(&Both);
    Painter.drawImage(0, 0, Top);
    Painter.drawImage(0, Top.height(), Bottom);
    return Both;
}

// Registered by each case file; the order is the order of the table.
void AddKarvoCases(std::vector<TCaseInfo>& Cases);
void AddFloorCases(std::vector<TCaseInfo>& Cases);
void AddQtChartsCases(std::vector<TCaseInfo>& Cases);
void AddQCustomPlotCases(std::vector<TCaseInfo>& Cases);
void AddCairoCases(std::vector<TCaseInfo>& Cases);
