/*
 * Exposes the chart's published properties as Python attributes, driven by one table. An entry's
 * position in the table is its identity: SnakeNames, PropertyIndex, PropertyValue,
 * SetPropertyValue and the face's setters all use the same index. ForEachPublished visits the
 * entries with their static types, and the visitor picks the conversion for the entry's kind at
 * compile time. DefineProperties ties a getter and a setter to each index. Locking differs between
 * the two: PropertyValue expects the chart's lock to be held, while SetPropertyValue takes it.
 */
#include "PyProperties.h"
#include "PyConvert.h"

#include <karvo/KarvoProperties.h>

#include <array>
#include <cctype>
#include <type_traits>

namespace karvo::python {

// UpperLimit becomes upper_limit. In HTMLText the second T follows a capital and precedes a
// lower-case letter, so it starts a word and gives html_text. A digit ends a word too: Bar3D
// becomes bar3_d.
std::string SnakeName(std::string_view Name) {
    std::string Snake;
    for (std::size_t I = 0; I < Name.size(); ++I) {
        // The cast matters because isupper and tolower are undefined for negative char values.
        const auto C = static_cast<unsigned char>(Name[I]);
        if (std::isupper(C) && I > 0) {
            const auto Before = static_cast<unsigned char>(Name[I - 1]);
            const bool NextLower =
                I + 1 < Name.size() && std::islower(static_cast<unsigned char>(Name[I + 1]));
            // A word starts after a lower-case letter or digit, or as an acronym ends.
            if (std::islower(Before) || std::isdigit(Before) || (std::isupper(Before) && NextLower))
                Snake += '_';
        }
        Snake += char(std::tolower(C));
    }
    return Snake;
}

namespace {

// Made once from the table: the attributes' names in its order.
const std::array<std::string, PublishedPropertyCount>& SnakeNames() {
    // A local static is initialised once, even with several threads. Callers keep references into
    // the array, which lasts as long as the program.
    static const auto Names = [] {
        std::array<std::string, PublishedPropertyCount> All;
        for (std::size_t I = 0; I < PublishedPropertyCount; ++I)
            All[I] = SnakeName(PublishedProperties[I]);
        return All;
    }();
    return Names;
}

// A choice's name without its two-letter prefix: vlAuto -> auto.
std::string ShortChoice(std::string_view Name) {
    // A name of two letters or fewer is kept whole, so the result is not empty for it.
    return SnakeName(Name.size() > 2 ? Name.substr(2) : Name);
}

// Compared without case or underscores: "auto", "Auto", "vlAuto", "vl_auto".
std::string Folded(std::string_view Name) {
    // "vl_auto" and "vlAuto" both fold to "vlauto".
    std::string F;
    for (const char C : Name)
        if (C != '_') F += char(std::tolower(static_cast<unsigned char>(C)));
    return F;
}

// The type that the entry's reader returns, without const or reference. declval works only in
// unevaluated code, so no chart is needed to name it.
template <class TEntry>
using TValueOf =
    std::remove_cvref_t<decltype((std::declval<const TKarvo&>().*std::declval<TEntry>().Reader)())>;

template <class TEntry> constexpr TPropertyKind KindOf = std::remove_cvref_t<TEntry>::Kind;

// False for every entry: a static_assert on it fires only where a kind has no branch.
template <class TEntry> constexpr bool NewKind = false;

} // namespace

// Gives the table index for an attribute's name, or empty for a name the table does not have, so
// test the result unless the name is known to be there.
std::optional<std::size_t> PropertyIndex(std::string_view Snake) {
    const auto& Names = SnakeNames();
    for (std::size_t I = 0; I < Names.size(); ++I)
        if (Names[I] == Snake) return I;
    return {};
}

// Does not lock: the caller holds the chart's lock, and taking it again here would block for good
// on a mutex that is not recursive. An Index outside the table matches no entry and gives None.
py::object PropertyValue(TPyChart& Chart, std::size_t Index) {
    py::object Result = py::none();
    ForEachPublished([&](const auto& P, std::size_t I) {
        if (I != Index) return;
        // The kind has to be a constant: the entries' values have different types, and if
        // constexpr compiles only the branch that fits each one.
        constexpr TPropertyKind Kind = KindOf<decltype(P)>;
        const auto& Value = (Chart.Chart().*P.Reader)();
        if constexpr (Kind == pkText)
            Result = py::str(std::string(Value));
        else if constexpr (Kind == pkBoolean)
            Result = py::bool_(bool(Value));
        else if constexpr (Kind == pkColor)
            Result = py::str(ColorText(Value));
        else if constexpr (Kind == pkSingle)
            Result = py::float_(double(Value));
        else if constexpr (Kind == pkChoice)
            Result = py::str(ShortChoice(ChoiceNames(Value)[std::size_t(Value)]));
        else if constexpr (Kind == pkByte || Kind == pkInteger)
            Result = py::int_(static_cast<long long>(Value));
        else
            static_assert(NewKind<decltype(P)>, "a new kind of property wants its Python value");
    });
    return Result;
}

// Takes the lock itself, so the caller must not hold it. Index must lie within the table, as the
// name is looked up without a check.
void SetPropertyValue(TPyChart& Chart, std::size_t Index, py::handle Value) {
    const std::string& Name = SnakeNames()[Index];
    ForEachPublished([&](const auto& P, std::size_t I) {
        if (I != Index) return;
        using TEntry = decltype(P);
        constexpr TPropertyKind Kind = KindOf<TEntry>;
        // Conversion can run Python code, such as an object's __index__. Were the lock already
        // held, code of that kind that read this chart would wait for its own thread.
        TChartFace& Face = Chart.Face();
        // Converted first, with the GIL; written under the chart's lock.
        if constexpr (Kind == pkText) {
            const std::string Text = TextOf(Name, Value);
            const auto Held = Chart.Lock();
            Check(Name, Face.SetText(I, Text));
        } else if constexpr (Kind == pkBoolean) {
            const bool Boolean = BooleanOf(Name, Value);
            const auto Held = Chart.Lock();
            Check(Name, Face.SetBoolean(I, Boolean));
        } else if constexpr (Kind == pkColor) {
            // An unreadable colour stays empty here and goes to SetColor, whose answer Check then
            // reports.
            const std::optional<TColor> Color = ColorOf(Name, Value);
            const auto Held = Chart.Lock();
            Check(Name, Face.SetColor(I, Color));
        } else if constexpr (Kind == pkSingle) {
            const double Number = NumberOf(Name, Value);
            const auto Held = Chart.Lock();
            Check(Name, Face.SetNumber(I, Number));
        } else if constexpr (Kind == pkChoice) {
            if (py::isinstance<py::str>(Value)) {
                const std::string Given = Folded(TextOf(Name, Value));
                // The value-initialised argument only selects the list of names by its type.
                const auto Names = ChoiceNames(TValueOf<TEntry>{});
                // -1 stands for no match and is passed on to SetInteger like any other number. A
                // match stores its position in the list, the same numbering PropertyValue uses to
                // find a name: "Auto" folds to "auto", which matches the short form of vlAuto.
                long long Choice = -1;
                for (std::size_t C = 0; C < Names.size(); ++C)
                    if (Given == Folded(Names[C]) || Given == Folded(ShortChoice(Names[C])))
                        Choice = static_cast<long long>(C);
                const auto Held = Chart.Lock();
                Check(Name, Face.SetInteger(I, Choice));
            } else {
                if (!IsInteger(Value))
                    RaiseType(Name, "not a choice; give its name as a str (\"" +
                                        ShortChoice(ChoiceNames(TValueOf<TEntry>{})[0]) +
                                        "\") or its number");
                const long long Choice = IntegerOf(Name, Value);
                const auto Held = Chart.Lock();
                Check(Name, Face.SetInteger(I, Choice));
            }
        } else if constexpr (Kind == pkByte || Kind == pkInteger) {
            // Bytes and integers: a whole float is taken as the integer it is.
            if (IsInteger(Value)) {
                const long long Integer = IntegerOf(Name, Value);
                const auto Held = Chart.Lock();
                Check(Name, Face.SetInteger(I, Integer));
            } else if (py::isinstance<py::float_>(Value)) {
                // A float is passed on as a number, not cut to an integer first, so its fraction
                // is still there for SetNumber to judge.
                const double Number = NumberOf(Name, Value);
                const auto Held = Chart.Lock();
                Check(Name, Face.SetNumber(I, Number));
            } else {
                IntegerOf(Name, Value); // raises the TypeError
            }
        } else {
            static_assert(NewKind<TEntry>, "a new kind of property wants its Python conversion");
        }
    });
}

// Adds one attribute for each table entry, so a new entry of a known kind needs no code here.
void DefineProperties(py::class_<TPyChart>& Class) {
    ForEachPublished([&](const auto& P, std::size_t Index) {
        const std::string& Name = SnakeNames()[Index];
        std::string Doc = std::string(P.Name) + " of the chart";
        if (!P.Note.empty()) Doc += ": " + std::string(P.Note);
        // The lambdas outlive this loop, so they capture Index by value. The getter locks because
        // PropertyValue does not; the setter leaves locking to SetPropertyValue.
        Class.def_property(
            Name.c_str(),
            [Index](TPyChart& Chart) {
                const auto Held = Chart.Lock();
                return PropertyValue(Chart, Index);
            },
            [Index](TPyChart& Chart, py::handle Value) { SetPropertyValue(Chart, Index, Value); },
            Doc.c_str());
    });
}

} // namespace karvo::python
