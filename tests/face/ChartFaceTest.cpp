// The face core: every rule for bad input with its one reason, the change events made from the
// property table, and the keys, on a headless host as every face drives them.
#include <karvo/HeadlessFace.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace karvo {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A face whose events are recorded.
struct TRecordedFace {
    // The three callbacks get the index of a changed property, a chosen bar and a focused bar. The
    // first two return true to say that the host is still there, which lets the round of events go
    // on. They hold this, so the object must stay where it was built.
    TRecordedFace()
        : Headless({[this](std::size_t I) {
                        Changed.push_back(std::string(PublishedProperties[I]));
                        return true;
                    },
                    [this](int Bar, bool ByUser) {
                        Downs.push_back(ByUser ? Bar : -Bar);
                        return true;
                    },
                    [this](int Bar) { Focus.push_back(Bar); }}) {
        Chart().SetWidth(578);
        Chart().SetHeight(279);
        Chart().SetBars(5);
        Headless.Host().ProcessPaint(true);
        // The setup above changes properties too, and those events must not count in a test.
        Changed.clear();
    }
    TChartFace& Face() { return Headless.Face(); }
    TKarvo& Chart() { return Headless.Chart(); }

    THeadlessFace Headless;
    std::vector<std::string> Changed;
    std::vector<int> Downs; // the bar; negative where not the user's choice
    std::vector<int> Focus;
};

// One bad write and the reason it is refused with; nothing of the chart changes.
struct TBadInput {
    const char* What;
    std::function<TFaceResult(TChartFace&)> Write;
    std::string Reason;
};

