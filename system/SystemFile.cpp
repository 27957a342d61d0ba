/*
 * Turns the JSON text of a system into a TSystem in two stages: ParseJsonTree builds a tree, then
 * ReadSystem walks it from the root through phases to components. The Read functions take a value
 * together with its path, check its kind and limits, and throw EFieldError at the first fault, so
 * a message can name the exact field. ParseSystem turns both JSON and field errors into
 * ESystemFileError with the source's name in front. LoadSystemFile only gathers the bytes, within
 * a size limit, and hands them to ParseSystem.
 */
#include <karvo/system/SystemFile.h>

#include <karvo/PropertyValues.h>
#include <karvo/system/JsonTree.h>

#include <karvo/platform/Utf8.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace karvo {

namespace {

// A fault at a field: Path is where, the message what.
class EFieldError : public std::runtime_error {
public:
    EFieldError(const std::string& Path, const std::string& Message)
        : std::runtime_error(Path.empty() ? Message : Path + ": " + Message) {}
};

// A text of the file in a message: its first 40 characters, so the message stays short.
std::string Excerpt(const std::string& Text) {
    // Shown counts bytes, not characters, which is why it can be compared with size() and given to
    // substr.
    const std::size_t Shown = Utf8Prefix(Text, 40);
    return Shown < Text.size() ? Text.substr(0, Shown) + "..." : Text;
}

// Quoted, its control characters escaped, so the message stays one line.
std::string Quoted(const std::string& Text) {
    // Invalid UTF-8 has to be replaced first, because dump() throws on it and the real message
    // would be lost.
    return nlohmann::json(ReplaceInvalidUtf8(Excerpt(Text))).dump();
}

// The root has an empty path, so its fields get no leading dot: "title" at the top, but
// "phases[2].name" further down.
std::string Join(const std::string& Path, std::string_view Key) {
    return Path.empty() ? std::string(Key) : Path + "." + std::string(Key);
}

// Indexes count from 0 as in the tree, so the third phase is "phases[2]".
std::string Indexed(const std::string& Path, std::size_t Index) {
    return Path + "[" + std::to_string(Index) + "]";
}

void ExpectKind(const TJsonValue& Value, TJsonValue::TKind Kind, const std::string& Path) {
    if (Value.Kind != Kind)
        throw EFieldError(Path, std::string("expected ") + JsonKindName(Kind) + ", got " +
                                    JsonKindName(Value.Kind));
}

// An object of exactly the fields Keys, each given once (and the optional ones in Optional);
// Get(Key) is its field.
class TObjectReader {
public:
    // All checks on the set of keys happen here, so a constructed reader has its required fields
    // and callers test only the values. The two key lists are not kept.
    TObjectReader(const TJsonValue& Value, std::string Path,
                  std::initializer_list<std::string_view> Keys,
                  std::initializer_list<std::string_view> Optional = {})
        : FValue(Value), FPath(std::move(Path)) {
        // Uses FPath because the parameter Path has already been moved from. An empty path is put
        // into words so that the message still says where.
        ExpectKind(Value, TJsonValue::jkObject, FPath.empty() ? "the top level" : FPath);
        for (std::size_t I = 0; I < Value.Members.size(); ++I) {
            const std::string& Key = Value.Members[I].Key;
            if (std::find(Keys.begin(), Keys.end(), Key) == Keys.end() &&
                std::find(Optional.begin(), Optional.end(), Key) == Optional.end())
                throw EFieldError(FPath, "unknown field " + Quoted(Key));
            // The tree keeps repeated keys, so they must be caught here; otherwise Find would
            // silently take the first. Comparing with all earlier keys stays cheap: unknown and
            // repeated keys throw at once, so with four permitted keys the outer loop never gets
            // past the fifth member.
            for (std::size_t J = 0; J < I; ++J)
                if (Value.Members[J].Key == Key) throw EFieldError(Join(FPath, Key), "given twice");
        }
        for (std::string_view Key : Keys)
            if (!Find(Key)) throw EFieldError(Join(FPath, Key), "missing");
    }

