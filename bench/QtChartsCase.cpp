// Qt Charts drawing the same chart (QtChart.h). One case re-renders a chart built once; one
// builds the chart anew for every render, as a program that recreates its chart on each change
// would; one does the demonstration's tick on two charts.
#include "BenchCase.h"
#include "ChartPictures.h"
#include "QtChart.h"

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
}
