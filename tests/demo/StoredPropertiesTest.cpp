/*
 * Checks how lists of name and value texts are applied to a chart, and how single values are read
 * from text. Three tests hand such a list to ApplyStoredProperties and then look at the chart, or
 * expect EPropertyError; the last one calls the parsers directly. The lists are in an awkward
 * order on purpose, since the result must not depend on the order in which properties were stored.
 */
#include <karvo/PropertyValues.h>
#include <karvo/StoredProperties.h>

#include <gtest/gtest.h>

#include <vector>

using namespace karvo;

namespace {

TEST(StoredPropertiesTest, CurrentBarTakesEffectEvenWhenDownBarIsStoredFalse) {
    TKarvo Chart(nullptr);
    const std::vector<TStoredProperty> Stored = {{"DownBar", "False"}, {"CurrentBar", "1"}};
    ApplyStoredProperties(Chart, Stored);
    EXPECT_EQ(Chart.CurrentBar(), 1);
    EXPECT_FALSE(Chart.DownBar());
}

TEST(StoredPropertiesTest, BarsComeBeforeCurrentBarAndTheEventIsBoundLast) {
    TKarvo Chart(nullptr);
    int Fired = 0;
    // A name it does not know gives an empty event. The handler holds Fired by reference, so its
    // count can be read at each stage below.
    const THandlerLookup Handlers = [&](std::string_view Name) -> TNotifyEvent {
        if (Name != "Karvo1BarDown") return {};
        return [&](TObject*) { ++Fired; };
    };
    const std::vector<TStoredProperty> Stored = {
        {"OnBarDown", "Karvo1BarDown"}, {"CurrentBar", "9"}, {"Bars", "5"}};
    ApplyStoredProperties(Chart, Stored, Handlers);
    // Bars 5 after CurrentBar 9 would have cleared it.
    EXPECT_EQ(Chart.CurrentBar(), 9);
    EXPECT_EQ(Chart.Bars(), 5);
    // CurrentBar went to 9 without a call, so the handler was not yet bound then; the move to 3
    // shows that it is now.
    EXPECT_EQ(Fired, 0);
    Chart.SetCurrentBar(3);
    EXPECT_EQ(Fired, 1);
}

TEST(StoredPropertiesTest, BadDescriptionsAreRejected) {
    TKarvo Chart(nullptr);
    // One property per list, so a throw can only come from that one. 256 is one over the highest
    // count of bars, and 1e39 lies above the largest float, about 3.4e38.
    const std::vector<std::vector<TStoredProperty>> Bad = {
        {{"Colour", "clRed"}},  {{"OnBarDown", "Nobody"}}, {{"Bars", "256"}},
        {{"Border", "yes"}},    {{"PaperColor", "red"}},   {{"UpperLimit", "1e39"}},
        {{"ValueMask", "2.5"}}, {{"CurrentBar", "-1"}},
    };
    for (const auto& Stored : Bad)
        EXPECT_THROW(ApplyStoredProperties(Chart, Stored), EPropertyError) << Stored[0].Name;
}

TEST(PropertyValuesTest, ColoursReadAsNamesHexAndNumbers) {
    EXPECT_EQ(ParseColor("clSilver"), clSilver);
    EXPECT_EQ(ParseColor("$00C0C0C0"), clSilver);
    EXPECT_EQ(ParseColor("0x000000FF"), clRed);
    EXPECT_EQ(ParseColor("$8000000F"), clBtnFace);
    // The same 32 bits as $8000000F read as a signed number: 2147483663 - 4294967296 =
    // -2147483633.
    EXPECT_EQ(ParseColor("-2147483633"), clBtnFace);
    // #RRGGBB is red first; TColor keeps red in its low byte.
    EXPECT_EQ(ParseColor("#FF0000"), clRed);
    EXPECT_EQ(ParseColor("#0000ff"), clBlue);
    EXPECT_EQ(ParseColor("#123456"), TColor(0x00563412));
    // "$-1", "#+12345" and "# 12345" hold a sign or a blank that a lenient number reader would
    // skip; the last two even have the right length of six after the #.
    for (const char* Bad : {"", "$", "$123456789", "$-1", "0x", "clNothing", "12x", "#", "#FFF",
                            "#1234567", "#12345G", "#+12345", "# 12345"})
        EXPECT_THROW(ParseColor(Bad), EPropertyError) << Bad;
    EXPECT_TRUE(ParseBoolean("TRUE"));
    EXPECT_FALSE(ParseBoolean("False"));
    EXPECT_EQ(ParseSingle("53.73"), 53.73f);
    EXPECT_EQ(ParseSingle("+1e2"), 100.0f);
}

} // namespace
