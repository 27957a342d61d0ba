/*
 * Applies text values to a chart through a table of settable properties that ForEachSettable
 * walks. SetPublishedProperty finds the entry by name, converts the text with ReadValue according
 * to the entry's kind, and calls the entry's writer. ApplyStoredProperties first checks all names,
 * then sends each value through SetPublishedProperty in table order, and binds the event handler
 * last.
 */
#include <karvo/StoredProperties.h>

#include <karvo/PropertyValues.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace karvo {

namespace {

// Value read as the text of a property of kind Kind, in the type its writer takes (TValue, the
// type its reader gives).
template <TPropertyKind Kind, class TValue> auto ReadValue(std::string_view Value) {
    // The kind picks one branch at compile time, so each property gets a reader with its own
    // return type. Text is passed on as a view of the caller's characters. The ranges given to
    // ParseInteger make the narrowing casts lossless. For a choice the index itself becomes the
    // value, so ChoiceNames must list the names in the order of the enumerators' values, from 0.
    if constexpr (Kind == pkText)
        return Value;
    else if constexpr (Kind == pkBoolean)
        return ParseBoolean(Value);
    else if constexpr (Kind == pkColor)
        return ParseColor(Value);
    else if constexpr (Kind == pkByte)
        return static_cast<unsigned char>(ParseInteger(Value, 0, 255));
    else if constexpr (Kind == pkInteger)
        return static_cast<int>(
            ParseInteger(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    else if constexpr (Kind == pkChoice)
        return static_cast<TValue>(ParseChoice(Value, ChoiceNames(TValue{})));
    else
        return ParseSingle(Value);
}

bool IsStored(std::string_view Name) {
    bool Stored = false;
    ForEachSettable([&](const auto& P) { Stored |= P.Stored && P.Name == Name; });
    return Stored;
}

} // namespace

void SetPublishedProperty(TKarvo& Chart, std::string_view Name, std::string_view Value) {
    bool Found = false;
    ForEachSettable([&](const auto& P) {
        using TProperty = std::remove_cvref_t<decltype(P)>;
        // The walk can't be stopped early, so Found turns the remaining visits into no-ops.
        if (Found || P.Name != Name) return;
        Found = true;
        using TValue = std::remove_cvref_t<decltype((Chart.*P.Reader)())>;
        // Read outside the try block: a parse error is already an EPropertyError and leaves
        // unchanged.
        const auto Read = ReadValue<TProperty::Kind, TValue>(Value);
        try {
            (Chart.*P.Writer)(Read);
        } catch (const std::invalid_argument& E) {
            // A writer that refuses a value its kind can hold (LowerLimit 0) says why.
            throw EPropertyError(E.what());
        }
    });
    if (!Found) throw EPropertyError("unknown property \"" + std::string(Name) + "\"");
}

void ApplyStoredProperties(TKarvo& Chart, std::span<const TStoredProperty> Stored,
                           const THandlerLookup& Handlers) {
    const TStoredProperty* OnBarDown = nullptr;
    // All names are checked before the first write, so an unknown name leaves the chart untouched.
    // A bad value is found only later, when properties before it may already be set.
    for (const TStoredProperty& P : Stored) {
        if (P.Name == "OnBarDown")
            OnBarDown = &P;
        else if (!IsStored(P.Name))
            throw EPropertyError("unknown property \"" + P.Name + "\"");
    }
    // The outer loop runs over the table, which makes its order win over the order in Stored. Of
    // two entries with the same name both are written, and the later one stays.
    ForEachSettable([&](const auto& Property) {
        for (const TStoredProperty& P : Stored)
            if (P.Name == Property.Name) SetPublishedProperty(Chart, P.Name, P.Value);
    });
    if (OnBarDown) {
        // Calling an empty std::function would throw std::bad_function_call, so a missing lookup
        // counts as one that finds nothing.
        TNotifyEvent Handler = Handlers ? Handlers(OnBarDown->Value) : TNotifyEvent();
        if (!Handler) throw EPropertyError("no handler \"" + OnBarDown->Value + "\"");
        Chart.OnBarDown = std::move(Handler);
    }
}

} // namespace karvo