    // Dereferences without a test, so Key must be a required field, or an optional one that Has
    // has confirmed.
    const TJsonValue& Get(std::string_view Key) const { return *Find(Key); }
    bool Has(std::string_view Key) const { return Find(Key) != nullptr; }
    std::string Path(std::string_view Key) const { return Join(FPath, Key); }

private:
    const TJsonValue* Find(std::string_view Key) const {
        for (const TJsonMember& M : FValue.Members)
            if (M.Key == Key) return &M.Value;
        return nullptr;
    }

    // A reference into the tree, which must outlive the reader.
    const TJsonValue& FValue;
    std::string FPath;
};

std::string ReadString(const TJsonValue& Value, const std::string& Path) {
    ExpectKind(Value, TJsonValue::jkString, Path);
    return Value.Text;
}

// A long name is cut rather than refused: 60 characters become the first 50. An empty name is
// accepted.
std::string ReadName(const TJsonValue& Value, const std::string& Path) {
    std::string Name = ReadString(Value, Path);
    Name.resize(Utf8Prefix(Name, MaxNameLength));
    return Name;
}

TColor ReadColor(const TJsonValue& Value, const std::string& Path) {
    const std::string Text = ReadString(Value, Path);
    // Names and #RRGGBB only: the $ and decimal forms of a property value would make a typo in
    // a name read as a colour.
    TColor Color = 0;
    if (IdentToColor(Text, Color)) return Color;
    if (Text.starts_with('#')) {
        // ParseColor's own error is dropped, so a malformed # text ends in the same message as an
        // unknown name, with the field's path.
        try {
            return ParseColor(Text);
        } catch (const EPropertyError&) {
        }
    }
    throw EFieldError(Path,
                      "unknown colour " + Quoted(Text) + " (a name such as clBlue, or #RRGGBB)");
}

float ReadPercent(const TJsonValue& Value, const std::string& Path) {
    ExpectKind(Value, TJsonValue::jkNumber, Path);
    const std::string& Text = Value.Text;
    float Number = 0;
    // Parses the text as written instead of narrowing Value.Number, so the decimal is rounded
    // once, straight to float.
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Number);
    // from_chars reports overflow and underflow alike, so the double tells them apart: 1e-60
    // becomes 0, while 1e60 is refused.
    if (Error == std::errc::result_out_of_range) {
        // Too small for a float is as good as nothing; too large is no percentage.
        if (std::fabs(Value.Number) >= 1)
            throw EFieldError(Path, Excerpt(Text) + " does not fit a 32-bit float");
        Number = 0;
    } else if (Error != std::errc() || End != Text.data() + Text.size()) {
        throw EFieldError(Path, "cannot read the number " + Excerpt(Text));
    }
    if (Number < 0)
        throw EFieldError(Path, Excerpt(Text) + " is negative; a percentage is 0 to 100");
    if (Number > 100)
        throw EFieldError(Path, Excerpt(Text) + " is over 100; a percentage is 0 to 100");
    return Number;
}

// A number's value as a double; 1200, 1200.0 and 1.2e3 alike.
double ReadDouble(const TJsonValue& Value, const std::string& Path) {
    ExpectKind(Value, TJsonValue::jkNumber, Path);
    return Value.Number;
}

int ReadTemperature(const TJsonValue& Value, const std::string& Path) {
    const double Degrees = ReadDouble(Value, Path);
    if (Degrees != std::floor(Degrees))
        throw EFieldError(Path, Excerpt(Value.Text) + " is not a whole number of degrees Celsius");
    // The range must be checked before the cast below, since converting a double that does not fit
    // an int is undefined. 1.2e3 passes both tests and gives 1200; 100000 is whole but stops here.
    if (Degrees < MinTemperature || Degrees > MaxTemperature)
        throw EFieldError(Path, Excerpt(Value.Text) + " is out of range " +
                                    std::to_string(MinTemperature) + ".." +
                                    std::to_string(MaxTemperature) + " (degrees Celsius)");
    return int(Degrees);
}

