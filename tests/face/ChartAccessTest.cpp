// What a screen reader is told of a chart, the same for every host: the texts, the bars' places
// and states, and which of them changed.
#include <karvo/ChartAccess.h>
#include <karvo/HeadlessFace.h>

#include <gtest/gtest.h>

#include <vector>

namespace karvo {
namespace {

using TChanges = std::vector<TAccessChange>;
// In the lists of changes below, 0 is the chart itself and 1 onwards are its bars.
constexpr auto Name = TAccessChange::NameChanged;
constexpr auto Description = TAccessChange::DescriptionChanged;
constexpr auto Created = TAccessChange::BarCreated;

// A chart of three bars with a fixed size, painted once before a test looks at it.
struct TThreeBars {
    TThreeBars() {
        Chart().SetWidth(385);
        Chart().SetHeight(260);
        Chart().SetValueSuffix(" %");
        Face.Face().SetBarList(std::vector<TFaceBar>{{"Liquid", clRed, 53.73, 20, {}},
                                                     {"Spinel", clBlue, 31.2, 12, {}},
                                                     {"Olivine", clGreen, 15, 4, {}}});
        Face.Host().ProcessPaint(true);
    }
    TKarvo& Chart() { return Face.Chart(); }
    THeadlessFace Face;
};

TEST(ChartAccessTest, TextsPlacesAndStates) {
    TThreeBars T;
    EXPECT_EQ(ChartDescription(T.Chart()), "Mole Fraction in %, 3 bars");
    T.Chart().SetCurrentBar(2);
    // The current bar and its value are added to the description only while there is one; 31.2 is
    // written with two decimals and the suffix.
    EXPECT_EQ(ChartDescription(T.Chart()), "Mole Fraction in %, 3 bars, Spinel 31.20 %");
    // The last argument says whether the chart has the focus. Focused needs that and the bar being
    // current, as the two calls below show.
    const TBarAccess Bar = BarAccess(T.Chart(), 2, true);
    EXPECT_EQ(Bar.Name, "Spinel");
    EXPECT_EQ(Bar.Value, "31.20 %");
    EXPECT_TRUE(Bar.Selectable && Bar.Selected && Bar.Focused);
    EXPECT_FALSE(BarAccess(T.Chart(), 2, false).Focused);
    EXPECT_FALSE(BarAccess(T.Chart(), 1, true).Selected);
    T.Face.Host().ProcessPaint();
    ASSERT_TRUE(Bar.Slot);
    EXPECT_EQ(*BarSlot(T.Chart(), 2), T.Chart().Slots().Slot(2));
    // A bar past the third has no place, so the result is empty.
    EXPECT_FALSE(BarSlot(T.Chart(), 4));
    EXPECT_EQ(FocusedTipText(T.Chart()), T.Chart().ValueTipText(2));
    T.Chart().SetCurrentBar(0);
    EXPECT_EQ(FocusedTipText(T.Chart()), "");
}

TEST(ChartAccessTest, OnlyWhatChangedIsToldAndNewBarsAsCreated) {
    TThreeBars T;
    TAccessTracker Spoken;
    const TChanges First = Spoken.Update(T.Chart());
    // The first time every text is new, but no bar is told as created.
    EXPECT_EQ(First, (TChanges{{Name, 0},
                               {Description, 0},
                               {Name, 1},
                               {Description, 1},
                               {Name, 2},
                               {Description, 2},
                               {Name, 3},
                               {Description, 3}}));
    // Update compares with what it saw in the call before, so a second call without a change tells
    // nothing.
    EXPECT_TRUE(Spoken.Update(T.Chart()).empty());

    // Index 1 is bar 2, since the list counts from 0. The record is changed directly, and the
    // tracker still finds it by comparing.
    T.Chart().BarList()[1].FirstSerie = 40;
    T.Chart().SetTitle("Phases");
    EXPECT_EQ(Spoken.Update(T.Chart()), (TChanges{{Name, 0}, {Description, 2}}));

    T.Chart().SetBars(4);
    // The chart's description comes first because its count of bars changed. The new bar is told
    // as created before its texts.
    EXPECT_EQ(Spoken.Update(T.Chart()),
              (TChanges{{Description, 0}, {Created, 4}, {Name, 4}, {Description, 4}}));
    T.Chart().SetBars(2);
    // Bars that went away get no entry of their own; the new count in the description is all that
    // is told.
    EXPECT_EQ(Spoken.Update(T.Chart()), (TChanges{{Description, 0}}));
}

} // namespace
} // namespace karvo