TEST(ChartFaceTest, EveryBadInputIsRefusedWithItsReasonAndChangesNothing) {
    // One wording for a colour wherever it is given. A bar record puts "color: " before it, and a
    // list also puts the bar's number in front.
    const std::string NotAColour = "not a colour; give a colour name such as clRed or "
                                   "clBtnFace, #RRGGBB, or red, green and blue of 0 to 255";
    // The limits in the reasons differ on purpose: a bar record may be written for any of the 16
    // bars the chart can hold, while the current bar has to be among the 5 in use. An empty
    // optional is what a colour that failed to parse looks like to the face.
    const std::vector<TBadInput> Cases = {
        {"a colour that does not parse",
         [](TChartFace& F) { return F.SetColor(PublishedIndex("PaperColor"), std::nullopt); },
         NotAColour},
        {"a bar record's colour",
         [](TChartFace& F) {
             return F.SetBar(2, {"A", std::nullopt, 1, 2, {}});
         },
         "color: " + NotAColour},
        {"bar 0", [](TChartFace& F) { return F.SetBar(0, {}); }, "no bar 0; bars are 1 to 16"},
        {"bar 17", [](TChartFace& F) { return F.SetBar(17, {}); }, "no bar 17; bars are 1 to 16"},
        {"a current bar beyond Bars",
         [](TChartFace& F) { return F.SetInteger(PublishedIndex("CurrentBar"), 6); },
         "no bar 6; bars are 1 to 5 (0: none)"},
        {"a negative current bar",
         [](TChartFace& F) { return F.SetInteger(PublishedIndex("CurrentBar"), -1); },
         "no bar -1; bars are 1 to 5 (0: none)"},
        {"a label mode past the enumeration",
         [](TChartFace& F) { return F.SetInteger(PublishedIndex("ValueLabels"), 5); },
         "no such choice; one of vlNone (0), vlInside (1), vlOutside (2), vlBase (3), vlAuto (4)"},
        {"a label mode by an unknown name",
         [](TChartFace& F) { return F.SetChoiceName(PublishedIndex("ValueLabels"), "top"); },
         "no such choice; one of vlNone (0), vlInside (1), vlOutside (2), vlBase (3), vlAuto (4)"},
        {"NaN as the upper limit",
         [](TChartFace& F) { return F.SetNumber(PublishedIndex("UpperLimit"), NaN); },
         "not a finite number"},
        {"infinity as the upper limit",
         [](TChartFace& F) { return F.SetNumber(PublishedIndex("UpperLimit"), -Inf); },
         "not a finite number"},
        {"beyond float's range",
         [](TChartFace& F) { return F.SetNumber(PublishedIndex("UpperLimit"), 1e60); },
         "beyond the range of a 32-bit float"},
        {"a NaN value in a bar",
         [](TChartFace& F) {
             return F.SetBar(1, {"A", clRed, NaN, 0, {}});
         },
         "first value: not a finite number"},
        {"an infinite second value",
         [](TChartFace& F) {
             return F.SetBar(1, {"A", clRed, 0, Inf, {}});
         },
         "second value: not a finite number"},
        {"a range upside down",
         [](TChartFace& F) {
             return F.SetBar(1, {"A", clRed, 5, 0, TFaceRange{6, 4}});
         },
         "range: its low end above its high end"},
        {"a range with a NaN end",
         [](TChartFace& F) {
             // Comparisons with NaN are false, so a test for a low end above the high end would
             // let this pass; finite numbers have to be checked for separately.
             return F.SetBar(1, {"A", clRed, 5, 0, TFaceRange{NaN, 4}});
         },
         "range: not finite numbers"},
        {"17 bars", [](TChartFace& F) { return F.SetBarList(std::vector<TFaceBar>(17)); },
         "17 bars; a chart holds at most 16"},
        {"one bad bar of a list",
         [](TChartFace& F) {
             // The first record is acceptable by itself, yet it must not be written either: a list
             // is taken whole or not at all. The reason counts bars from 1.
             return F.SetBarList(std::vector<TFaceBar>{{}, {"B", std::nullopt, 1, 1, {}}});
         },
         "bar 2: color: " + NotAColour},
        {"text that is not UTF-8",
         [](TChartFace& F) { return F.SetText(PublishedIndex("Title"), "ab\xC3(\xFF"); },
         "not UTF-8 text"},
        {"a bar name that is not UTF-8",
         [](TChartFace& F) {
             // The first two bytes of a three-byte character, with the third cut off.
             return F.SetBar(1, {"\xE2\x82", clRed, 1, 1, {}});
         },
         "name: not UTF-8 text"},
        {"a value of another kind",
         [](TChartFace& F) { return F.SetText(PublishedIndex("Bars"), "7"); }, "not an integer"},
        {"a fraction for an integer",
         [](TChartFace& F) { return F.SetNumber(PublishedIndex("ValueMask"), 2.5); },
         "not an integer"},
        {"no such property",
         [](TChartFace& F) { return F.SetBoolean(PublishedPropertyCount, true); },
         "no such property"},
    };
    for (const TBadInput& Case : Cases) {
        SCOPED_TRACE(Case.What);
        // A new face for each case, so that nothing left by one can hide or cause a failure in the
        // next.
        TRecordedFace R;
        const TPublishedValues Before = TPublishedValues::Of(R.Chart());
        // The bars are read apart from the snapshot of published values, because a bar's name and
        // colour are not entries of that table.
        const TFaceBar Bar1 = R.Face().Bar(1), Bar2 = R.Face().Bar(2);
        const TFaceResult Result = Case.Write(R.Face());
        EXPECT_FALSE(Result);
        EXPECT_EQ(Result.Reason, Case.Reason);
        const TPublishedValues After = TPublishedValues::Of(R.Chart());
        for (std::size_t I = 0; I < PublishedPropertyCount; ++I)
            EXPECT_FALSE(Before.Differs(After, I)) << PublishedProperties[I];
        EXPECT_EQ(R.Face().Bar(1).Name, Bar1.Name);
        EXPECT_EQ(R.Face().Bar(2).Color, Bar2.Color);
        EXPECT_TRUE(R.Changed.empty());
        // The setup has already painted, so a pending repaint could only come from the refused
        // write.
        EXPECT_FALSE(R.Headless.Host().RepaintPending());
    }
}

