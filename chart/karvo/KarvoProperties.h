// The chart's published properties, declared once: the writer by name, the stored description,
// the render tool's --info and KarvoWidget's snapshot and change signals are all made from this
// table. A new property is one line here (and its Q_PROPERTY in KarvoWidget).
#pragma once

#include <karvo/Karvo.h>

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace karvo {

/// How a published property's value reads from text and is written out.
enum class TPropertyKind {
    pkText,    ///< any text
    pkBoolean, ///< True or False
    pkColor,   ///< a TColor: a name, #RRGGBB, hex or decimal
    pkByte,    ///< 0..255
    pkInteger, ///< any 32-bit integer
    pkSingle,  ///< a 32-bit float, nan and infinities included
    pkChoice,  ///< one of an enumeration's names, ChoiceNames(Value) in the enumeration's order
};
using enum TPropertyKind;

/// One published property: its name, how it is read and written, and its default.
template <TPropertyKind AKind, class TReader, class TWriter, class TDefault>
struct TPublishedProperty {
    static constexpr TPropertyKind Kind = AKind; ///< how its value reads and is written
    std::string_view Name;                       ///< as published: "UpperLimit"
    TReader Reader;                              ///< reads the field
    TWriter Writer;                              ///< compares, stores, invalidates
    TDefault Default;                            ///< the constructor's value
    bool Stored;                                 ///< held by a stored description
    /// What the writer does beyond the kind's own range, for the render tool's help.
    std::string_view Note;
};

template <TPropertyKind Kind, class TReader, class TWriter, class TDefault>
constexpr auto Published(std::string_view Name, TReader Reader, TWriter Writer, TDefault Default,
                         std::string_view Note = {}, bool Stored = true) {
    return TPublishedProperty<Kind, TReader, TWriter, TDefault>{Name,    Reader, Writer,
                                                                Default, Stored, Note};
}

/// In declaration order, the order in which a stored description applies them.
inline constexpr auto PublishedPropertyTable = std::tuple{
    Published<pkText>("Title", &TKarvo::Title, &TKarvo::SetTitle, "Karvo Chart"),
    Published<pkText>("Caption", &TKarvo::Caption, &TKarvo::SetCaption, "Mole Fraction in %"),
    Published<pkBoolean>("Border", &TKarvo::Border, &TKarvo::SetBorder, true),
    Published<pkBoolean>("SecondSerieMarks", &TKarvo::SecondSerieMarks,
                         &TKarvo::SetSecondSerieMarks, false),
    Published<pkColor>("PaperColor", &TKarvo::PaperColor, &TKarvo::SetPaperColor, clBtnFace),
    Published<pkColor>("EmptyBarColor", &TKarvo::EmptyBarColor, &TKarvo::SetEmptyBarColor,
                       clBtnFace),
    Published<pkByte>("Bars", &TKarvo::Bars, &TKarvo::SetBars, 12),
    Published<pkByte>("CurrentBar", &TKarvo::CurrentBar, &TKarvo::SetCurrentBar, 0),
    Published<pkInteger>("ValueMask", &TKarvo::ValueMask, &TKarvo::SetValueMask, 2,
                         "the writer clamps it to 0..8"),
    Published<pkSingle>("UpperLimit", &TKarvo::UpperLimit, &TKarvo::SetUpperLimit, 100.0f),
    Published<pkBoolean>("Legend", &TKarvo::Legend, &TKarvo::SetLegend, true),
    Published<pkBoolean>("DownBar", &TKarvo::DownBar, &TKarvo::SetDownBar, true),
    Published<pkText>(
        "ValueSuffix", &TKarvo::ValueSuffix, &TKarvo::SetValueSuffix, "",
        "text written after each value in the tip and the accessible text, e.g. \" %\""),
    Published<pkChoice>("ValueLabels", &TKarvo::ValueLabels, &TKarvo::SetValueLabels, vlNone),
    Published<pkBoolean>("HoverTips", &TKarvo::HoverTips, &TKarvo::SetHoverTips, false),
    Published<pkInteger>("HoverDelay", &TKarvo::HoverDelay, &TKarvo::SetHoverDelay, 500,
                         "milliseconds; the writer clamps it to 0..10000"),
    Published<pkBoolean>("LogScale", &TKarvo::LogScale, &TKarvo::SetLogScale, false),
    Published<pkSingle>("LowerLimit", &TKarvo::LowerLimit, &TKarvo::SetLowerLimit, 0.01f,
                        "read as one, but the writer refuses a bottom for the logarithmic "
                        "scale that is not finite and above 0"),
    Published<pkBoolean>("DecimalComma", &TKarvo::DecimalComma, &TKarvo::SetDecimalComma, false,
                         "values written 53,73 in tips, labels and accessible texts"),
    Published<pkChoice>("BarColors", &TKarvo::BarColors, &TKarvo::SetBarColors, bcRecords),
    Published<pkChoice>("BarPatterns", &TKarvo::BarPatterns, &TKarvo::SetBarPatterns, bpNone),
};

inline constexpr std::size_t PublishedPropertyCount =
    std::tuple_size_v<std::remove_cvref_t<decltype(PublishedPropertyTable)>>;

/// Calls Fn(Property, Index) for every published property in declaration order.
template <class TFn> constexpr void ForEachPublished(TFn&& Fn) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (Fn(std::get<I>(PublishedPropertyTable), I), ...);
    }
    (std::make_index_sequence<PublishedPropertyCount>());
}

/// The names in declaration order.
inline constexpr std::array<std::string_view, PublishedPropertyCount> PublishedProperties = [] {
    std::array<std::string_view, PublishedPropertyCount> Names{};
    ForEachPublished([&](const auto& P, std::size_t I) { Names[I] = P.Name; });
    return Names;
}();

/// Calls Fn(Property) for every property that can be set by name.
template <class TFn> constexpr void ForEachSettable(TFn&& Fn) {
    ForEachPublished([&](const auto& P, std::size_t) { Fn(P); });
}

/// Whether Name is a property that can be set by name.
constexpr bool IsSettableProperty(std::string_view Name) {
    bool Found = false;
    ForEachSettable([&](const auto& P) { Found = Found || P.Name == Name; });
    return Found;
}

/// The index of property Name in the table; past the end for none, which std::get refuses:
/// std::get<PublishedIndex("UpperLimit")>(PublishedPropertyTable) is checked by the compiler.
constexpr std::size_t PublishedIndex(std::string_view Name) {
    std::size_t I = 0;
    while (I < PublishedPropertyCount && PublishedProperties[I] != Name)
        ++I;
    return I;
}

} // namespace karvo
