// Qt Charts drawing the same chart: a QChart in a QGraphicsScene rendered into a QImage,
// default theme, no animations. One case re-renders a chart built once; the other builds the
// chart anew for every render, as a program that recreates its chart on each change would.
#include "BenchCase.h"
#include "ChartPictures.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

using namespace karvo;

namespace {

QColor QtColor(TColor C) {
    return QColor(RedOf(C), GreenOf(C), BlueOf(C));
}

// A chart in its own scene, laid out at the picture's size.
class TQtChart {
public:
    explicit TQtChart(const TChartPicture& P) : FChart(new QChart) {
        const int N = int(P.Bars.size());
        // One set per bar, zero in every other category, so each bar has its own colour and
        // its own legend entry.
        auto* Series = new QStackedBarSeries;
        for (int K = 0; K < N; ++K) {
            auto* Set = new QBarSet(QString::fromStdString(P.Bars[K].Name));
            for (int I = 0; I < N; ++I)
                *Set << (I == K ? qreal(P.Bars[K].First) : 0.0);
            Set->setColor(QtColor(P.Bars[K].Color));
            Set->setBorderColor(Qt::black);
            Series->append(Set);
        }
        Series->setBarWidth(0.8);
        FChart->addSeries(Series);

        auto* Categories = new QBarCategoryAxis;
        for (int K = 1; K <= N; ++K)
            Categories->append(QString::number(K));
        Categories->setTitleText(QString::fromStdString(P.Caption));
        FChart->addAxis(Categories, Qt::AlignBottom);
        Series->attachAxis(Categories);

        auto* Values = new QValueAxis;
        Values->setRange(0, P.UpperLimit);
        Values->setTickCount(PictureGridLines + 2);
        Values->setLabelFormat("%.0f");
        Values->setTruncateLabels(false);
        FChart->addAxis(Values, Qt::AlignLeft);
        Series->attachAxis(Values);

        FChart->setTitle(QString::fromStdString(P.Title));
        FChart->legend()->setAlignment(Qt::AlignRight);
        FChart->setBackgroundBrush(QtColor(P.Paper));
        FChart->setAnimationOptions(QChart::NoAnimation);

        FScene.addItem(FChart); // the scene owns the chart from here on
        FChart->setGeometry(0, 0, P.Width, P.Height);
        FScene.setSceneRect(0, 0, P.Width, P.Height);
        QApplication::processEvents(); // the chart lays itself out on posted events
    }

    void RenderInto(QImage& Image) {
        QPainter Painter(&Image);
        FScene.render(&Painter, QRectF(Image.rect()), FScene.sceneRect());
    }

private:
    QGraphicsScene FScene;
    QChart* FChart;
};

class TQtChartsCase : public TBenchCase {
public:
    explicit TQtChartsCase(const TChartPicture& P)
        : FChart(P), FImage(P.Width, P.Height, QImage::Format_RGB32) {}
    void Render() override { FChart.RenderInto(FImage); }
    QImage Picture() override { return FImage; }

private:
    TQtChart FChart;
    QImage FImage;
};

class TQtChartsRebuildCase : public TBenchCase {
public:
    explicit TQtChartsRebuildCase(const TChartPicture& P)
        : FPicture(P), FImage(P.Width, P.Height, QImage::Format_RGB32) {}
    void Render() override {
        TQtChart Chart(FPicture);
        Chart.RenderInto(FImage);
    }
    QImage Picture() override { return FImage; }

private:
    TChartPicture FPicture;
    QImage FImage;
};

} // namespace

void AddQtChartsCases(std::vector<TCaseInfo>& Cases) {
    const TChartPicture P = UpperPicture();
    const long long Pixels = static_cast<long long>(P.Width) * P.Height;
    Cases.push_back({"qtcharts_upper", TCaseKind::ckPeer, Pixels,
                     [P] { return std::make_unique<TQtChartsCase>(P); }});
    Cases.push_back({"qtcharts_upper_rebuilt", TCaseKind::ckPeer, Pixels,
                     [P] { return std::make_unique<TQtChartsRebuildCase>(P); }});
}