// The optional range of the first series in Unit: both ends or neither, low not above high.
TBarRange ReadFirstRange(const TObjectReader& Unit) {
    const bool Low = Unit.Has("firstLow"), High = Unit.Has("firstHigh");
    if (!Low && !High) return {};
    // The path names the end that is present and the message the one that is absent: with only
    // firstLow given, the fault is placed at firstLow and says that firstHigh is missing.
    if (!Low || !High)
        throw EFieldError(Unit.Path(Low ? "firstLow" : "firstHigh"),
                          std::string("a range has both ends; ") +
                              (Low ? "firstHigh" : "firstLow") + " is missing");
    const float LowEnd = ReadPercent(Unit.Get("firstLow"), Unit.Path("firstLow"));
    const float HighEnd = ReadPercent(Unit.Get("firstHigh"), Unit.Path("firstHigh"));
    // TBarRange rejects unsuitable ends with invalid_argument. It is rethrown with a path because
    // ParseSystem catches only EFieldError around the readers and would let the other type escape.
    try {
        return TBarRange(LowEnd, HighEnd);
    } catch (const std::invalid_argument& E) {
        throw EFieldError(Unit.Path("firstLow"), E.what());
    }
}

// {"mole": {"first": x, "second": y}, "mass": {...}}, the fields of Object at Path, and where
// a unit gives them, the first series' range ("firstLow", "firstHigh") into Ranges.
TFractions ReadFractions(const TObjectReader& Object, TFirstRanges& Ranges) {
    TFractions Result{};
    // The order of these names must match TUnit and TSerie, because their positions serve as the
    // indexes of the result.
    constexpr std::string_view Units[] = {"mole", "mass"};
    constexpr std::string_view Series[] = {"first", "second"};
    for (int U = 0; U < 2; ++U) {
        const TObjectReader Unit(Object.Get(Units[U]), Object.Path(Units[U]), {"first", "second"},
                                 {"firstLow", "firstHigh"});
        // The file nests series within unit, but TFractions is [series][unit], so the indexes
        // swap: mass.second lands in Result[1][1].
        for (int S = 0; S < 2; ++S)
            Result[S][U] = ReadPercent(Unit.Get(Series[S]), Unit.Path(Series[S]));
        Ranges[std::size_t(U)] = ReadFirstRange(Unit);
    }
    return Result;
}

// Returns a reference into the tree, so the list is valid only as long as Value is. What is the
// plural noun for messages: 17 phases give "phases: 17 phases; at most 16".
const std::vector<TJsonValue>& ReadList(const TJsonValue& Value, const std::string& Path,
                                        std::string_view What, int Max) {
    ExpectKind(Value, TJsonValue::jkArray, Path);
    if (Value.Items.empty()) throw EFieldError(Path, "no " + std::string(What) + "; at least 1");
    if (Value.Items.size() > std::size_t(Max))
        throw EFieldError(Path, std::to_string(Value.Items.size()) + " " + std::string(What) +
                                    "; at most " + std::to_string(Max));
    return Value.Items;
}

TPhaseComponent ReadComponent(const TJsonValue& Value, const std::string& Path) {
    const TObjectReader Object(Value, Path, {"name", "color", "mole", "mass"});
    TPhaseComponent Component;
    Component.Name = ReadName(Object.Get("name"), Object.Path("name"));
    Component.Color = ReadColor(Object.Get("color"), Object.Path("color"));
    Component.Fractions = ReadFractions(Object, Component.FirstRanges);
    return Component;
}

TPhase ReadPhase(const TJsonValue& Value, const std::string& Path) {
    const TObjectReader Object(Value, Path, {"name", "color", "share", "components"});
    TPhase Phase;
    Phase.Name = ReadName(Object.Get("name"), Object.Path("name"));
    Phase.Color = ReadColor(Object.Get("color"), Object.Path("color"));
    // The temporary reader lives until the end of this full expression, which covers the whole
    // call that uses it.
    Phase.Share =
        ReadFractions(TObjectReader(Object.Get("share"), Object.Path("share"), {"mole", "mass"}),
                      Phase.ShareRanges);
    const std::string ListPath = Object.Path("components");
    const auto& Items =
        ReadList(Object.Get("components"), ListPath, "components", MaxSystemComponents);
    for (std::size_t I = 0; I < Items.size(); ++I)
        Phase.Components.push_back(ReadComponent(Items[I], Indexed(ListPath, I)));
    return Phase;
}

