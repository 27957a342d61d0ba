#include <karvo/ChartAccess.h>

namespace karvo {

std::string ChartDescription(const TKarvo& Chart) {
    const int N = Chart.ShownBars();
    std::string Text;
    if (!Chart.Caption().empty()) Text = Chart.Caption() + ", ";
    Text += N == 1 ? std::string("1 bar") : std::to_string(N) + " bars";
    // Entering the chart moves no focus to a bar (a screen reader would speak only the bar):
    // the bar the keyboard is on is told here.
    if (const int Bar = Chart.FocusedBar(); Bar >= 1 && Bar <= N)
        Text += ", " + Chart.BarList()[Bar - 1].Name.str() + " " + Chart.ValueText(Bar);
    return Text;
}

std::optional<TRect> BarSlot(const TKarvo& Chart, int Bar) {
    if (!Chart.Painted() || Bar < 1 || Bar > Chart.ShownBars()) return {};
    try {
        return Chart.Slots().Slot(Bar);
    } catch (const std::exception&) {
        return {}; // a layout whose arithmetic has no result has no slots to show
    }
}

TBarAccess BarAccess(const TKarvo& Chart, int Bar, bool HostFocused) {
    TBarAccess Access;
    if (Bar < 1 || Bar > Chart.ShownBars()) return Access;
    Access.Name = Chart.BarList()[Bar - 1].Name.str();
    Access.Value = Chart.ValueText(Bar);
    Access.Slot = BarSlot(Chart, Bar);
    Access.Selectable = Chart.DownBar();
    Access.Selected = Chart.CurrentBar() == Bar;
    Access.Focused = HostFocused && Chart.FocusedBar() == Bar;
    return Access;
}

std::string FocusedTipText(const TKarvo& Chart) {
    const int Bar = Chart.FocusedBar();
    return Bar >= 1 && Bar <= Chart.ShownBars() ? Chart.ValueTipText(Bar) : std::string();
}

std::vector<TAccessChange> TAccessTracker::Update(const TKarvo& Chart) {
    std::vector<TAccessChange> Changes;
    const int N = Chart.ShownBars();
    if (Chart.Title() != FTitle) Changes.push_back({TAccessChange::NameChanged, 0});
    std::string Description = ChartDescription(Chart);
    if (Description != FDescription) Changes.push_back({TAccessChange::DescriptionChanged, 0});
    FTitle = Chart.Title();
    FDescription = std::move(Description);
    // Each new bar is told as created (a reorder of the whole chart reaches a bus as a children
    // change it cannot read).
    for (int Bar = int(FNames.size()) + 1; FKnown && Bar <= N; ++Bar)
        Changes.push_back({TAccessChange::BarCreated, Bar});
    FKnown = true;
    FNames.resize(std::size_t(N));
    FValues.resize(std::size_t(N));
    for (int Bar = 1; Bar <= N; ++Bar) {
        std::string Name = Chart.BarList()[Bar - 1].Name.str();
        std::string Value = Chart.ValueText(Bar);
        auto& OldName = FNames[std::size_t(Bar - 1)];
        auto& OldValue = FValues[std::size_t(Bar - 1)];
        if (Name != OldName) Changes.push_back({TAccessChange::NameChanged, Bar});
        // A bar's value is its description.
        if (Value != OldValue) Changes.push_back({TAccessChange::DescriptionChanged, Bar});
        OldName = std::move(Name);
        OldValue = std::move(Value);
    }
    return Changes;
}

} // namespace karvo
