// The chart's published properties by name, and how a stored description applies them.
#pragma once

#include <karvo/Karvo.h>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace karvo {

// The chart's own published properties in their declaration order, the order in which a
// stored description applies them.
inline constexpr std::array<std::string_view, 13> PublishedProperties = {
    "Title",         "Caption", "Border",     "SecondSerieMarks", "PaperColor",
    "EmptyBarColor", "Bars",    "CurrentBar", "ValueMask",        "UpperLimit",
    "Legend",        "DownBar", "ValueSuffix"};

// Writes one published property through its writer; EPropertyError for an unknown name or a
// value that does not read as the property's type.
void SetPublishedProperty(TKarvo& Chart, std::string_view Name, std::string_view Value);

struct TStoredProperty {
    std::string Name;
    std::string Value;
};

// Finds the form's event handler of a name; an empty function when there is none.
using THandlerLookup = std::function<TNotifyEvent(std::string_view Name)>;

// Applies stored values the way loading a description does: whatever their order in Stored,
// the published properties go through their writers in declaration order, and OnBarDown (its
// value is the handler's name) is bound last, so no stored value fires the event. A name that
// is neither, or a handler that Handlers does not know, raises EPropertyError.
void ApplyStoredProperties(TKarvo& Chart, std::span<const TStoredProperty> Stored,
                           const THandlerLookup& Handlers = {});

} // namespace karvo
