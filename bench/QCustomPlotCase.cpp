// QCustomPlot drawing the same chart: one QCPBars per bar (each its own colour and legend
// entry), rendered with toPainter into a QImage. One case re-renders the upper chart; one does
// the demonstration's tick on two plots.
#include "BenchCase.h"
#include "ChartPictures.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <qcustomplot.h>

#include <algorithm>
#include <vector>

using namespace karvo;

namespace {

QColor QtColor(TColor C) {
    return QColor(RedOf(C), GreenOf(C), BlueOf(C));
}

// A plot with room for Slots bars (at least the picture's).
class TQCustomPlot {
public:
    explicit TQCustomPlot(const TChartPicture& P, int Slots = 0)
        : FImage(P.Width, P.Height, QImage::Format_RGB32), FWidth(P.Width), FHeight(P.Height),
          FTitle(new QCPTextElement(&FPlot, QString(), QFont("Liberation Sans", 10))),
          FTicks(QSharedPointer<QCPAxisTickerText>::create()) {
        FPlot.resize(P.Width, P.Height);
        FPlot.setBackground(QBrush(QtColor(P.Paper)));
        FPlot.plotLayout()->insertRow(0);
        FPlot.plotLayout()->addElement(0, 0, FTitle);

        const int N = std::max(Slots, int(P.Bars.size()));
        for (int K = 0; K < N; ++K) {
            auto* Bars = new QCPBars(FPlot.xAxis, FPlot.yAxis);
            Bars->setPen(QPen(Qt::black));
            Bars->setWidth(0.8);
            FBars.push_back(Bars);
        }
        FPlot.xAxis->setTicker(FTicks);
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
        Show(P);
    }

    // New values, names, colours, title and current bar into the existing bars, as a program
    // updates its plot; bars beyond the picture's are hidden and out of the legend.
    void Show(const TChartPicture& P) {
        const int N = int(P.Bars.size());
        FTitle->setText(QString::fromStdString(P.Title));
        if (N != FShown) {
            FTicks->clear();
            for (int K = 1; K <= N; ++K)
                FTicks->addTick(K, QString::number(K));
            FPlot.xAxis->setRange(0.5, N + 0.5);
            FShown = N;
        }
        for (int K = 0; K < int(FBars.size()); ++K) {
            QCPBars* Bars = FBars[std::size_t(K)];
            Bars->data()->clear();
            if (K >= N) {
                Bars->setVisible(false);
                Bars->removeFromLegend();
                continue;
            }
            const TPictureBar& B = P.Bars[std::size_t(K)];
            Bars->addData(K + 1, B.First);
            Bars->setName(QString::fromStdString(B.Name));
            Bars->setBrush(QtColor(B.Color));
            Bars->setPen(QPen(K + 1 == P.CurrentBar ? Qt::yellow : Qt::black));
            Bars->setVisible(true);
            Bars->addToLegend();
        }
    }

    void Render() {
        QCPPainter Painter(&FImage);
        FPlot.toPainter(&Painter, FWidth, FHeight);
    }
    const QImage& Image() const { return FImage; }
    // The plot's own PDF export, at the picture's size; false when it could not write.
    bool SavePdf(const QString& FileName) { return FPlot.savePdf(FileName, FWidth, FHeight); }

private:
    QCustomPlot FPlot;
    QImage FImage;
    int FWidth, FHeight;
    QCPTextElement* FTitle;
    QSharedPointer<QCPAxisTickerText> FTicks;
    std::vector<QCPBars*> FBars;
    int FShown = -1;
};

class TQCustomPlotCase : public TBenchCase {
public:
    explicit TQCustomPlotCase(const TChartPicture& P) : FPlot(P) {}
    void Render() override { FPlot.Render(); }
    QImage Picture() override { return FPlot.Image(); }

private:
    TQCustomPlot FPlot;
};

class TQCustomPlotTickCase : public TBenchCase {
public:
    explicit TQCustomPlotTickCase(const TChartPicture&) {}
    void Render() override {
        FTick = (FTick + 1) % FRound.Ticks();
        FUpper.Show(FRound.Uppers[FTick]);
        FLower.Show(FRound.Lowers[FTick]);
        FUpper.Render();
        FLower.Render();
    }
    QImage Picture() override { return StackedPicture(FUpper.Image(), FLower.Image()); }

private:
    const TTickRound FRound = TickRound();
    TQCustomPlot FUpper{FRound.Uppers[0]};
    TQCustomPlot FLower{FRound.Lowers[0], FRound.MostLowerBars};
    std::size_t FTick = 0;
};

// The plot's own PDF export. It writes only to a file, so the file goes to a temporary folder
// (memory-backed where /tmp is) and its size is what is kept.
class TQCustomPlotPdfCase : public TBenchCase {
public:
    explicit TQCustomPlotPdfCase(const TChartPicture& P) : FPlot(P) {}
    void Render() override {
        if (!FPlot.SavePdf(FFileName))
            qFatal("QCustomPlot could not write %s", qPrintable(FFileName));
    }
    QImage Picture() override {
        FPlot.Render();
        return FPlot.Image();
    }
    long long FileBytes() const override { return QFileInfo(FFileName).size(); }

private:
    TQCustomPlot FPlot;
    QTemporaryDir FDir;
    QString FFileName = FDir.filePath("plot.pdf");
};

} // namespace

void AddQCustomPlotCases(std::vector<TCaseInfo>& Cases) {
    const TChartPicture P = UpperPicture();
    const long long Pixels = static_cast<long long>(P.Width) * P.Height;
    Cases.push_back({"qcustomplot_upper", TCaseKind::ckPeer, Pixels,
                     [P] { return std::make_unique<TQCustomPlotCase>(P); }});
    Cases.push_back({"qcustomplot_tick", TCaseKind::ckPeer, 2 * Pixels,
                     [P] { return std::make_unique<TQCustomPlotTickCase>(P); }});
    Cases.push_back({"qcustomplot_upper_pdf", TCaseKind::ckVector, Pixels,
                     [P] { return std::make_unique<TQCustomPlotPdfCase>(P); }});
}
