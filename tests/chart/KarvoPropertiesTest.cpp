/*
 * Checks the chart's property writers without painting: what each stores, whether it asks the host
 * for a repaint and whether it fires OnBarDown. A writer compares the new value with the stored
 * one first, and an equal value has no effect at all. A changed value costs one repaint request,
 * and only a change made through SetCurrentBar also fires the event. The remaining tests cover
 * where writers affect each other: SetBars can clear the current bar, and DownBar set to false
 * blocks writes to it.
 */
#include <karvo/Karvo.h>
#include <karvo/platform/HeadlessHost.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace karvo;

namespace {

class KarvoPropertiesTest : public ::testing::Test {
protected:
    // The handler captures this and is assigned in the body, when Events and SeenCurrentBar are
    // already initialised.
    KarvoPropertiesTest() : Host(Chart, nullptr) {
        Chart.OnBarDown = [this](TObject* Sender) {
            EXPECT_EQ(Sender, &Chart);
            ++Events;
            // Read inside the handler, so a test can tell that the new bar was stored before the
            // event fired.
            SeenCurrentBar = Chart.CurrentBar();
        };
    }
    // Repaint requests and OnBarDown calls that Write causes.
    std::pair<int, int> Effects(const std::function<void(TKarvo&)>& Write) {
        // Both results are differences, so writes a test makes beforehand to set the scene are not
        // counted.
        const int Requests = Host.RepaintRequests();
        const int Before = Events;
        Write(Chart);
        return {Host.RepaintRequests() - Requests, Events - Before};
    }

    // Must stay above Host, whose constructor takes a reference to it; members are built in
    // declaration order and destroyed in reverse.
    TKarvo Chart{nullptr};
    THeadlessHost Host;
    int Events = 0;
    // Starts at -1 because 0 is a real reading: no current bar.
    int SeenCurrentBar = -1;
};

} // namespace

TEST_F(KarvoPropertiesTest, ConstructorDefaults) {
    TKarvo Fresh(nullptr);
    EXPECT_EQ(Fresh.Width(), 385);
    EXPECT_EQ(Fresh.Height(), 260);
    EXPECT_EQ(Fresh.LegendWidth(), 157);
    EXPECT_EQ(Fresh.PlotWidth(), 260);
    EXPECT_EQ(Fresh.PlotHeight(), 220);
    // Position stays 0 until a paint works out the layout, while the plot and legend sizes already
    // hold starting values.
    EXPECT_EQ(Fresh.PlotLeft(), 0);
    EXPECT_EQ(Fresh.PlotTop(), 0);
    EXPECT_FALSE(Fresh.Painted());
    EXPECT_TRUE(Fresh.ControlStyle & csOpaque);
    EXPECT_EQ(Fresh.Title(), "Karvo Chart");
    EXPECT_EQ(Fresh.Caption(), "Mole Fraction in %");
    EXPECT_TRUE(Fresh.Border());
    EXPECT_FALSE(Fresh.SecondSerieMarks());
    EXPECT_EQ(Fresh.PaperColor(), clBtnFace);
    EXPECT_EQ(Fresh.EmptyBarColor(), clBtnFace);
    EXPECT_EQ(Fresh.Bars(), 12);
    EXPECT_EQ(Fresh.CurrentBar(), 0);
    EXPECT_EQ(Fresh.ValueMask(), 2);
    EXPECT_EQ(Fresh.UpperLimit(), 100.0f);
    EXPECT_TRUE(Fresh.Legend());
    EXPECT_TRUE(Fresh.DownBar());
    EXPECT_FALSE(Fresh.OnBarDown);
    ASSERT_EQ(Fresh.BarList().Count(), 16);
    // Records count from 0 and bars from 1, so record 0 is named as bar 1 and record 15 as bar 16.
    for (int K = 0; K < 16; ++K) {
        const TBarInfo& Info = Fresh.BarList()[K];
        EXPECT_EQ(Info.Name.str(), "Identifier for Bar" + std::to_string(K + 1));
        EXPECT_EQ(Info.Color, clWhite);
        EXPECT_EQ(Info.FirstSerie, 50.0f);
        EXPECT_EQ(Info.SecondSerie, 75.0f);
    }
}

TEST_F(KarvoPropertiesTest, DestructionFreesEverythingWithAHandlerAssigned) {
    // Leaks or double frees show under the sanitizers.
    auto Owned = std::make_unique<TKarvo>(nullptr);
    // Declared after Owned, so it would be destroyed first at the end of the scope. The explicit
    // reset below destroys the chart while the counter its handler refers to still exists.
    int Calls = 0;
    Owned->OnBarDown = [&Calls](TObject*) { ++Calls; };
    Owned->BarList()[3].Name = std::string(80, 'n');
    Owned.reset();
    EXPECT_EQ(Calls, 0);
}

