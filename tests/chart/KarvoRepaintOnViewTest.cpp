// A host whose screen is a view of its own memory skips writes of paper its memory already
// holds: repaints after changes must still give exactly the pixels of a paint on a fresh view.
#include <karvo/Karvo.h>
#include <karvo/platform/HeadlessHost.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace karvo;

namespace {

// A headless host whose screen is a view of memory that the test owns, marked beforehand.
struct TViewHost {
    TViewHost(TGraphicControl& Control, int W, int H)
        : Memory(std::size_t(W) * H, 0x00ABCDEF), Host(Control, TPixmap{Memory.data(), W, H, W}) {}
    void Paint() { ASSERT_TRUE(Host.ProcessPaint(true)); }

    std::vector<TPixel> Memory;
    THeadlessHost Host;
};

void SetUpChart(TKarvo& Chart, int W, int H) {
    Chart.SetWidth(W);
    Chart.SetHeight(H);
    Chart.SetTitle("Load");
    Chart.SetCaption("per hour");
    Chart.SetBars(5);
    Chart.SetCurrentBar(2);
    Chart.SetUpperLimit(100);
    for (int K = 0; K < 5; ++K) {
        TBarInfo& Bar = Chart.BarList()[K];
        Bar.Name = "B" + std::to_string(K);
        Bar.Color = K % 2 ? clRed : clNavy;
        Bar.FirstSerie = float(10 + 17 * K);
        Bar.SecondSerie = float(5 + 9 * K);
    }
}

// Each change is applied to a chart repainted on the same view and to one painted once on a
// fresh view; their screens must agree.
TEST(KarvoRepaintOnViewTest, RepaintsMatchAFreshView) {
    constexpr int W = 331, H = 203;
    const std::vector<std::function<void(TKarvo&)>> Changes = {
        [](TKarvo&) {}, // the same picture again
        [](TKarvo& C) { C.BarList()[2].FirstSerie = 71; },
        [](TKarvo& C) { C.SetCurrentBar(4); },
        [](TKarvo& C) { C.SetPaperColor(clYellow); },
        [](TKarvo& C) { C.SetPaperColor(clWhite); },
        [](TKarvo& C) { C.SetDownBar(true); },
        [](TKarvo& C) { C.SetLegend(false); },
        [](TKarvo& C) { C.SetBorder(true); },
        [](TKarvo& C) { C.SetBars(3); },
        [](TKarvo& C) { C.SetEmptyBarColor(clWhite); },
    };
    TKarvo Repainted(nullptr);
    SetUpChart(Repainted, W, H);
    TViewHost Host(Repainted, W, H);
    Host.Paint();
    std::vector<std::function<void(TKarvo&)>> Done;
    for (std::size_t I = 0; I < Changes.size(); ++I) {
        Changes[I](Repainted);
        Done.push_back(Changes[I]);
        Host.Paint();
        TKarvo Fresh(nullptr);
        SetUpChart(Fresh, W, H);
        for (const auto& Change : Done)
            Change(Fresh);
        TViewHost FreshHost(Fresh, W, H);
        FreshHost.Paint();
        ASSERT_EQ(Host.Memory, FreshHost.Memory) << "after change " << I;
    }
}

} // namespace