TEST(ChartFaceTest, GoodInputIsTakenAsTheChartsWritersTakeIt) {
    TRecordedFace R;
    EXPECT_TRUE(R.Face().SetText(PublishedIndex("Title"), "Phases"));
    // Red is 0x10 and goes into the low byte, which gives 0x302010 below.
    EXPECT_TRUE(R.Face().SetColor(PublishedIndex("PaperColor"), ParseFaceColor("#102030")));
    EXPECT_TRUE(R.Face().SetInteger(PublishedIndex("Bars"), 300)); // clamped, as documented
    // 2 to the power of 40 does not fit 32 bits, and a plain cut to them would give 0. The value
    // has to be limited while it is still wide, which leaves 10000.
    EXPECT_TRUE(R.Face().SetInteger(PublishedIndex("HoverDelay"), 1LL << 40));
    EXPECT_TRUE(R.Face().SetChoiceName(PublishedIndex("ValueLabels"), "vlAuto"));
    EXPECT_TRUE(R.Face().SetNumber(PublishedIndex("UpperLimit"), 80));
    EXPECT_TRUE(R.Face().SetBar(
        3, {std::string(60, 'x'), FaceColorOf(1, 2, 3), 1.5, 2.5, TFaceRange{1.25, 1.75}}));
    EXPECT_EQ(R.Chart().Title(), "Phases");
    EXPECT_EQ(R.Chart().PaperColor(), 0x302010);
    EXPECT_EQ(R.Chart().Bars(), 255);
    EXPECT_EQ(R.Chart().HoverDelay(), 10000);
    EXPECT_EQ(R.Chart().ValueLabels(), vlAuto);
    EXPECT_EQ(R.Chart().UpperLimit(), 80.0f);
    const TFaceBar Bar = R.Face().Bar(3);
    // The name of 60 letters is cut to 50 and still counts as good input.
    EXPECT_EQ(Bar.Name, std::string(50, 'x'));
    EXPECT_EQ(Bar.Color, TColor(0x030201));
    // 1.5, like the range ends 1.25 and 1.75, is exact as a float, so it comes back equal as a
    // double.
    EXPECT_EQ(Bar.FirstSerie, 1.5);
    EXPECT_EQ(Bar.FirstRange, (TFaceRange{1.25, 1.75}));
    EXPECT_TRUE(R.Face().SetBar(3, {"y", clRed, 1, 1, {}}));
    EXPECT_FALSE(R.Face().Bar(3).FirstRange); // a record without one clears it
    // The names come in the order of the writes. The two calls of SetBar add none, as bar records
    // are not in the table of properties.
    EXPECT_EQ(R.Changed, (std::vector<std::string>{"Title", "PaperColor", "Bars", "HoverDelay",
                                                   "ValueLabels", "UpperLimit"}));
}

TEST(ChartFaceTest, ColoursAsCallersWriteThem) {
    EXPECT_EQ(ParseFaceColor("clRed"), clRed);
    EXPECT_EQ(ParseFaceColor(" clBtnFace "), clBtnFace);
    EXPECT_EQ(ParseFaceColor("#FF8000"), TColor(0x0080FF));
    // Decimal parts are red, green and blue, and blanks between them are allowed: 255 goes to the
    // low byte and 128 to the next, giving 0x0080FF.
    EXPECT_EQ(ParseFaceColor("255, 128,0"), TColor(0x0080FF));
    for (const char* Bad : {"", "red", "#FF80", "#GG0000", "256,0,0", "1,2", "-1,0,0", "1,2,3,4"})
        EXPECT_FALSE(ParseFaceColor(Bad)) << Bad;
    // A part above 255 gives no colour; it is neither limited nor wrapped to 44.
    EXPECT_FALSE(FaceColorOf(0, 0, 300));
}

// A list is one round of events however many of its records change; changes made straight on
// the chart are told as well.
TEST(ChartFaceTest, ChangeEventsComeFromTheTableOncePerChange) {
    TRecordedFace R;
    std::vector<TFaceBar> Records(3, TFaceBar{"P", clBlue, 10, 20, {}});
    EXPECT_TRUE(R.Face().SetBarList(Records));
    // Three records changed and the count fell from 5 to 3, but only the count is a property, so
    // there is one event.
    EXPECT_EQ(R.Changed, std::vector<std::string>{"Bars"});
    EXPECT_EQ(R.Chart().Bars(), 3);
    R.Changed.clear();
    R.Face().SetBoolean(PublishedIndex("Border"), true); // as it was
    R.Chart().SetCaption("mol %");
    // Border already had this value and gives no event, while the caption is reported though it
    // was set without the face.
    EXPECT_EQ(R.Changed, std::vector<std::string>{"Caption"});
}

