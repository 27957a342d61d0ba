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
    EXPECT_EQ(Fired, 0);
    Chart.SetCurrentBar(3);
    EXPECT_EQ(Fired, 1);
}

TEST(StoredPropertiesTest, BadDescriptionsAreRejected) {
    TKarvo Chart(nullptr);
    const std::vector<std::vector<TStoredProperty>> Bad = {
        {{"Colour", "clRed"}},  {{"OnBarDown", "Nobody"}}, {{"Bars", "256"}},
        {{"Border", "yes"}},    {{"PaperColor", "red"}},   {{"UpperLimit", "1e39"}},
        {{"ValueMask", "2.5"}}, {{"CurrentBar", "-1"}},
    };
    for (const auto& Stored : Bad)
        EXPECT_THROW(ApplyStoredProperties(Chart, Stored), EPropertyError) << Stored[0].Name;
}

} // namespace