TSystem ReadSystem(const TJsonValue& Root) {
    // "$schema" is permitted but never read, so its value may be of any kind.
    const TObjectReader Object(Root, "", {"version", "title", "temperatures", "phases"},
                               {"$schema"});
    const TJsonValue& Version = Object.Get("version");
    // The kind is tested first so that a version written as the string "1" gets this message and
    // not the general one about kinds. 1.0 counts as 1.
    if (Version.Kind != TJsonValue::jkNumber || ReadDouble(Version, "version") != 1)
        throw EFieldError("version", "expected 1, the only version there is");
    TSystem System;
    System.Title = ReadString(Object.Get("title"), "title");
    if (System.Title.empty()) throw EFieldError("title", "empty");
    const TObjectReader Temperatures(Object.Get("temperatures"), "temperatures",
                                     {"first", "second"});
    System.Temperatures = {ReadTemperature(Temperatures.Get("first"), "temperatures.first"),
                           ReadTemperature(Temperatures.Get("second"), "temperatures.second")};
    const auto& Items = ReadList(Object.Get("phases"), "phases", "phases", MaxSystemPhases);
    // Phases keep the order of the file, and the first faulty one ends the reading.
    for (std::size_t I = 0; I < Items.size(); ++I)
        System.Phases.push_back(ReadPhase(Items[I], Indexed("phases", I)));
    return System;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

} // namespace

TSystem ParseSystem(std::string_view Text, std::string_view Source) {
    const std::string Prefix(Source);
    // Declared outside the first try block because ReadSystem's readers refer into it during the
    // second.
    TJsonValue Root;
    try {
        Root = ParseJsonTree(Text);
    } catch (const EJsonError& E) {
        // A line of 0 means the fault has no place, and the position is then left out of the
        // message.
        const std::string Where =
            E.Line ? ":" + std::to_string(E.Line) + ":" + std::to_string(E.Column) : "";
        throw ESystemFileError(Prefix + Where + ": " + E.what());
    }
    try {
        return ReadSystem(Root);
    } catch (const EFieldError& E) {
        throw ESystemFileError(Prefix + ": " + E.what());
    }
}

TSystem LoadSystemFile(const std::filesystem::path& File) {
    const std::string Name = File.string();
    std::error_code Error;
    // Checked before opening, since fopen on a named pipe can block until a writer appears. status
    // follows symbolic links, so a link to a regular file is accepted.
    const auto Status = std::filesystem::status(File, Error);
    if (Error) throw ESystemFileError(Name + ": cannot open: " + Error.message());
    if (!std::filesystem::is_regular_file(Status))
        throw ESystemFileError(Name + ": not a regular file");
    // Owns the stream, so the throws below close it as well.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> Stream(std::fopen(Name.c_str(), "rb"),
                                                                 &std::fclose);
    if (!Stream) throw ESystemFileError(Name + ": cannot open: " + ErrnoText());
    // Read to the end, not to the size the file had a moment ago; a byte past the limit is
    // enough to refuse it.
    std::string Text;
    char Chunk[65536];
    // The test is <= so that a file of exactly the limit is read once more: 256 full chunks make
    // 16 MiB, and only a further read shows whether anything follows. Text can exceed the limit by
    // at most one chunk.
    while (Text.size() <= MaxSystemFileSize) {
        const std::size_t Read = std::fread(Chunk, 1, sizeof Chunk, Stream.get());
        Text.append(Chunk, Read);
        if (Read < sizeof Chunk) break;
    }
    // A short read ends the loop both at the end of the file and on an error. Only this test tells
    // them apart and keeps a partial text from being parsed.
    if (std::ferror(Stream.get())) throw ESystemFileError(Name + ": cannot read: " + ErrnoText());
    if (Text.size() > MaxSystemFileSize)
        throw ESystemFileError(Name + ": larger than " + std::to_string(MaxSystemFileSize >> 20) +
                               " MiB; a system file is a few kilobytes");
    return ParseSystem(Text, Name);
}

} // namespace karvo
