// What a screen reader is told of a chart, for every host: the chart's and each bar's texts,
// places and states, and which of them changed since it was last told.
#pragma once

#include <karvo/Karvo.h>

#include <optional>
#include <string>
#include <vector>

namespace karvo {

/// The chart's caption, how many bars it shows, and the bar the keyboard is on with its value.
std::string ChartDescription(const TKarvo& Chart);

/// One shown bar as an assistive tool reads it.
struct TBarAccess {
    std::string Name;          ///< the record's name
    std::string Value;         ///< its value text, as the tip says it
    std::optional<TRect> Slot; ///< where it is in the last paint; none before one
    bool Selectable = false;   ///< a press chooses it (DownBar)
    bool Selected = false;     ///< the current bar
    bool Focused = false;      ///< the keyboard's bar, with the host focused
};

/// Bar Bar (1..ShownBars) of Chart; HostFocused: the host has the keyboard focus.
TBarAccess BarAccess(const TKarvo& Chart, int Bar, bool HostFocused);
/// The slot of bar Bar in the last paint's layout; none before a paint or for no such bar.
std::optional<TRect> BarSlot(const TKarvo& Chart, int Bar);
/// The focused bar's value tip, as announced when a key shows it; empty without one.
std::string FocusedTipText(const TKarvo& Chart);

/// One thing a listener must hear of: Bar 0 is the chart itself.
struct TAccessChange {
    enum TKind { NameChanged, DescriptionChanged, BarCreated } Kind;
    int Bar = 0;
    friend bool operator==(const TAccessChange&, const TAccessChange&) = default;
};

/// Remembers what a listener was told and gives what changed since: the title, the
/// description, each bar's name and value, and the bars added (after the first time).
class TAccessTracker {
public:
    std::vector<TAccessChange> Update(const TKarvo& Chart);

private:
    std::string FTitle, FDescription;
    std::vector<std::string> FNames, FValues;
    bool FKnown = false;
};

} // namespace karvo
