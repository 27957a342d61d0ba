// Charts painted on several threads at once, each with its own host, give the very pictures
// they give painted alone: the font, glyph and shaping caches, the text cells and the pixel
// recycler are safe for it, and each chart paints in its own host's system colours. Run under
// ThreadSanitizer in CI.
#include <karvo/system/System.h>

#include <karvo/Karvo.h>
#include <karvo/platform/HeadlessHost.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace karvo;

namespace {

// One chart as a program sets it up, at a device pixel ratio.
struct TChartSetup {
    std::string Name;
    int Width, Height;
    double Ratio;
    std::function<void(TKarvo&)> Fill;
    std::optional<TSystemColors> Colors = {}; // the host's; none: the process's table
};

// A host's palette: the classic table with another button face and text.
TSystemColors Palette(std::uint32_t Face, std::uint32_t Text) {
    TSystemColors Colors = ClassicSystemColors();
    Colors[COLOR_BTNFACE] = Face;
    Colors[COLOR_WINDOWTEXT] = Text;
    return Colors;
}

// The demonstration's two charts: the phases of the built-in system, and the composition of
// its first phase, in mole fractions.
void FillPhases(TKarvo& Chart) {
    const TSystem System = BuiltInSystem();
    Chart.SetTitle(System.Title);
    Chart.SetSecondSerieMarks(true);
    Chart.SetBars(static_cast<unsigned char>(System.Phases.size()));
    for (std::size_t P = 0; P < System.Phases.size(); ++P) {
        TBarInfo& Bar = Chart.BarList()[int(P)];
        Bar.Name = System.Phases[P].Name;
        Bar.Color = System.Phases[P].Color;
        Bar.FirstSerie = System.Phases[P].Share[srFirst][unMole];
        Bar.SecondSerie = System.Phases[P].Share[srSecond][unMole];
    }
    Chart.SetCurrentBar(1);
}

void FillComposition(TKarvo& Chart) {
    const TPhase Phase = BuiltInSystem().Phases.front();
    Chart.SetTitle(Phase.Name);
    Chart.SetCaption("mol %");
    Chart.SetBars(static_cast<unsigned char>(Phase.Components.size()));
    for (std::size_t K = 0; K < Phase.Components.size(); ++K) {
        TBarInfo& Bar = Chart.BarList()[int(K)];
        Bar.Name = Phase.Components[K].Name;
        Bar.Color = Phase.Components[K].Color;
        Bar.FirstSerie = Phase.Components[K].Fractions[srFirst][unMole];
    }
}

void FillOtherScripts(TKarvo& Chart) {
    Chart.SetTitle("Фазы — 相 — مراحل");
    Chart.SetBars(3);
    const char* Names[] = {"液相", "سائل", "तरल"};
    for (int K = 0; K < 3; ++K) {
        Chart.BarList()[K].Name = Names[K];
        Chart.BarList()[K].FirstSerie = 20.0f * float(K + 1);
    }
}

std::vector<TChartSetup> Setups() {
    return {
        {"upper", 578, 279, 1, FillPhases},
        {"lower", 578, 279, 1, FillComposition},
        {"upper at 2", 578, 279, 2, FillPhases},
        {"other scripts", 385, 260, 1, FillOtherScripts},
        {"large", 1600, 900, 1.5, FillComposition},
        {"too small", 110, 80, 1, FillPhases},
        {"upper, dark", 578, 279, 1, FillPhases, Palette(0x202020, 0xF0F0F0)},
        {"lower, blue", 578, 279, 1, FillComposition, Palette(0xC08040, 0x000000)},
    };
}

// The screen after one paint of a fresh chart on a fresh host, in device pixels.
std::vector<TColor> Paint(const TChartSetup& Setup) {
    TKarvo Chart(nullptr);
    Chart.SetWidth(Setup.Width);
    Chart.SetHeight(Setup.Height);
    Setup.Fill(Chart);
    THeadlessHost Host(Chart, nullptr);
    Host.SetDeviceRatio(Setup.Ratio);
    Host.SetSystemColors(Setup.Colors);
    if (!Host.ProcessPaint(true)) return {};
    const TConstPixmap P = Host.Screen().Surface().PixelsToRead();
    std::vector<TColor> Pixels;
    Pixels.reserve(std::size_t(P.Width) * std::size_t(P.Height));
    for (int Y = 0; Y < P.Height; ++Y)
        for (int X = 0; X < P.Width; ++X)
            Pixels.push_back(TColor(P.Row(Y)[X]));
    return Pixels;
}

// The threads' first paints start together, before any paint of the process: the set-up of
// the font machinery meets itself on every thread at once. What they paint is then compared
// with each chart painted alone.
TEST(KarvoThreadTest, ChartsOnFourThreadsPaintAsAlone) {
    const std::vector<TChartSetup> Charts = Setups();
    // Each thread paints every chart, starting at a different one, many times over.
    constexpr int Threads = 4, Rounds = 6;
    std::vector<std::vector<std::vector<TColor>>> Painted(Threads);
    std::latch Start(Threads);
    {
        std::vector<std::jthread> Workers;
        for (int T = 0; T < Threads; ++T)
            Workers.emplace_back([&, T] {
                Start.arrive_and_wait();
                for (int R = 0; R < Rounds; ++R)
                    for (std::size_t I = 0; I < Charts.size(); ++I) {
                        const std::size_t K = (I + std::size_t(T)) % Charts.size();
                        std::vector<TColor> Pixels = Paint(Charts[K]);
                        // The first picture of each chart is kept; later ones must equal it.
                        auto& Mine = Painted[std::size_t(T)];
                        if (Mine.size() < Charts.size()) Mine.resize(Charts.size());
                        if (R == 0)
                            Mine[K] = std::move(Pixels);
                        else if (Pixels != Mine[K])
                            Mine[K].clear();
                    }
            });
    }
    for (std::size_t K = 0; K < Charts.size(); ++K) {
        const std::vector<TColor> Alone = Paint(Charts[K]);
        ASSERT_FALSE(Alone.empty()) << Charts[K].Name;
        // Inside the frame, the paper: the host's button face, or the classic one.
        const TSystemColors Colors = Charts[K].Colors.value_or(ClassicSystemColors());
        const auto DeviceWidth = std::size_t(std::lround(Charts[K].Width * Charts[K].Ratio));
        EXPECT_EQ(std::uint32_t(Alone[DeviceWidth * 4 + 4]) & 0xFFFFFF,
                  PixelFromRGB(Colors[COLOR_BTNFACE]) & 0xFFFFFF)
            << Charts[K].Name;
        for (int T = 0; T < Threads; ++T)
            EXPECT_TRUE(Painted[std::size_t(T)][K] == Alone)
                << "thread " << T << " painted " << Charts[K].Name << " differently";
    }
}

} // namespace
