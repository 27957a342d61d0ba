/*
 * Applies lists of stored name and text pairs to a chart and checks the state that results.
 * ApplyStoredProperties takes a whole list and must give the same chart whatever order the list
 * has, as some setters affect what others have set; SetPublishedProperty sets a single property by
 * name. The table of published properties supplies names, defaults and readers, against which a
 * fresh and a changed chart are compared. Text that cannot be used ends in EPropertyError.
 */
#include <karvo/PropertyValues.h>
#include <karvo/StoredProperties.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace karvo;

namespace {

TEST(StoredPropertiesTest, CurrentBarTakesEffectEvenWhenDownBarIsStoredFalse) {
    TKarvo Chart(nullptr);
    // DownBar is listed first and stays false, yet the current bar must still be 1 afterwards:
    // neither value may undo the other.
    const std::vector<TStoredProperty> Stored = {{"DownBar", "False"}, {"CurrentBar", "1"}};
    ApplyStoredProperties(Chart, Stored);
    EXPECT_EQ(Chart.CurrentBar(), 1);
    EXPECT_FALSE(Chart.DownBar());
}

TEST(StoredPropertiesTest, BarsComeBeforeCurrentBarAndTheEventIsBoundLast) {
    TKarvo Chart(nullptr);
    int Fired = 0;
    // An unknown name gives an empty event. The handler returned for the known name counts through
    // a reference to Fired, so Fired must be alive whenever the chart calls it.
    const THandlerLookup Handlers = [&](std::string_view Name) -> TNotifyEvent {
        if (Name != "Karvo1BarDown") return {};
        return [&](TObject*) { ++Fired; };
    };
    // Listed in the reverse of the order needed: the event first, then CurrentBar, then Bars.
    const std::vector<TStoredProperty> Stored = {
        {"OnBarDown", "Karvo1BarDown"}, {"CurrentBar", "9"}, {"Bars", "5"}};
    ApplyStoredProperties(Chart, Stored, Handlers);
    // Bars 5 after CurrentBar 9 would have cleared it.
    EXPECT_EQ(Chart.CurrentBar(), 9);
    EXPECT_EQ(Chart.Bars(), 5);
    // Setting CurrentBar to 9 while loading fired nothing, so the event was not yet bound then;
    // the call below fires it once and so shows that it is bound now.
    EXPECT_EQ(Fired, 0);
    Chart.SetCurrentBar(3);
    EXPECT_EQ(Fired, 1);
}

// Every entry of the chart's table is its constructor's value, is stored, and reads back
// through its reader what its text wrote through its writer.
TEST(StoredPropertiesTest, TheTableIsTheChartsPublishedProperties) {
    const TKarvo Fresh(nullptr);
    // One entry for each published property, in the order of the table, each with a value other
    // than the default. A property added to the table needs its entry here at the same place, or
    // the count or the names no longer match.
    const std::vector<TStoredProperty> Changed = {{"Title", "T"},
                                                  {"Caption", "C"},
                                                  {"Border", "False"},
                                                  {"SecondSerieMarks", "True"},
                                                  {"PaperColor", "clRed"},
                                                  {"EmptyBarColor", "#010203"},
                                                  {"Bars", "5"},
                                                  {"CurrentBar", "4"},
                                                  {"ValueMask", "3"},
                                                  {"UpperLimit", "2.5"},
                                                  {"Legend", "False"},
                                                  {"DownBar", "False"},
                                                  {"ValueSuffix", " %"},
                                                  {"ValueLabels", "vlAuto"},
                                                  {"HoverTips", "True"},
                                                  {"HoverDelay", "250"},
                                                  {"LogScale", "True"},
                                                  {"LowerLimit", "0.001"},
                                                  {"DecimalComma", "True"},
                                                  {"BarColors", "bcColorBlindSafe"},
                                                  {"BarPatterns", "bpHatches"}};
    ASSERT_EQ(Changed.size(), PublishedPropertyCount);
    TKarvo Chart(nullptr);
    ApplyStoredProperties(Chart, Changed);
    // The lambda is generic because the value type differs from property to property; P.Reader is
    // a pointer to the chart's getter, called on both charts.
    ForEachPublished([&](const auto& P, std::size_t I) {
        SCOPED_TRACE(std::string(P.Name));
        EXPECT_EQ(PublishedProperties[I], Changed[I].Name);
        EXPECT_TRUE(P.Stored);
        EXPECT_EQ((Fresh.*P.Reader)(), P.Default);
        EXPECT_NE((Chart.*P.Reader)(), P.Default);
    });
    EXPECT_EQ(Chart.Title(), "T");
    // "#010203" has red 01, green 02 and blue 03; with red in the low byte that makes 0x030201.
    EXPECT_EQ(Chart.EmptyBarColor(), 0x030201);
    EXPECT_EQ(Chart.UpperLimit(), 2.5f);
}

// The properties of how values read are set by name; an unknown choice is refused with the
// known ones listed.
TEST(StoredPropertiesTest, ReaderPropertiesAreSetByNameAndRefuseUnknownChoices) {
    TKarvo Chart(nullptr);
    const std::vector<TStoredProperty> Stored = {{"DecimalComma", "True"},
                                                 {"BarColors", "bcColorBlindSafe"}};
    ApplyStoredProperties(Chart, Stored);
    EXPECT_TRUE(Chart.DecimalComma());
    EXPECT_EQ(Chart.BarColors(), bcColorBlindSafe);
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too. ADD_FAILURE
    // is reached just when nothing was thrown.
    try {
        SetPublishedProperty(Chart, "BarColors", "bcOkabeIto");
        ADD_FAILURE() << "an unknown choice was taken";
    } catch (const EPropertyError& E) {
        EXPECT_NE(std::string(E.what()).find("(bcRecords or bcColorBlindSafe)"), std::string::npos)
            << E.what();
    }
    // The refused text leaves the choice set before it in place.
    EXPECT_EQ(Chart.BarColors(), bcColorBlindSafe);
    SetPublishedProperty(Chart, "BarPatterns", "bpHatches");
    EXPECT_EQ(Chart.BarPatterns(), bpHatches);
    try {
        SetPublishedProperty(Chart, "BarPatterns", "bpStripes");
        ADD_FAILURE() << "an unknown choice was taken";
    } catch (const EPropertyError& E) {
        EXPECT_NE(std::string(E.what()).find("(bpNone or bpHatches)"), std::string::npos)
            << E.what();
    }
    EXPECT_EQ(Chart.BarPatterns(), bpHatches);
}

TEST(StoredPropertiesTest, BadDescriptionsAreRejected) {
    TKarvo Chart(nullptr);
    // Each inner list is applied by itself and has one thing wrong. Choice names are matched with
    // their case, so "vlauto" fails where "vlAuto" is known, and "1e39" is beyond the largest
    // float, about 3.4e38. "Nobody" fails because no handler lookup is passed.
    const std::vector<std::vector<TStoredProperty>> Bad = {
        {{"Colour", "clRed"}},
        {{"OnBarDown", "Nobody"}},
        {{"Bars", "256"}},
        {{"Border", "yes"}},
        {{"PaperColor", "red"}},
        {{"UpperLimit", "1e39"}},
        {{"ValueMask", "2.5"}},
        {{"CurrentBar", "-1"}},
        {{"ValueLabels", "bogus"}},
        {{"ValueLabels", "vlauto"}},
        {{"ValueLabels", "4"}},
        {{"HoverDelay", "soon"}},
        // Read as floats, refused by the writer.
        {{"LowerLimit", "0"}},
        {{"LowerLimit", "-1"}},
        {{"LowerLimit", "nan"}},
        {{"LowerLimit", "inf"}},
    };
    for (const auto& Stored : Bad)
        EXPECT_THROW(ApplyStoredProperties(Chart, Stored), EPropertyError) << Stored[0].Name;
}

} // namespace
