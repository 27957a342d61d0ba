// Our paint: a TKarvo on a headless host whose screen is a bitmap, as the Qt host's is: the
// whole pipeline, both bitmaps and the hand-over to the screen.
#include "BenchCase.h"
#include "ChartPictures.h"
#include <karvo/Karvo.h>
#include <karvo/KarvoFigure.h>
#include <karvo/platform/HeadlessHost.h>

#include <array>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

using namespace karvo;

namespace {

// One chart on its host. The screen is kept as the Qt host keeps it: a bitmap of the chart's
// size, whose memory is made to hold every pixel after each paint, as the host does before the
// image is shown.
class TKarvoChart {
public:
    explicit TKarvoChart(const TChartPicture& P, double Ratio = 1,
                         TRasterKind Kind = TRasterKind::Banded)
        : FHost(FChart, stderr, Kind) {
        FHost.SetDeviceRatio(Ratio);
        FChart.SetWidth(P.Width);
        FChart.SetHeight(P.Height);
        FChart.SetCaption(P.Caption);
        FChart.SetBorder(false);
        FChart.SetPaperColor(P.Paper);
        FChart.SetUpperLimit(P.UpperLimit);
        FChart.SetDownBar(P.DownBar);
        FChart.SetSecondSerieMarks(P.Marks);
        Show(P);
    }

    // The picture's title, bars and current bar, as a program changes them.
    void Show(const TChartPicture& P) {
        FChart.SetTitle(P.Title);
        FChart.SetBars(static_cast<unsigned char>(P.Bars.size()));
        FChart.SetCurrentBar(static_cast<unsigned char>(P.CurrentBar));
        for (std::size_t K = 0; K < P.Bars.size(); ++K) {
            TBarInfo& Bar = FChart.BarList()[int(K)];
            Bar.Name = P.Bars[K].Name;
            Bar.Color = P.Bars[K].Color;
            Bar.FirstSerie = P.Bars[K].First;
            Bar.SecondSerie = P.Bars[K].Second;
        }
        FChart.Invalidate();
    }

    void Render() {
        FHost.ProcessPaint(true);
        FHost.Screen().Surface().PixelsToRead();
    }

    // The screen's pixels as an image; 0x00RRGGBB reads as opaque in Format_RGB32.
    QImage Picture() {
        const TConstPixmap P = FHost.Screen().Surface().PixelsToRead();
        return QImage(reinterpret_cast<const uchar*>(P.Bits), P.Width, P.Height,
                      P.Stride * qsizetype(sizeof(TPixel)), QImage::Format_RGB32)
            .copy();
    }

    TKarvo& Chart() { return FChart; }

private:
    TKarvo FChart{nullptr};
    THeadlessHost FHost;
};

class TKarvoCase : public TBenchCase {
public:
    explicit TKarvoCase(const TChartPicture& P, double Ratio = 1,
                        TRasterKind Kind = TRasterKind::Banded)
        : FOne(P, Ratio, Kind) {}
    void Render() override { FOne.Render(); }
    QImage Picture() override { return FOne.Picture(); }

protected:
    TKarvoChart FOne;
    TKarvo& FChart = FOne.Chart();
};

// The chart written as a PDF or SVG file in memory: its paint recorded, then the file made.
class TFigureCase : public TKarvoCase {
public:
    TFigureCase(const TChartPicture& P, TFigureFormat Format) : TKarvoCase(P), FFormat(Format) {}
    void Render() override { FBytes = ChartFigure(FChart, FFormat); }
    QImage Picture() override {
        TKarvoCase::Render();
        return TKarvoCase::Picture();
    }
    long long FileBytes() const override { return static_cast<long long>(FBytes.size()); }

private:
    TFigureFormat FFormat;
    std::string FBytes;
};

// A chart whose data changes before every paint, as on a timer's tick: every value and the
// current bar, never the same picture twice in a row.
class TChangingCase : public TKarvoCase {
public:
    using TKarvoCase::TKarvoCase;
    void Render() override {
        ++FStep;
        TBarList& Bars = FChart.BarList();
        for (int K = 0; K < FChart.Bars(); ++K) {
            Bars[K].FirstSerie = ChangingValue(FStep, K);
            Bars[K].SecondSerie = ChangingValue(FStep, K + 8);
        }
        FChart.SetCurrentBar(static_cast<unsigned char>(FStep % FChart.Bars() + 1));
        FChart.Invalidate();
        TKarvoCase::Render();
    }

private:
    unsigned FStep = 0;
};

// The demonstration's tick: the upper chart's current bar moves on and the lower chart is
// refilled with that phase's components; both are painted.
class TTickCase : public TBenchCase {
public:
    TTickCase() {
        // One round of ticks: what a running program has seen before it is timed.
        for (std::size_t K = 0; K < FRound.Ticks(); ++K)
            Render();
    }
    void Render() override {
        FTick = (FTick + 1) % FRound.Ticks();
        FUpper.Chart().SetCurrentBar(static_cast<unsigned char>(FRound.Uppers[FTick].CurrentBar));
        FLower.Show(FRound.Lowers[FTick]);
        FUpper.Render();
        FLower.Render();
    }
    QImage Picture() override { return StackedPicture(FUpper.Picture(), FLower.Picture()); }

private:
    const TTickRound FRound = TickRound();
    TKarvoChart FUpper{FRound.Uppers[0]};
    TKarvoChart FLower{FRound.Lowers[0]};
    std::size_t FTick = 0;
};

// A window being dragged larger and smaller: every paint has another size.
class TResizeStormCase : public TKarvoCase {
public:
    using TKarvoCase::TKarvoCase;
    void Render() override {
        FStep = (FStep + 1) % 16;
        FChart.SetWidth(560 + FStep * 7 % 40);
        FChart.SetHeight(270 + FStep * 5 % 20);
        TKarvoCase::Render();
    }

private:
    int FStep = 0;
};

// The chart on a screen of twice the resolution, as on a HiDPI display.
class THiDpiCase : public TKarvoCase {
public:
    explicit THiDpiCase(const TChartPicture& P) : TKarvoCase(P, 2) {}
};

// The chart with its values written on the bars, where each has room.
class TLabelledCase : public TKarvoCase {
public:
    explicit TLabelledCase(const TChartPicture& P) : TKarvoCase(P) {
        FChart.SetValueLabels(vlAuto);
    }
};

// Every bar hatched over its fill, the legend's swatches too.
class THatchedCase : public TKarvoCase {
public:
    explicit THatchedCase(const TChartPicture& P) : TKarvoCase(P) {
        FChart.SetBarPatterns(bpHatches);
    }
};

TChartPicture Sized(TChartPicture P, int Width, int Height) {
    P.Width = Width;
    P.Height = Height;
    return P;
}

TChartPicture WithMarks(TChartPicture P) {
    P.Marks = true;
    return P;
}

template <typename TCase>
TCaseInfo Case(std::string Name, TCaseKind Kind, TChartPicture P, int Ratio = 1) {
    const long long Pixels = static_cast<long long>(P.Width) * P.Height * Ratio * Ratio;
    return {std::move(Name), Kind, Pixels, [P] { return std::make_unique<TCase>(P); }};
}

// Our paint on a screen, and with bitmaps, of the given kind: which target pays off at which
// size.
template <typename TCase> TCaseInfo TargetCase(const TChartPicture& P, TRasterKind Kind) {
    const std::string Name = std::string("targets_") +
                             (Kind == TRasterKind::Plain ? "plain" : "banded") +
                             (std::is_same_v<TCase, TChangingCase> ? "_changing_" : "_") +
                             std::to_string(P.Width) + "x" + std::to_string(P.Height);
    return {Name, TCaseKind::ckTargets, static_cast<long long>(P.Width) * P.Height,
            [P, Kind] { return std::make_unique<TCase>(P, 1.0, Kind); }};
}

} // namespace

