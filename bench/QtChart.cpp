#include "QtChart.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

QColor QtColor(karvo::TColor C) {
    return QColor(RedOf(C), GreenOf(C), BlueOf(C));
}

} // namespace

TQtChart::TQtChart(const TChartPicture& P, int Slots)
    : FChart(new QChart), FCategories(new QBarCategoryAxis) {
    const int N = std::max(Slots, int(P.Bars.size()));
    // One set per bar, zero in every other category, so each bar has its own colour and its
    // own legend entry.
    auto* Series = new QStackedBarSeries;
    for (int K = 0; K < N; ++K) {
        auto* Set = new QBarSet(QString());
        for (int I = 0; I < N; ++I)
            *Set << 0.0;
        Set->setBorderColor(Qt::black);
        Series->append(Set);
        FSets.push_back(Set);
    }
    Series->setBarWidth(0.8);
    FChart->addSeries(Series);

    FCategories->setTitleText(QString::fromStdString(P.Caption));
    FChart->addAxis(FCategories, Qt::AlignBottom);
    Series->attachAxis(FCategories);

    auto* Values = new QValueAxis;
    Values->setRange(0, P.UpperLimit);
    Values->setTickCount(PictureGridLines + 2);
    Values->setLabelFormat("%.0f");
    Values->setTruncateLabels(false);
    FChart->addAxis(Values, Qt::AlignLeft);
    Series->attachAxis(Values);

    FChart->legend()->setAlignment(Qt::AlignRight);
    FChart->setBackgroundBrush(QtColor(P.Paper));
    FChart->setAnimationOptions(QChart::NoAnimation);
    Show(P);

    FScene.addItem(FChart); // the scene owns the chart from here on
    FChart->setGeometry(0, 0, P.Width, P.Height);
    FScene.setSceneRect(0, 0, P.Width, P.Height);
    QApplication::processEvents(); // the chart lays itself out on posted events
}

void TQtChart::Show(const TChartPicture& P) {
    const int N = int(P.Bars.size());
    FChart->setTitle(QString::fromStdString(P.Title));
    if (N != FShown) {
        QStringList Numbers;
        for (int K = 1; K <= N; ++K)
            Numbers << QString::number(K);
        FCategories->setCategories(Numbers);
        FShown = N;
    }
    const QList<QLegendMarker*> Markers = FChart->legend()->markers();
    for (int K = 0; K < int(FSets.size()); ++K) {
        QBarSet* Set = FSets[std::size_t(K)];
        const bool Shown = K < N;
        Set->replace(K, Shown ? qreal(P.Bars[std::size_t(K)].First) : 0.0);
        if (Shown) {
            Set->setLabel(QString::fromStdString(P.Bars[std::size_t(K)].Name));
            Set->setColor(QtColor(P.Bars[std::size_t(K)].Color));
            Set->setBorderColor(K + 1 == P.CurrentBar ? Qt::yellow : Qt::black);
        }
        if (K < Markers.size()) Markers[K]->setVisible(Shown);
    }
    // The chart lays out its changes on posted events, as the event loop delivers them before
    // the next paint.
    QApplication::processEvents();
}

void TQtChart::RenderInto(QImage& Image) {
    QPainter Painter(&Image);
    RenderOnto(Painter, QRectF(Image.rect()));
}

void TQtChart::RenderOnto(QPainter& Painter, const QRectF& Target) {
    FScene.render(&Painter, Target, FScene.sceneRect());
}
