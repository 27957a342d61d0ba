// The chart's published properties by name, and how a stored description applies them.
#pragma once

#include <karvo/Karvo.h>
#include <karvo/KarvoProperties.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace karvo {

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
// the stored published properties go through their writers in declaration order, and OnBarDown (its
// value is the handler's name) is bound last, so no stored value fires the event. A name that
// is neither, or a handler that Handlers does not know, raises EPropertyError.
void ApplyStoredProperties(TKarvo& Chart, std::span<const TStoredProperty> Stored,
                           const THandlerLookup& Handlers = {});

} // namespace karvo