void AddKarvoCases(std::vector<TCaseInfo>& Cases) {
    Cases.push_back(Case<TKarvoCase>("karvo_upper", TCaseKind::ckOurs, UpperPicture()));
    Cases.push_back(Case<TLabelledCase>("karvo_upper_labels", TCaseKind::ckOurs, UpperPicture()));
    Cases.push_back(Case<THatchedCase>("karvo_upper_hatches", TCaseKind::ckOurs, UpperPicture()));
    Cases.push_back(
        Case<TKarvoCase>("karvo_upper_marks", TCaseKind::ckOurs, WithMarks(UpperPicture())));
    Cases.push_back(Case<TKarvoCase>("karvo_lower", TCaseKind::ckOurs, LowerPicture()));
    Cases.push_back(
        Case<TKarvoCase>("karvo_lower_marks", TCaseKind::ckOurs, WithMarks(LowerPicture())));
    Cases.push_back(Case<THiDpiCase>("karvo_upper_hidpi", TCaseKind::ckOurs, UpperPicture(), 2));
    Cases.push_back(
        Case<TResizeStormCase>("karvo_resize_storm", TCaseKind::ckOurs, UpperPicture()));
    Cases.push_back(Case<TChangingCase>("karvo_changing", TCaseKind::ckOurs, UpperPicture()));
    Cases.push_back(Case<TChangingCase>("karvo_changing_3840x2160", TCaseKind::ckOurs,
                                        Sized(UpperPicture(), 3840, 2160)));
    const TChartPicture Upper = UpperPicture();
    Cases.push_back({"karvo_tick", TCaseKind::ckOurs, 2LL * Upper.Width * Upper.Height,
                     [] { return std::make_unique<TTickCase>(); }});
    for (const TFigureFormat Format : {TFigureFormat::Pdf, TFigureFormat::Svg})
        Cases.push_back({"karvo_upper_" + std::string(FigureFormatName(Format)),
                         TCaseKind::ckVector, static_cast<long long>(Upper.Width) * Upper.Height,
                         [Upper, Format] { return std::make_unique<TFigureCase>(Upper, Format); }});
    constexpr std::array<std::array<int, 2>, 4> Sizes{
        {{385, 260}, {578, 279}, {1920, 1080}, {3840, 2160}}};
    for (const auto& [W, H] : Sizes)
        Cases.push_back(
            Case<TKarvoCase>("karvo_scaling_" + std::to_string(W) + "x" + std::to_string(H),
                             TCaseKind::ckScaling, Sized(UpperPicture(), W, H)));
    for (const auto& [W, H] : Sizes)
        for (const TRasterKind Kind : {TRasterKind::Banded, TRasterKind::Plain}) {
            Cases.push_back(TargetCase<TKarvoCase>(Sized(UpperPicture(), W, H), Kind));
            Cases.push_back(TargetCase<TChangingCase>(Sized(UpperPicture(), W, H), Kind));
        }
}