TEST_F(KarvoPropertiesTest, EqualWritesDoNothing) {
    // Each write passes back the value just read, so the test holds whatever the defaults are.
    const std::function<void(TKarvo&)> Writes[] = {
        [](TKarvo& C) { C.SetTitle(C.Title()); },
        [](TKarvo& C) { C.SetCaption(C.Caption()); },
        [](TKarvo& C) { C.SetBorder(C.Border()); },
        [](TKarvo& C) { C.SetSecondSerieMarks(C.SecondSerieMarks()); },
        [](TKarvo& C) { C.SetPaperColor(C.PaperColor()); },
        [](TKarvo& C) { C.SetEmptyBarColor(C.EmptyBarColor()); },
        [](TKarvo& C) { C.SetBars(C.Bars()); },
        [](TKarvo& C) { C.SetCurrentBar(C.CurrentBar()); },
        [](TKarvo& C) { C.SetValueMask(C.ValueMask()); },
        [](TKarvo& C) { C.SetUpperLimit(C.UpperLimit()); },
        [](TKarvo& C) { C.SetLegend(C.Legend()); },
        [](TKarvo& C) { C.SetDownBar(C.DownBar()); },
    };
    int Index = 0;
    for (const auto& Write : Writes)
        EXPECT_EQ(Effects(Write), std::make_pair(0, 0)) << "write " << Index++;
}

TEST_F(KarvoPropertiesTest, ChangedWritesStoreAndInvalidateOnce) {
    struct Case {
        const char* What;
        std::function<void(TKarvo&)> Write;
        std::function<bool(const TKarvo&)> Stored;
    };
    // The values are picked at the edges of what a writer accepts. The title differs from the
    // default only in case, so the comparison must be case-sensitive; 200 bars are stored although
    // there are 16 records; and an upper limit of 0 is stored even though painting with it fails.
    const Case Cases[] = {
        {"Title", [](TKarvo& C) { C.SetTitle("karvo chart"); },
         [](const TKarvo& C) { return C.Title() == "karvo chart"; }},
        {"Caption", [](TKarvo& C) { C.SetCaption(""); },
         [](const TKarvo& C) { return C.Caption().empty(); }},
        {"Border", [](TKarvo& C) { C.SetBorder(false); },
         [](const TKarvo& C) { return !C.Border(); }},
        {"SecondSerieMarks", [](TKarvo& C) { C.SetSecondSerieMarks(true); },
         [](const TKarvo& C) { return C.SecondSerieMarks(); }},
        {"PaperColor", [](TKarvo& C) { C.SetPaperColor(clWhite); },
         [](const TKarvo& C) { return C.PaperColor() == clWhite; }},
        {"EmptyBarColor", [](TKarvo& C) { C.SetEmptyBarColor(clSilver); },
         [](const TKarvo& C) { return C.EmptyBarColor() == clSilver; }},
        {"Bars", [](TKarvo& C) { C.SetBars(200); },
         [](const TKarvo& C) { return C.Bars() == 200; }},
        {"ValueMask", [](TKarvo& C) { C.SetValueMask(5); },
         [](const TKarvo& C) { return C.ValueMask() == 5; }},
        {"ValueMask below 0", [](TKarvo& C) { C.SetValueMask(-3); },
         [](const TKarvo& C) { return C.ValueMask() == 0; }},
        {"ValueMask above 8", [](TKarvo& C) { C.SetValueMask(12); },
         [](const TKarvo& C) { return C.ValueMask() == 8; }},
        {"UpperLimit", [](TKarvo& C) { C.SetUpperLimit(0.0f); },
         [](const TKarvo& C) { return C.UpperLimit() == 0.0f; }},
        {"Legend", [](TKarvo& C) { C.SetLegend(false); },
         [](const TKarvo& C) { return !C.Legend(); }},
        {"DownBar", [](TKarvo& C) { C.SetDownBar(false); },
         [](const TKarvo& C) { return !C.DownBar() && C.CurrentBar() == 0; }},
    };
    for (const Case& C : Cases) {
        // A new chart and host for each case, so the write starts from the defaults and the
        // expected total of one request belongs to it alone.
        TKarvo Fresh(nullptr);
        THeadlessHost FreshHost(Fresh, nullptr);
        int FreshEvents = 0;
        Fresh.OnBarDown = [&FreshEvents](TObject*) { ++FreshEvents; };
        C.Write(Fresh);
        EXPECT_TRUE(C.Stored(Fresh)) << C.What;
        EXPECT_EQ(FreshHost.RepaintRequests(), 1) << C.What;
        EXPECT_EQ(FreshEvents, 0) << C.What;
    }
}

