// An allocation that fails inside a paint: each allocation of a chart's first paint, the one
// that fills the font, glyph and text caches, is made to throw in turn by the replaced operator
// new of karvo_test_allocations (a binary of its own). A paint once the caches are filled
// allocates nothing.
#include "tests/support/AllocationCounter.h"
#include <karvo/Karvo.h>
#include <karvo/platform/HeadlessHost.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace karvo;

namespace {

constexpr int W = 331, H = 203;

// A headless host whose screen is a view of memory that the test owns, marked beforehand as
// the last picture of some earlier paint.
struct TViewHost {
    explicit TViewHost(TGraphicControl& Control, TRasterKind Kind = TRasterKind::Banded)
        : Memory(std::size_t(W) * H, 0x00ABCDEF),
          Host(Control, TPixmap{Memory.data(), W, H, W}, nullptr, Kind) {}
    std::vector<TPixel> Memory;
    THeadlessHost Host;
};

// Text in every part of the chart.
void SetUpChart(TKarvo& Chart) {
    Chart.SetWidth(W);
    Chart.SetHeight(H);
    Chart.SetTitle("Flow");
    Chart.SetCaption("litres per minute");
    Chart.SetBars(6);
    Chart.SetCurrentBar(2);
    Chart.SetUpperLimit(100);
    for (int K = 0; K < 6; ++K) {
        TBarInfo& Bar = Chart.BarList()[K];
        Bar.Name = "Pump " + std::to_string(K) + (K == 3 ? " \xC3\xA9t\xC3\xA9" : "");
        Bar.Color = K % 2 ? clRed : clNavy;
        Bar.FirstSerie = float(10 + 13 * K);
        Bar.SecondSerie = float(5 + 9 * K);
    }
}

// The chart's picture, drawn plainly.
std::vector<TPixel> PlainPicture() {
    TKarvo Chart(nullptr);
    SetUpChart(Chart);
    TViewHost Screen(Chart, TRasterKind::Plain);
    Screen.Host.ProcessPaint(true);
    return Screen.Memory;
}

// A child's exit status: none that a sanitizer uses for its findings (1) is FailedCleanly or
// NotReached.
enum TOutcome { FailedCleanly = 0, NotReached = 3, Wrong = 4 };

// The first paint with its N-th allocation failing: reported once, the screen as it was, and
// the next paint right.
TOutcome FirstPaintFailingAt(long N) {
    TKarvo Chart(nullptr);
    SetUpChart(Chart);
    TViewHost Screen(Chart);
    const std::vector<TPixel> Before = Screen.Memory;
    FailAllocation(N);
    const bool Painted = Screen.Host.ProcessPaint(true);
    const bool Failed = AllocationFailed();
    FailAllocation(0);
    const auto Check = [](bool Holds, const char* What) {
        if (!Holds) std::fprintf(stderr, "%s\n", What);
        return Holds;
    };
    if (!Failed) return Painted && Screen.Memory == PlainPicture() ? NotReached : Wrong;
    const bool Clean = Check(!Painted && !Chart.Painted(), "the failed paint succeeded") &&
                       Check(Screen.Host.Errors().Count() == 1, "not reported once") &&
                       Check(Screen.Memory == Before, "the failed paint changed the screen") &&
                       Check(Screen.Host.ProcessPaint(true), "the next paint failed") &&
                       Check(Screen.Memory == PlainPicture(), "the next paint is wrong");
    return Clean ? FailedCleanly : Wrong;
}

// Runs Body in a child process, a copy of this one as it is now; Body's result, or Wrong
// when the child died otherwise (a crash, or leaks that LeakSanitizer found at its exit).
template <typename F> TOutcome InChild(F Body) {
    std::fflush(nullptr);
    const pid_t Child = fork();
    if (Child == 0) std::exit(Body());
    int Status = 0;
    if (Child < 0 || waitpid(Child, &Status, 0) != Child) return Wrong;
    if (!WIFEXITED(Status)) return Wrong;
    const int Code = WEXITSTATUS(Status);
    return Code == FailedCleanly || Code == NotReached ? TOutcome(Code) : Wrong;
}

// Each in a copy of this process, in which nothing has been drawn yet: every allocation of
// the very first paint fails once.
TEST(PaintAllocationTest, EachAllocationOfAFirstPaintFailsCleanly) {
    long N = 1;
    for (; N < 100000; ++N) {
        const TOutcome Outcome = InChild([N] { return FirstPaintFailingAt(N); });
        if (Outcome == NotReached) break;
        ASSERT_EQ(Outcome, FailedCleanly) << "allocation " << N;
    }
    EXPECT_GT(N, 5) << "the first paint allocates next to nothing";
}

} // namespace
