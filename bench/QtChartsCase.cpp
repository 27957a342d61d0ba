// Qt Charts drawing the same chart (QtChart.h). One case re-renders a chart built once; one
// builds the chart anew for every render, as a program that recreates its chart on each change
// would; one does the demonstration's tick on two charts.
#include "BenchCase.h"
#include "ChartPictures.h"
#include "QtChart.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QSvgRenderer>

using namespace karvo;

namespace {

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

// The tick: new values into the existing series of both charts, then both rendered.
class TQtChartsTickCase : public TBenchCase {
public:
    explicit TQtChartsTickCase(const TChartPicture&) {}
    void Render() override {
        FTick = (FTick + 1) % FRound.Ticks();
        FUpper.Show(FRound.Uppers[FTick]);
        FLower.Show(FRound.Lowers[FTick]);
        FUpper.RenderInto(FUpperImage);
        FLower.RenderInto(FLowerImage);
    }
    QImage Picture() override { return StackedPicture(FUpperImage, FLowerImage); }

private:
    const TTickRound FRound = TickRound();
    TQtChart FUpper{FRound.Uppers[0]};
    TQtChart FLower{FRound.Lowers[0], FRound.MostLowerBars};
    QImage FUpperImage{FRound.Uppers[0].Width, FRound.Uppers[0].Height, QImage::Format_RGB32};
    QImage FLowerImage{FRound.Lowers[0].Width, FRound.Lowers[0].Height, QImage::Format_RGB32};
    std::size_t FTick = 0;
};

// The chart written as a file in memory, the way a Qt program exports its chart: the scene
// rendered onto a QPdfWriter's or QSvgGenerator's painter, a page of the chart's size at 96 dpi.
class TQtChartsFileCase : public TBenchCase {
public:
    TQtChartsFileCase(const TChartPicture& P, bool Pdf) : FChart(P), FPicture(P), FPdf(Pdf) {}
    void Render() override {
        FBytes.clear();
        QBuffer Buffer(&FBytes);
        Buffer.open(QIODevice::WriteOnly);
        const QRectF Target(0, 0, FPicture.Width, FPicture.Height);
        if (FPdf) {
            QPdfWriter Writer(&Buffer);
            Writer.setResolution(96);
            Writer.setPageLayout(QPageLayout(
                QPageSize(QSizeF(FPicture.Width * 0.75, FPicture.Height * 0.75), QPageSize::Point),
                QPageLayout::Portrait, QMarginsF()));
            QPainter Painter(&Writer);
            FChart.RenderOnto(Painter, Target);
        } else {
            QSvgGenerator Generator;
            Generator.setOutputDevice(&Buffer);
            Generator.setSize(QSize(FPicture.Width, FPicture.Height));
            Generator.setViewBox(Target);
            QPainter Painter(&Generator);
            FChart.RenderOnto(Painter, Target);
        }
    }
    QImage Picture() override {
        QImage Image(FPicture.Width, FPicture.Height, QImage::Format_RGB32);
        Image.fill(Qt::white);
        if (FPdf) {
            FChart.RenderInto(Image);
        } else {
            QPainter Painter(&Image);
            QSvgRenderer(FBytes).render(&Painter);
        }
        return Image;
    }
    long long FileBytes() const override { return FBytes.size(); }

private:
    TQtChart FChart;
    TChartPicture FPicture;
    bool FPdf;
    QByteArray FBytes;
};

} // namespace

void AddQtChartsCases(std::vector<TCaseInfo>& Cases) {
    const TChartPicture P = UpperPicture();
    const long long Pixels = static_cast<long long>(P.Width) * P.Height;
    Cases.push_back({"qtcharts_upper", TCaseKind::ckPeer, Pixels,
                     [P] { return std::make_unique<TQtChartsCase>(P); }});
    Cases.push_back({"qtcharts_upper_rebuilt", TCaseKind::ckPeer, Pixels,
                     [P] { return std::make_unique<TQtChartsRebuildCase>(P); }});
    Cases.push_back({"qtcharts_tick", TCaseKind::ckPeer, 2 * Pixels,
                     [P] { return std::make_unique<TQtChartsTickCase>(P); }});
    Cases.push_back({"qtcharts_upper_pdf", TCaseKind::ckVector, Pixels,
                     [P] { return std::make_unique<TQtChartsFileCase>(P, true); }});
    Cases.push_back({"qtcharts_upper_svg", TCaseKind::ckVector, Pixels,
                     [P] { return std::make_unique<TQtChartsFileCase>(P, false); }});
}