TEST_F(KarvoPropertiesTest, ValueMaskComparesBeforeClamping) {
    Chart.SetValueMask(8);
    // 12 differs from the stored 8 and passes the comparison, then is clamped to 8. The repaint is
    // requested although the stored value ends up the same.
    EXPECT_EQ(Effects([](TKarvo& C) { C.SetValueMask(12); }), std::make_pair(1, 0));
    EXPECT_EQ(Chart.ValueMask(), 8);
    EXPECT_EQ(Effects([](TKarvo& C) { C.SetValueMask(8); }), std::make_pair(0, 0));
    Chart.SetValueMask(0);
    // The lower end behaves alike: -1 differs from 0, asks for a repaint and is stored as 0.
    EXPECT_EQ(Effects([](TKarvo& C) { C.SetValueMask(-1); }), std::make_pair(1, 0));
    EXPECT_EQ(Chart.ValueMask(), 0);
}

TEST_F(KarvoPropertiesTest, CurrentBarFiresOnceAfterStoring) {
    Chart.SetCurrentBar(3);
    EXPECT_EQ(Effects([](TKarvo& C) { C.SetCurrentBar(5); }), std::make_pair(1, 1));
    EXPECT_EQ(SeenCurrentBar, 5);
    // The same bar again is an equal write, so neither a repaint nor a second event follows.
    EXPECT_EQ(Effects([](TKarvo& C) { C.SetCurrentBar(5); }), std::make_pair(0, 0));
    // Not checked against Bars; 0 clears the current bar and fires like any change.
    EXPECT_EQ(Effects([](TKarvo& C) { C.SetCurrentBar(255); }), std::make_pair(1, 1));
    EXPECT_EQ(Effects([](TKarvo& C) { C.SetCurrentBar(0); }), std::make_pair(1, 1));
    EXPECT_EQ(SeenCurrentBar, 0);
}

TEST_F(KarvoPropertiesTest, CurrentBarDroppedWhileDownBarIsOff) {
    Chart.SetCurrentBar(2);
    // Switching DownBar off is a change of its own and asks for a repaint, but fires no event.
    EXPECT_EQ(Effects([](TKarvo& C) { C.SetDownBar(false); }), std::make_pair(1, 0));
    EXPECT_EQ(Chart.CurrentBar(), 2); // SetDownBar leaves it alone
    // The write is dropped before anything is stored, hence no repaint and no event even though 7
    // differs from 2.
    EXPECT_EQ(Effects([](TKarvo& C) { C.SetCurrentBar(7); }), std::make_pair(0, 0));
    EXPECT_EQ(Chart.CurrentBar(), 2);
}

TEST_F(KarvoPropertiesTest, BarsBelowCurrentBarDropsItSilently) {
    Chart.SetCurrentBar(5);
    // Bar 5 is still the last of five bars, so it stays current; only a count strictly below it
    // clears it.
    EXPECT_EQ(Effects([](TKarvo& C) { C.SetBars(5); }), std::make_pair(1, 0));
    EXPECT_EQ(Chart.CurrentBar(), 5);
    // With four bars, bar 5 no longer exists and CurrentBar becomes 0. OnBarDown does not fire for
    // this, so a handler that tracks the current bar does not learn of it, and the one repaint
    // request covers both changes.
    EXPECT_EQ(Effects([](TKarvo& C) { C.SetBars(4); }), std::make_pair(1, 0));
    EXPECT_EQ(Chart.CurrentBar(), 0);
}

TEST_F(KarvoPropertiesTest, UpperLimitComparesAsReals) {
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    // Captured by value, NaN differs from the default limit of 100 and is stored like any other
    // change.
    EXPECT_EQ(Effects([NaN](TKarvo& C) { C.SetUpperLimit(NaN); }), std::make_pair(1, 0));
    // NaN equals nothing, itself included.
    EXPECT_EQ(Effects([NaN](TKarvo& C) { C.SetUpperLimit(NaN); }), std::make_pair(1, 0));
    EXPECT_TRUE(std::isnan(Chart.UpperLimit()));
    Chart.SetUpperLimit(0.0f);
    // -0.0 and 0.0 compare equal as floats, so this write is ignored; comparing their bits would
    // have made it a change.
    EXPECT_EQ(Effects([](TKarvo& C) { C.SetUpperLimit(-0.0f); }), std::make_pair(0, 0));
}

TEST_F(KarvoPropertiesTest, StoredCurrentBarAppliedBeforeDownBarFalse) {
    // Writers in declaration order, as a stored description applies them.
    TKarvo Stored(nullptr);
    Stored.SetBars(5);
    // Has to come before SetDownBar(false), which would make the chart drop this write and leave
    // CurrentBar at 0.
    Stored.SetCurrentBar(1);
    Stored.SetLegend(false);
    Stored.SetDownBar(false);
    int Calls = 0;
    // Attached after the writes, so the event fired by SetCurrentBar(1) is not counted.
    Stored.OnBarDown = [&Calls](TObject*) { ++Calls; };
    EXPECT_EQ(Stored.CurrentBar(), 1);
    EXPECT_FALSE(Stored.DownBar());
    EXPECT_EQ(Calls, 0);
}
