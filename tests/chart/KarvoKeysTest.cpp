#include <karvo/Karvo.h>
#include <karvo/KarvoGeometry.h>
#include <karvo/platform/HeadlessHost.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace karvo;

namespace {

// A host whose focus a test sets.
class TFocusHost : public THeadlessHost {
public:
    using THeadlessHost::THeadlessHost;
    bool HasFocus = false;
    bool Focused() const override { return HasFocus; }
};

class KarvoKeysTest : public testing::Test {
protected:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> ErrorSink{std::tmpfile(), &std::fclose};
    TKarvo Chart{nullptr};
    TFocusHost Host{Chart, ErrorSink.get()};
    std::vector<int> BarDowns;

    void SetUp() override {
        Chart.SetWidth(578);
        Chart.SetHeight(279);
        Chart.OnBarDown = [this](TObject*) { BarDowns.push_back(Chart.CurrentBar()); };
    }
    std::vector<TPixel> Picture() {
        const TConstPixmap P = Host.Screen().Surface().PixelsToRead();
        std::vector<TPixel> Pixels;
        for (int Y = 0; Y < P.Height; ++Y)
            Pixels.insert(Pixels.end(), P.Row(Y), P.Row(Y) + P.Width);
        return Pixels;
    }
};

struct TMoveCase {
    int Bars;
    int Current;
    bool DownBar;
    TBarMove Move;
    int Focused;  // FocusedBar afterwards
    int Expected; // CurrentBar afterwards; OnBarDown fires when it changed
};

// The keys move the focused bar within the shown bars. With DownBar it is the current bar and
// moves as a left press would, through SetCurrentBar; without it, it is only read: CurrentBar
// stays and OnBarDown never fires.
TEST_F(KarvoKeysTest, MovesTheFocusedBarAndChoosesItOnlyWithDownBar) {
    const TMoveCase Cases[] = {
        {5, 0, true, bmNext, 1, 1},
        {5, 0, true, bmFirst, 1, 1},
        {5, 0, true, bmPrevious, 5, 5},
        {5, 0, true, bmLast, 5, 5},
        {5, 3, true, bmNext, 4, 4},
        {5, 3, true, bmPrevious, 2, 2},
        {5, 5, true, bmNext, 5, 5},
        {5, 1, true, bmPrevious, 1, 1},
        {5, 3, true, bmFirst, 1, 1},
        {5, 3, true, bmLast, 5, 5},
        {0, 0, true, bmNext, 0, 0},
        {0, 0, true, bmLast, 0, 0},
        // More bars than records: only the 16 shown ones are reached.
        {20, 0, true, bmLast, 16, 16},
        {20, 18, true, bmPrevious, 16, 16},
        {20, 18, true, bmNext, 18, 18},
        // Without DownBar reading starts from the chosen bar and never chooses.
        {5, 3, false, bmNext, 4, 3},
        {5, 3, false, bmPrevious, 2, 3},
        {5, 0, false, bmFirst, 1, 0},
        {5, 0, false, bmPrevious, 5, 0},
        {5, 5, false, bmNext, 5, 5},
        {5, 2, false, bmLast, 5, 2},
        {0, 0, false, bmNext, 0, 0},
        {20, 18, false, bmPrevious, 16, 18},
    };
    for (const TMoveCase& C : Cases) {
        SCOPED_TRACE("bars " + std::to_string(C.Bars) + ", current " + std::to_string(C.Current) +
                     ", move " + std::to_string(int(C.Move)) + (C.DownBar ? "" : ", no DownBar"));
        Chart.SetDownBar(true);
        Chart.SetBars(static_cast<unsigned char>(C.Bars));
        Chart.SetCurrentBar(static_cast<unsigned char>(C.Current));
        Chart.SetDownBar(C.DownBar);
        ASSERT_TRUE(Host.ProcessPaint(true));
        BarDowns.clear();
        Chart.MoveFocusedBar(C.Move);
        EXPECT_EQ(Chart.FocusedBar(), C.Focused);
        EXPECT_EQ(Chart.CurrentBar(), C.Expected);
        EXPECT_EQ(BarDowns,
                  C.Expected == C.Current ? std::vector<int>{} : std::vector<int>{C.Expected});
    }
}

// A bar that is read but not chosen is outlined by the dotted focus indicator around its slot
// (in place of the chart's), never drawn pressed; fewer bars forget it.
TEST_F(KarvoKeysTest, AFocusedBarWithoutDownBarIsOutlinedNotPressed) {
    Chart.SetBars(5);
    Chart.SetDownBar(false);
    ASSERT_TRUE(Host.ProcessPaint(true));
    const auto Unfocused = Picture();
    Chart.MoveFocusedBar(bmNext);
    ASSERT_EQ(Chart.FocusedBar(), 1);
    Host.HasFocus = true;
    ASSERT_TRUE(Host.ProcessPaint(true));
    const auto Focused = Picture();
    const int W = 578, N = 5;
    const int L = SlotEdge(Chart.PlotLeft(), Chart.PlotWidth(), N, 0);
    const int R = SlotEdge(Chart.PlotLeft(), Chart.PlotWidth(), N, 1);
    const int T = Chart.PlotTop() + 2, B = Chart.PlotTop() + Chart.PlotHeight() - 2;
    int Changed = 0;
    for (int Y = 0; Y < 279; ++Y)
        for (int X = 0; X < W; ++X) {
            const TPixel A = Unfocused[std::size_t(Y * W + X)];
            const TPixel F = Focused[std::size_t(Y * W + X)];
            const bool OnOutline = ((X == L || X == R) && Y >= T && Y <= B) ||
                                   ((Y == T || Y == B) && X >= L && X <= R);
            const bool Dotted = OnOutline && (X + Y) % 2 == 0;
            ASSERT_EQ(F, Dotted ? (A ^ 0x00FFFFFFu) : A) << "at " << X << "," << Y;
            Changed += A != F;
        }
    EXPECT_GT(Changed, 100);

    Chart.MoveFocusedBar(bmLast);
    Chart.SetBars(3);
    EXPECT_EQ(Chart.FocusedBar(), 0);
    EXPECT_FALSE(Chart.ShowFocusedValueTip());
}

// Before the first paint, and after a failed one, a press does nothing, and so do the keys.
TEST_F(KarvoKeysTest, NothingWithoutASuccessfulPaint) {
    Chart.MoveFocusedBar(bmNext);
    Chart.PressBar(2);
    EXPECT_FALSE(Chart.ShowFocusedValueTip());
    Chart.SetUpperLimit(0);
    EXPECT_FALSE(Host.ProcessPaint(true));
    Chart.MoveFocusedBar(bmLast);
    Chart.PressBar(3);
    EXPECT_EQ(Chart.CurrentBar(), 0);
    EXPECT_TRUE(BarDowns.empty());
}

// The tip key shows what a held right press at the current slot's centre shows; its release
// erases it with a repaint.
TEST_F(KarvoKeysTest, TheTipKeyShowsTheCurrentBarsTipUntilReleased) {
    ASSERT_TRUE(Host.ProcessPaint(true));
    const auto Plain = Picture();
    EXPECT_FALSE(Chart.ShowFocusedValueTip()) << "no current bar";
    EXPECT_EQ(Picture(), Plain);

    Chart.PressBar(3);
    ASSERT_TRUE(Host.ProcessPaint());
    const auto Current = Picture();
    ASSERT_TRUE(Chart.ShowFocusedValueTip());
    const auto WithTip = Picture();
    EXPECT_NE(WithTip, Current);
    EXPECT_FALSE(Host.RepaintPending());
    Chart.HideValueTip();
    EXPECT_TRUE(Host.RepaintPending());
    ASSERT_TRUE(Host.ProcessPaint());
    EXPECT_EQ(Picture(), Current);
}

// The focus indicator only inverts every other pixel just inside the paper's edge.
TEST_F(KarvoKeysTest, TheFocusIndicatorIsADottedOutlineInsideThePaper) {
    for (bool Border : {true, false}) {
        SCOPED_TRACE(Border ? "border" : "no border");
        Chart.SetBorder(Border);
        Host.HasFocus = false;
        ASSERT_TRUE(Host.ProcessPaint(true));
        const auto Unfocused = Picture();
        Host.HasFocus = true;
        ASSERT_TRUE(Host.ProcessPaint(true));
        const auto Focused = Picture();
        const int Inset = Border ? 2 : 1, W = 578, H = 279;
        int Changed = 0;
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                const TPixel A = Unfocused[std::size_t(Y * W + X)];
                const TPixel B = Focused[std::size_t(Y * W + X)];
                const bool OnOutline =
                    ((X == Inset || X == W - 1 - Inset) && Y >= Inset && Y <= H - 1 - Inset) ||
                    ((Y == Inset || Y == H - 1 - Inset) && X >= Inset && X <= W - 1 - Inset);
                const bool Dotted = OnOutline && (X + Y) % 2 == 0;
                ASSERT_EQ(B, Dotted ? (A ^ 0x00FFFFFFu) : A) << "at " << X << "," << Y;
                Changed += A != B;
            }
        EXPECT_GT(Changed, 800);
    }
}

} // namespace
