#include <karvo/StoredProperties.h>

#include <karvo/PropertyValues.h>

#include <algorithm>
#include <limits>

namespace karvo {

namespace {

bool IsPublished(std::string_view Name) {
    return std::find(PublishedProperties.begin(), PublishedProperties.end(), Name) !=
           PublishedProperties.end();
}

} // namespace

void SetPublishedProperty(TKarvo& Chart, std::string_view Name, std::string_view Value) {
    constexpr long long IntMin = std::numeric_limits<int>::min();
    constexpr long long IntMax = std::numeric_limits<int>::max();
    if (Name == "Title")
        Chart.SetTitle(Value);
    else if (Name == "Caption")
        Chart.SetCaption(Value);
    else if (Name == "Border")
        Chart.SetBorder(ParseBoolean(Value));
    else if (Name == "SecondSerieMarks")
        Chart.SetSecondSerieMarks(ParseBoolean(Value));
    else if (Name == "PaperColor")
        Chart.SetPaperColor(ParseColor(Value));
    else if (Name == "EmptyBarColor")
        Chart.SetEmptyBarColor(ParseColor(Value));
    else if (Name == "Bars")
        Chart.SetBars(static_cast<unsigned char>(ParseInteger(Value, 0, 255)));
    else if (Name == "CurrentBar")
        Chart.SetCurrentBar(static_cast<unsigned char>(ParseInteger(Value, 0, 255)));
    else if (Name == "ValueMask")
        Chart.SetValueMask(static_cast<int>(ParseInteger(Value, IntMin, IntMax)));
    else if (Name == "UpperLimit")
        Chart.SetUpperLimit(ParseSingle(Value));
    else if (Name == "Legend")
        Chart.SetLegend(ParseBoolean(Value));
    else if (Name == "DownBar")
        Chart.SetDownBar(ParseBoolean(Value));
    else if (Name == "ValueSuffix")
        Chart.SetValueSuffix(Value);
    else
        throw EPropertyError("unknown property \"" + std::string(Name) + "\"");
}

void ApplyStoredProperties(TKarvo& Chart, std::span<const TStoredProperty> Stored,
                           const THandlerLookup& Handlers) {
    const TStoredProperty* OnBarDown = nullptr;
    for (const TStoredProperty& P : Stored) {
        if (P.Name == "OnBarDown")
            OnBarDown = &P;
        else if (!IsPublished(P.Name))
            throw EPropertyError("unknown property \"" + P.Name + "\"");
    }
    for (std::string_view Name : PublishedProperties) {
        for (const TStoredProperty& P : Stored)
            if (P.Name == Name) SetPublishedProperty(Chart, P.Name, P.Value);
    }
    if (OnBarDown) {
        TNotifyEvent Handler = Handlers ? Handlers(OnBarDown->Value) : TNotifyEvent();
        if (!Handler) throw EPropertyError("no handler \"" + OnBarDown->Value + "\"");
        Chart.OnBarDown = std::move(Handler);
    }
}

} // namespace karvo
