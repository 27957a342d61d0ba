// QCustomPlot drawing the same chart: one QCPBars per bar (each its own colour and legend
// entry), rendered with toPainter into a QImage.
#include "BenchCase.h"
#include "ChartPictures.h"

#include <qcustomplot.h>

using namespace karvo;

namespace {

QColor QtColor(TColor C) {
    return QColor(RedOf(C), GreenOf(C), BlueOf(C));
}

class TQCustomPlotCase : public TBenchCase {
public:
    explicit TQCustomPlotCase(const TChartPicture& P)
        : FImage(P.Width, P.Height, QImage::Format_RGB32), FWidth(P.Width), FHeight(P.Height) {
        FPlot.resize(P.Width, P.Height);
        FPlot.setBackground(QBrush(QtColor(P.Paper)));
        FPlot.plotLayout()->insertRow(0);
        FPlot.plotLayout()->addElement(0, 0,
                                       new QCPTextElement(&FPlot, QString::fromStdString(P.Title),
                                                          QFont("Liberation Sans", 10)));

        const int N = int(P.Bars.size());
        auto Ticks = QSharedPointer<QCPAxisTickerText>::create();
        for (int K = 1; K <= N; ++K) {
            auto* Bars = new QCPBars(FPlot.xAxis, FPlot.yAxis);
            Bars->setName(QString::fromStdString(P.Bars[K - 1].Name));
            Bars->setBrush(QtColor(P.Bars[K - 1].Color));
            Bars->setPen(QPen(Qt::black));
            Bars->setWidth(0.8);
            Bars->addData(K, P.Bars[K - 1].First);
            Ticks->addTick(K, QString::number(K));
        }
        FPlot.xAxis->setTicker(Ticks);
        FPlot.xAxis->setRange(0.5, N + 0.5);
        FPlot.xAxis->setLabel(QString::fromStdString(P.Caption));

        auto Steps = QSharedPointer<QCPAxisTickerFixed>::create();
        Steps->setTickStep(P.UpperLimit / (PictureGridLines + 1));
        Steps->setScaleStrategy(QCPAxisTickerFixed::ssNone);
        FPlot.yAxis->setTicker(Steps);
        FPlot.yAxis->setRange(0, P.UpperLimit);

        // The legend in its own column right of the plot.
        FPlot.legend->setVisible(true);
        FPlot.axisRect()->insetLayout()->take(FPlot.legend);
        FPlot.plotLayout()->addElement(1, 1, FPlot.legend);
        FPlot.plotLayout()->setColumnStretchFactor(1, 0.001);
    }

    void Render() override {
        QCPPainter Painter(&FImage);
        FPlot.toPainter(&Painter, FWidth, FHeight);
    }
    QImage Picture() override { return FImage; }

private:
    QCustomPlot FPlot;
    QImage FImage;
    int FWidth, FHeight;
};

} // namespace

void AddQCustomPlotCases(std::vector<TCaseInfo>& Cases) {
    const TChartPicture P = UpperPicture();
    const long long Pixels = static_cast<long long>(P.Width) * P.Height;
    Cases.push_back({"qcustomplot_upper", TCaseKind::ckPeer, Pixels,
                     [P] { return std::make_unique<TQCustomPlotCase>(P); }});
}