// A handler that reports its host gone stops the round.
TEST(ChartFaceTest, NoEventAfterTheHostIsGone) {
    int Calls = 0;
    // The comma counts the call and then returns false, which reports the host as gone. The other
    // two callbacks are left empty.
    THeadlessFace F({[&](std::size_t) { return ++Calls, false; }, {}, {}});
    F.Face().SetBarList(std::vector<TFaceBar>(2)); // Bars and, were the host there, more
    F.Chart().SetCurrentBar(1);
    // One call for each of the two writes: false ends the round in progress, and the next write
    // starts a new one.
    EXPECT_EQ(Calls, 2);
}

TEST(ChartFaceTest, KeysMoveChooseAndTakeTheHoverTipAway) {
    TRecordedFace R;
    R.Chart().SetHoverTips(true);
    // Each key, the one the chart does not take too, first takes a hover tip away.
    for (TFaceKey Key : {fkOther, fkNext, fkTip, fkPlay, fkEscape}) {
        SCOPED_TRACE(int(Key));
        // The mouse rests on the middle of bar 2, and the timer is made to run out by hand, so the
        // tip appears without any waiting.
        const TPoint P = R.Chart().Slots().Centre(2);
        R.Chart().MouseMove(0, P.X, P.Y);
        R.Headless.Host().ElapseTimer();
        // Without a tip on show, the check after the key press would pass for nothing.
        ASSERT_EQ(R.Chart().HoverTipBar(), 2);
        R.Face().PressKey(Key, false);
        EXPECT_EQ(R.Chart().HoverTipBar(), 0);
        R.Face().ReleaseKey(Key, false);
        R.Headless.Host().ProcessPaint();
    }
    // The fkNext in the loop chose a bar as well, and that entry must not mix with the ones below.
    R.Downs.clear();
    R.Face().PressKey(fkLast, false);
    EXPECT_EQ(R.Downs, std::vector<int>{5}); // the user's choice
    R.Chart().SetCurrentBar(1);
    // A bar set by code is reported as well, but not as the user's choice, hence the minus sign.
    EXPECT_EQ(R.Downs, (std::vector<int>{5, -1}));

    // Not taken means that the face leaves the key to its caller, even though it would have
    // removed a hover tip.
    EXPECT_FALSE(R.Face().PressKey(fkOther, false).Taken);
    R.Headless.Host().ProcessPaint();
    const TKeyOutcome Tip = R.Face().PressKey(fkTip, false);
    EXPECT_TRUE(Tip.Taken && Tip.TipShown);
    // The second argument marks the repeat of a key that is held down. Play follows the same rule
    // below, so holding its key does not start it again and again.
    EXPECT_FALSE(R.Face().PressKey(fkTip, true).TipShown); // a held key shows it once
    EXPECT_TRUE(R.Face().ReleaseKey(fkTip, false));
    EXPECT_TRUE(R.Face().PressKey(fkPlay, false).Play);
    EXPECT_FALSE(R.Face().PressKey(fkPlay, true).Play);
}

TEST(ChartFaceTest, TheFocusedBarIsToldAsItMovesWithoutDownBar) {
    TRecordedFace R;
    R.Face().SetBoolean(PublishedIndex("DownBar"), false);
    R.Face().PressKey(fkFirst, false);
    R.Face().PressKey(fkNext, false);
    // The focus is reported for both moves while Downs stays empty, so turning DownBar off
    // silences the choice of a bar but not the news of where the focus is.
    EXPECT_EQ(R.Focus, (std::vector<int>{1, 2}));
    EXPECT_TRUE(R.Downs.empty());
}

} // namespace
} // namespace karvo
