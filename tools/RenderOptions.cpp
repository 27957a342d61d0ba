/*
 * Turns the command line into one TRenderOptions, or stops with EUsageError at the first thing it
 * refuses. A single pass over the arguments hands each value to a small parser that checks it on
 * its own; rules that join several options, such as which of them need --demo or --batch, wait
 * until the pass is over, because options may come in any order. Property and bar values stay text
 * here and are read when the edits are applied. The second half holds the help text and has the
 * compiler compare its list of properties with the chart's own table, so a change to that table
 * can stop the build until the help follows.
 */
#include "RenderOptions.h"

#include <karvo/KarvoProperties.h>
#include <karvo/PropertyValues.h>
#include <karvo/StoredProperties.h>
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/Canvas.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>

using namespace karvo;

namespace {

// Bounds each side of a pixel picture, and also, with either sign, the coordinates of mouse
// events.
constexpr int MaxSide = 32767;
// A separate limit, since two sides within MaxSide could still ask for about 2^30 pixels. 2^27 is
// 134217728: 32767x4096 is 134213632 and passes, 32767x4097 is 134246399 and does not.
constexpr long long MaxArea = 1LL << 27;
constexpr int MaxShards = 1000000;
constexpr int MaxFigureSide = TBitmap::MaxRecordedSide;
// Matched exactly, letter case included. ParseBar's error message and the help spell out the same
// names by hand, so a new field has to be added in those places too.
constexpr std::string_view BarFields[] = {"Name",        "Color",    "FirstSerie",
                                          "SecondSerie", "FirstLow", "FirstHigh"};

// The callers pass bounds that fit an int, which keeps the narrowing cast from losing anything; a
// caller with a wider range would need another return type.
int IntegerArgument(std::string_view Text, long long Min, long long Max, std::string_view What) {
    try {
        return static_cast<int>(ParseInteger(Text, Min, Max));
    } catch (const EPropertyError& E) {
        // The property parser's exception becomes a usage error with the option's name in front,
        // so callers here, ParseShard among them, have one type to deal with.
        throw EUsageError(std::string(What) + ": " + E.what());
    }
}

// Splits at the first x of either case, so 578x279 gives 578 and 279, while 5x6x7 hands "6x7" to
// the height's integer parser. A later --size replaces an earlier one.
void ParseSize(std::string_view Text, TRenderOptions& Options) {
    const auto X = Text.find_first_of("xX");
    if (X == std::string_view::npos)
        throw EUsageError("--size: expected WxH, got \"" + std::string(Text) + "\"");
    // The bitmap's limits are checked once the output's format is known.
    Options.Width = IntegerArgument(Text.substr(0, X), 1, MaxFigureSide, "--size width");
    Options.Height = IntegerArgument(Text.substr(X + 1), 1, MaxFigureSide, "--size height");
    // Set last, so it is true only when both sides were read. CheckSize does not consult it and
    // tests whatever size Options holds.
    Options.SizeGiven = true;
}

// A picture of pixels is held to the bitmap's limits; a lone chart's vector figure only to its
// page's.
void CheckSize(const TRenderOptions& Options) {
    // Leaves for every format but PNG, HTML included: 40000x300 passes for a lone chart written to
    // a.svg and is refused for a.png or with --demo. Without an output file the pixel limits hold
    // as well, so a size given with --info alone is still checked.
    if (!Options.Demo && !Options.Output.empty() && Options.Format != TOutputFormat::Png) return;
    if (Options.Width > MaxSide || Options.Height > MaxSide)
        throw EUsageError("--size: each side 1.." + std::to_string(MaxSide) + " (up to " +
                          std::to_string(MaxFigureSide) + " for a PDF, SVG or EPS figure)");
    // The sides are known to be in range by now; the product is taken in long long to match
    // MaxArea.
    if (static_cast<long long>(Options.Width) * Options.Height > MaxArea)
        throw EUsageError("--size: more than " + std::to_string(MaxArea) + " pixels");
}

// A device pixel ratio: a decimal number above 0 and at most MaxDeviceRatio.
double ParseScale(std::string_view Text) {
    // from_chars ignores the locale, so the decimal sign is a point whatever the user's language,
    // and it skips no leading blanks.
    double R = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), R);
    // Both halves are needed: from_chars reports success for "1.5x" and merely stops at the x, so
    // the end pointer shows whether the whole text was the number. It also reads "inf" and "nan"
    // as numbers, which leaves the decision on those to ValidDeviceRatio.
    const bool Number = Error == std::errc() && End == Text.data() + Text.size();
    if (!Number || !ValidDeviceRatio(R))
        throw EUsageError("--scale: expected a device pixel ratio above 0 and at most 8 (1.5, 2), "
                          "got \"" +
                          std::string(Text) + "\"");
    return R;
}

// Name=Value; the value may contain further '=' and be empty.
std::pair<std::string_view, std::string_view> SplitAssignment(std::string_view Text,
                                                              std::string_view Option) {
    // The first '=' is the border, so Title=a=b splits into Title and a=b. An '=' at position 0
    // would mean an empty name and is refused with the missing one.
    const auto Eq = Text.find('=');
    if (Eq == std::string_view::npos || Eq == 0)
        throw EUsageError(std::string(Option) + ": expected Name=Value, got \"" +
                          std::string(Text) + "\"");
    // Both parts are views into the argument's characters; the callers copy what they keep into
    // strings.
    return {Text.substr(0, Eq), Text.substr(Eq + 1)};
}

// Checks the name alone. The value travels on as text, so one that does not read shows up later,
// when ApplyRenderEdits raises EPropertyError.
TRenderEdit ParseSet(std::string_view Text) {
    const auto [Name, Value] = SplitAssignment(Text, "--set");
    if (!IsSettableProperty(Name))
        throw EUsageError("--set: unknown property \"" + std::string(Name) + "\"");
    // Bar 0 marks an edit of the chart itself. Records count from 1, and the check that keeps
    // --bar away from --demo tells the two kinds apart by this number.
    return {0, std::string(Name), std::string(Value)};
}

// For 3.FirstSerie=53.73 the split at '=' comes first, giving 3.FirstSerie and 53.73; the dot is
// then looked for in the target alone, so a decimal point in the value cannot be mistaken for the
// separator. The result is record 3, field FirstSerie, value "53.73".
TRenderEdit ParseBar(std::string_view Text) {
    const auto [Target, Value] = SplitAssignment(Text, "--bar");
    const auto Dot = Target.find('.');
    if (Dot == std::string_view::npos)
        throw EUsageError("--bar: expected K.Field=Value, got \"" + std::string(Text) + "\"");
    // The range is that of the records, not of the bars shown, since the Bars property is not
    // known while parsing. Starting at 1 keeps 0 free for ParseSet.
    const int Bar = IntegerArgument(Target.substr(0, Dot), 1, 16, "--bar record");
    const std::string_view Field = Target.substr(Dot + 1);
    if (std::find(std::begin(BarFields), std::end(BarFields), Field) == std::end(BarFields))
        throw EUsageError("--bar: unknown field \"" + std::string(Field) +
                          "\" (Name, Color, FirstSerie, SecondSerie, FirstLow or FirstHigh)");
    return {Bar, std::string(Field), std::string(Value)};
}

// BUTTON:X,Y, or BUTTON:CHART:X,Y for the window.
TRenderEvent ParseEvent(std::string_view Text, bool Press, std::string_view Option) {
    // Traced for left:Karvo1:120,140: the first colon ends the button "left", the next one ends
    // the target "Karvo1", and "120,140" becomes X 120 and Y 140. For left:120,140 there is no
    // second colon and Target stays as the event was created.
    TRenderEvent Event;
    Event.Press = Press;
    const auto Colon = Text.find(':');
    const auto Comma = Text.rfind(',');
    // A comma ahead of the first colon, as in left,3:4, belongs to no coordinate pair, so it is
    // refused like a missing one.
    if (Colon == std::string_view::npos || Comma == std::string_view::npos || Comma < Colon)
        throw EUsageError(std::string(Option) + ": expected BUTTON:X,Y, got \"" +
                          std::string(Text) + "\"");
    const std::string_view Button = Text.substr(0, Colon);
    if (Button == "left")
        Event.Button = mbLeft;
    else if (Button == "right")
        Event.Button = mbRight;
    else if (Button == "middle")
        Event.Button = mbMiddle;
    else
        throw EUsageError(std::string(Option) + ": unknown button \"" + std::string(Button) +
                          "\" (left, right or middle)");
    std::string_view Rest = Text.substr(Colon + 1);
    // Whether a target is wanted depends on --demo, which may still follow on the command line;
    // ParseRenderOptions checks that once all arguments are read.
    if (const auto Second = Rest.find(':'); Second != std::string_view::npos) {
        Event.Target = std::string(Rest.substr(0, Second));
        Rest.remove_prefix(Second + 1);
    }
    const auto C = Rest.find(',');
    // Negative values are let through on purpose of the range: a pointer can be left of or above
    // the chart, for example when a button pressed inside is released outside.
    Event.X = IntegerArgument(Rest.substr(0, C), -MaxSide, MaxSide, Option);
    Event.Y = IntegerArgument(Rest.substr(C + 1), -MaxSide, MaxSide, Option);
    return Event;
}

// X,Y of the lone chart.
TRenderEvent ParseHover(std::string_view Text) {
    // Splits at the first comma, so 1,2,3 leaves "2,3" for Y's integer parser. No target is read,
    // which is why ParseRenderOptions tests Hover by itself with --demo.
    const auto C = Text.find(',');
    if (C == std::string_view::npos)
        throw EUsageError("--hover: expected X,Y, got \"" + std::string(Text) + "\"");
    TRenderEvent Event;
    Event.Hover = true;
    Event.X = IntegerArgument(Text.substr(0, C), -MaxSide, MaxSide, "--hover");
    Event.Y = IntegerArgument(Text.substr(C + 1), -MaxSide, MaxSide, "--hover");
    return Event;
}

// K/N with 1 <= K <= N.
TBatchShard ParseShard(std::string_view Text) {
    const auto Slash = Text.find('/');
    // Builds the exception without throwing it, so a missing slash and a number out of range both
    // get the same message showing the whole expected form.
    const auto Refuse = [&] {
        return EUsageError("--shard: expected K/N, shard K of N with 1 <= K <= N <= " +
                           std::to_string(MaxShards) + ", got \"" + std::string(Text) + "\"");
    };
    if (Slash == std::string_view::npos) throw Refuse();
    TBatchShard Shard;
    try {
        // The count has to be read before the index because it is the index's upper bound: for 3/4
        // the index may be 1..4 and 3 passes, while 5/4 is refused by the second call.
        Shard.Count = IntegerArgument(Text.substr(Slash + 1), 1, MaxShards, "--shard");
        Shard.Index = IntegerArgument(Text.substr(0, Slash), 1, Shard.Count, "--shard");
    } catch (const EUsageError&) {
        // Replaces the message about a single integer with the one that explains K/N.
        throw Refuse();
    }
    return Shard;
}

// The names must be lower case, since FormatNamed lowers only the text it is given. --format and
// file extensions both go through this table.
constexpr std::pair<std::string_view, TOutputFormat> OutputFormats[] = {
    {"png", TOutputFormat::Png},
    {"pdf", TOutputFormat::Pdf},
    {"svg", TOutputFormat::Svg},
    {"eps", TOutputFormat::Eps},
    {"html", TOutputFormat::Html}};
// Text for an error message, kept by hand beside the table; a new format also needs adding here
// and in the message of --format.
constexpr std::string_view KnownExtensions = ".png, .pdf, .svg, .eps, .html";

// Shared by --format and FormatOfName, so both accept the same names in any letter case; an
// unknown name gives nullopt and the caller words the error.
std::optional<TOutputFormat> FormatNamed(std::string_view Name) {
    // std::equal with both ends given also compares the lengths, so neither "pn" nor "pngx"
    // matches "png".
    for (const auto& [Known, Format] : OutputFormats)
        if (std::equal(Known.begin(), Known.end(), Name.begin(), Name.end(), [](char K, char N) {
                // The cast matters for file names with bytes above 127: tolower is undefined for a
                // negative char.
                return K == std::tolower(static_cast<unsigned char>(N));
            }))
            return Format;
    return std::nullopt;
}

// The format of a file name's extension, in any letter case (FILE.PNG is as good as
// file.png); a name that is only ".png" has no extension.
std::optional<TOutputFormat> FormatOfName(std::string_view Name) {
    // Looks at the last component of the path alone, so charts.v2/plot.SVG gives ".SVG" and a dot
    // in a directory name does not count.
    const std::string Extension = std::filesystem::path(Name).extension().string();
    // Covers both an empty extension and the bare "." that a name such as "plot." yields, so there
    // is at least one character after the dot to look up.
    if (Extension.size() < 2) return std::nullopt;
    return FormatNamed(std::string_view(Extension).substr(1));
}

// Reads like ParseScale: the whole text must be one number, so 96dpi is refused.
double ParseDpi(std::string_view Text) {
    double R = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), R);
    // The range is written as a negated "inside" test so that "nan", which from_chars accepts,
    // fails too; with R < 1 || R > 10000 it would slip through, as each comparison with NaN is
    // false.
    if (Error != std::errc() || End != Text.data() + Text.size() || !(R >= 1 && R <= 10000))
        throw EUsageError("--dpi: expected dots per inch from 1 to 10000, got \"" +
                          std::string(Text) + "\"");
    return R;
}

} // namespace

// Works in two stages: the loop reads the arguments one by one, then the checks below it judge
// them together. For an option with one value the last one given wins; --set and --bar share one
// list and the mouse events another, each in command line order, because the order changes the
// result.
TRenderOptions ParseRenderOptions(std::span<const std::string_view> Args) {
    TRenderOptions Options;
    bool NotBatch = false; // an option that a batch's command line does not take
    // Kept apart from Options.Format so that a format the user asked for can be told from the
    // default and compared with the file's extension.
    std::optional<TOutputFormat> FormatGiven;
    for (std::size_t I = 0; I < Args.size(); ++I) {
        std::string_view A = Args[I];
        // Reached only where an option is expected: a "--" that follows an option needing a value
        // is taken as that value. A "--" at the very end is accepted.
        if (A == "--") { // the end of the options; the tool takes no other arguments
            if (I + 1 < Args.size())
                throw EUsageError("unexpected argument \"" + std::string(Args[I + 1]) +
                                  "\" after -- (see --help)");
            break;
        }
        // --opt=value: the value rides on the option itself.
        std::optional<std::string_view> Inline;
        // Splits at the first '=', so --set=Title=a becomes --set with the value Title=a. A short
        // option is not split: -o=x stays whole and ends up as an unknown argument.
        if (const auto Eq = A.find('='); A.starts_with("--") && Eq != std::string_view::npos) {
            Inline = A.substr(Eq + 1);
            A = A.substr(0, Eq);
        }
        // Has to come after the split, so that --jobs=4 is compared as --jobs. It is only
        // collected here because --batch may come later in the list.
        NotBatch |= A != "--batch" && A != "--jobs" && A != "--shard" && A != "--quiet";
        bool ValueTaken = false;
        // Fetches the current option's value when a branch asks for it, and notes that it did. The
        // branches without a value do not call it, which is how the check at the end of the loop
        // notices --info=1.
        const auto Value = [&]() -> std::string_view {
            ValueTaken = true;
            // An inline value counts even when empty, so --csv= yields "" and does not swallow the
            // next argument.
            if (Inline) return *Inline;
            if (I + 1 >= Args.size()) throw EUsageError(std::string(A) + " needs a value");
            // Moves the loop's own index, so the value is not read again as an option. It is taken
            // as it stands even if it starts with a dash, which is what makes "-o -" work.
            return Args[++I];
        };
        if (A == "--help" || A == "-h")
            Options.Help = true;
        else if (A == "--version")
            Options.Version = true;
        else if (A == "--size")
            ParseSize(Value(), Options);
        else if (A == "--batch")
            Options.Batch = std::string(Value());
        else if (A == "--jobs")
            Options.Jobs = IntegerArgument(Value(), 1, 1024, "--jobs");
        else if (A == "--shard") {
            Options.Shard = ParseShard(Value());
            // Remembers that the option was there, whatever its numbers, for the check that
            // --shard needs --batch.
            Options.ShardGiven = true;
        } else if (A == "--quiet")
            Options.Quiet = true;
        else if (A == "--scale")
            Options.Scale = ParseScale(Value());
        else if (A == "--set")
            Options.Edits.push_back(ParseSet(Value()));
        else if (A == "--bar")
            Options.Edits.push_back(ParseBar(Value()));
        else if (A == "--press")
            Options.Events.push_back(ParseEvent(Value(), true, A));
        else if (A == "--release")
            Options.Events.push_back(ParseEvent(Value(), false, A));
        else if (A == "--hover")
            Options.Events.push_back(ParseHover(Value()));
        else if (A == "-o" || A == "--output")
            Options.Output = std::string(Value());
        else if (A == "--format") {
            const std::string_view F = Value();
            FormatGiven = FormatNamed(F);
            if (!FormatGiven)
                throw EUsageError("--format: expected png, pdf, svg, eps or html, got \"" +
                                  std::string(F) + "\"");
        } else if (A == "--dpi")
            Options.Dpi = ParseDpi(Value());
        else if (A == "--outlines")
            Options.Outlines = true;
        else if (A == "--info")
            Options.Info = true;
        else if (A == "--demo")
            Options.Demo = true;
        else if (A == "--ticks")
            Options.Ticks = IntegerArgument(Value(), 0, 100000, "--ticks");
        else if (A == "--units") {
            const std::string_view U = Value();
            if (U != "mole" && U != "mass")
                throw EUsageError("--units: expected mole or mass, got \"" + std::string(U) + "\"");
            // Stored only after the check, so an empty Units means the option was not given; the
            // test for options that need --demo relies on that, as it does for Palette.
            Options.Units = std::string(U);
        } else if (A == "--palette") {
            const std::string_view P = Value();
            if (P != "dark" && P != "light")
                throw EUsageError("--palette: expected dark or light, got \"" + std::string(P) +
                                  "\"");
            Options.Palette = std::string(P);
        } else if (A == "--system")
            Options.System = std::string(Value());
        else if (A == "--csv")
            Options.Csv = std::string(Value());
        else if (A == "--sonify")
            Options.Sonify = std::string(Value());
        else
            throw EUsageError("unknown argument \"" + std::string(A) + "\" (see --help)");
        // Can only be judged after the chain above has run, since the branch that matched decides
        // whether a value is used.
        if (Inline && !ValueTaken) throw EUsageError(std::string(A) + " takes no value");
    }
    // Ahead of the rules on combinations, so that --help alone is not refused for having nothing
    // to do. The loop has finished by then, so an unknown or malformed argument still wins over
    // --help.
    if (Options.Help || Options.Version) return Options;
    // A batch leaves before the checks on output, format and size, because the charts and their
    // outputs are described by the lines of its file.
    if (!Options.Batch.empty()) {
        if (NotBatch)
            throw EUsageError(
                "--batch FILE takes no other option but --jobs N, --shard K/N and --quiet");
        return Options;
    }
    // A --jobs that was given is at least 1, so it tests true here without a flag of its own.
    if (Options.Jobs) throw EUsageError("--jobs needs --batch");
    if (Options.ShardGiven) throw EUsageError("--shard needs --batch");
    if (Options.Quiet) throw EUsageError("--quiet needs --batch");
    // Any one of the four outputs is enough; a chart can be described or exported without a
    // picture.
    if (Options.Output.empty() && !Options.Info && Options.Csv.empty() && Options.Sonify.empty())
        throw EUsageError("nothing to do: give -o FILE.png, --csv FILE, --sonify FILE.wav and/or "
                          "--info (see --help)");
    // The picture's bytes and the JSON would run into each other on one stream.
    if (Options.Output == "-" && Options.Info)
        throw EUsageError("-o - and --info both write to stdout; write the picture to a file or "
                          "drop --info");
    if (Options.Output == "-" && Options.Csv == "-")
        throw EUsageError("-o - and --csv - both write to stdout; write one of them to a file");
    if (!Options.Output.empty() && Options.Output != "-") {
        // The extension decides the format of a named file, so one that is not recognised is an
        // error even if --format was given.
        const std::optional<TOutputFormat> Named = FormatOfName(Options.Output);
        if (!Named)
            throw EUsageError("-o: \"" + Options.Output + "\" does not end in a known extension (" +
                              std::string(KnownExtensions) + "; -o - with --format for stdout)");
        // plot.svg with --format svg passes, with --format pdf it is refused rather than writing a
        // PDF under an SVG name.
        if (FormatGiven && *FormatGiven != *Named)
            throw EUsageError("--format differs from the extension of \"" + Options.Output + "\"");
        Options.Format = *Named;
    } else if (FormatGiven) {
        // This branch is entered for "-o -" and for no -o at all; in the second case there is no
        // picture for the format to apply to. With "-o -" and no --format, Options.Format keeps
        // its default.
        if (Options.Output.empty()) throw EUsageError("--format needs -o");
        Options.Format = *FormatGiven;
    }
    // Must follow the choice of format and the reading of --demo, since both decide which limits
    // hold: --size 50000x100 -o a.svg is fine although the size came first.
    CheckSize(Options);
    for (const TRenderEvent& E : Options.Events) {
        // Tested before the chart names: a hover event carries no target, so the next check would
        // refuse it with a message about naming a chart.
        if (Options.Demo && E.Hover) throw EUsageError("--hover applies to the lone chart");
        if (Options.Demo && E.Target != "Karvo1" && E.Target != "Karvo2")
            throw EUsageError("with --demo, events name their chart: BUTTON:Karvo1:X,Y or "
                              "BUTTON:Karvo2:X,Y");
        // The lone chart has no name to address, so a target here means the command was written
        // for the window.
        if (!Options.Demo && !E.Target.empty())
            throw EUsageError("a chart name in an event needs --demo");
    }
    // Goes by values, not by flags: an empty text or 0 ticks stands for "not given", so --ticks 0
    // passes without --demo.
    if (!Options.Demo && (Options.Ticks != 0 || !Options.Units.empty() || !Options.System.empty() ||
                          !Options.Palette.empty()))
        throw EUsageError("--ticks, --units, --system and --palette need --demo");
    // A non-zero Bar is the mark that ParseBar left on its edits; those from --set carry 0 and are
    // allowed for the window.
    if (Options.Demo && std::any_of(Options.Edits.begin(), Options.Edits.end(),
                                    [](const TRenderEdit& E) { return E.Bar != 0; }))
        throw EUsageError("--bar applies to the lone chart, not to --demo");
    if (Options.Demo && !Options.Sonify.empty())
        throw EUsageError("--sonify plays the lone chart, not --demo");
    return Options;
}

namespace {

constexpr std::string_view HelpText =
    R"help(karvo-render: renders the bar chart, or the whole demonstration window, to
a PNG, PDF, SVG, EPS or HTML file and/or describes its state as JSON, without a display.

Usage:
  karvo-render [--size WxH] [--scale R] [--set Prop=Value]... [--bar K.Field=Value]...
               [--press BUTTON:X,Y | --release BUTTON:X,Y | --hover X,Y]... [-o FILE]
               [--csv FILE] [--format png|pdf|svg|eps|html] [--dpi N] [--outlines]
               [--sonify FILE.wav] [--info]
  karvo-render --demo [--system FILE.json] [--size WxH] [--scale R] [--set Prop=Value]...
               [--palette dark|light]
               [--units mole|mass] [--ticks N]
               [--press BUTTON:CHART:X,Y | --release BUTTON:CHART:X,Y]... [-o FILE]
               [--csv FILE] [--format png|pdf|svg|eps|html] [--dpi N] [--outlines] [--info]
  karvo-render --batch FILE [--jobs N] [--shard K/N] [--quiet]
  karvo-render --help | --version

Every option that takes a value takes it as the next argument or after "=":
--size 578x279 and --size=578x279 are the same. "--" ends the options.

A lone chart (default):
  --size WxH           the chart's size in pixels (default 385x260; each side 1..32767,
                       at most 2^27 pixels; a PDF, SVG or EPS figure each side 1..100000)
  --scale R            paints at device pixel ratio R (above 0, at most 8; default 1), as on
                       a HiDPI screen: the layout stays that of WxH, the PNG has WxH times R
                       pixels (rounded), and --press/--release coordinates stay logical.
                       With --demo the whole window is scaled (QT_SCALE_FACTOR).
  --set Prop=Value     writes a published property through its writer; repeatable, applied
                       in the order given (together with --bar). Properties: Title, Caption,
                       Border, SecondSerieMarks, PaperColor, EmptyBarColor, Bars (0..255),
                       CurrentBar (0..255), ValueMask (any 32-bit integer; the writer clamps
                       it to 0..8), UpperLimit (a float; nan and inf accepted), Legend,
                       DownBar, ValueSuffix (text written after each value in the tip and
                       the accessible text, e.g. " %"), ValueLabels (vlNone, vlInside,
                       vlOutside, vlBase or vlAuto), HoverTips, HoverDelay (any 32-bit
                       integer; milliseconds; the writer clamps it to 0..10000), LogScale,
                       LowerLimit (a float; nan and inf accepted; read as one, but the
                       writer refuses a bottom for the logarithmic scale that is not finite
                       and above 0), DecimalComma (values written 53,73 in tips, labels and
                       accessible texts), BarColors (bcRecords or bcColorBlindSafe),
                       BarPatterns (bpNone or bpHatches).
                       Booleans: True or False (any case).
                       Colours: a name (clSilver, clBtnFace, ...), #RRGGBB, hex $00BBGGRR or
                       0x00BBGGRR, or a decimal TColor value.
  --bar K.Field=Value  changes field Name, Color, FirstSerie or SecondSerie of bar record K
                       (1..16) in place; names longer than 50 characters are cut. FirstLow
                       and FirstHigh give FirstSerie's range, drawn as a whisker: both ends,
                       finite, low not above high (an end the record has counts); an empty
                       value takes the range away.
  --press BUTTON:X,Y   a press of left, right or middle at chart coordinates (X, Y), after the
  --release BUTTON:X,Y first paint; repeatable, in order; after each event the repaints it
                       asked for run. A left release always reaches the chart (the press
                       captured the mouse); a right or middle release only when (X, Y) lies
                       inside the chart. So -o after --press right:X,Y shows the value tip,
                       and after the matching --release no longer does.
  --hover X,Y          the pointer moved to (X, Y) and resting there for HoverDelay: with
                       --set HoverTips=True the value tip of the bar under it shows; in
                       order with --press and --release.

The demonstration window:
  --demo               loads the main window off screen (QT_QPA_PLATFORM=offscreen unless
                       the environment names a platform), shows it at its stored size (or
                       the client size --size gives) and renders it with everything in it.
                       Without XDG_RUNTIME_DIR, Qt gets a private one (mode 0700) for the
                       run, removed at the end.
  --set Prop=Value     writes a published property of both charts, after the window is
                       loaded (--bar and --hover are the lone chart's).
  --system FILE.json   shows the system of that file (docs/system-file.md) instead of the
                       built-in one; a file that cannot be read is bad input (status 2), the
                       message saying what is wrong and where.
  --palette dark|light shows the window in a built-in dark or light palette, as
                       karvo-demo --palette does; without it, the classic colours.
  --units mole|mass    selects that item of "Concentration Units", as a click does.
  --ticks N            N ticks of the animation timer (Timer1Timer), after --units.
  --press BUTTON:CHART:X,Y, --release BUTTON:CHART:X,Y
                       mouse events for chart Karvo1 (upper) or Karvo2 (lower) at its own
                       coordinates, e.g. --press left:Karvo1:120,140; after the ticks.

Many lone charts:
  --batch FILE         renders one chart per line of FILE, each line the options of a lone
                       chart with its own -o FILE (no --demo, --info or -o -), split
                       into words as a POSIX shell splits them (quotes and backslashes;
                       nothing expanded; blank lines and # comments skipped). The charts are
                       rendered on every core; a line that fails is reported as
                       "FILE:LINE: ..." and the others still run. The exit status is the
                       highest of the lines' (0 when all succeeded); 2 when FILE cannot be
                       read, is not text or holds no chart.
  --jobs N             renders a batch on N threads (default: one per core).
  --shard K/N          renders only share K of N (1 <= K <= N) of a batch, so that N
                       machines or jobs split one file: line I of FILE (from 1, blank lines
                       and comments counted) is share (I - 1) mod N + 1, and every line is in
                       exactly one share. Messages and exit status are as for the whole
                       batch, for this share's lines; a share without a chart of its own
                       succeeds when the file holds one elsewhere.
  --quiet              no progress line. Without it, a batch whose standard error is a
                       terminal shows one line there, written again a few times a second:
                       charts done of the total, charts per second and the time left.

Output:
  -o FILE              the screen after all of the above, in the format its extension names
  --output FILE        (any letter case): .png, .pdf, .svg, .eps or .html. -o - writes to stdout
                       (PNG unless --format says otherwise), and nothing else goes there
                       (so not together with --info or --csv -). A file already there is
                       replaced only once the new one is complete.
                       PDF, SVG and EPS are vector figures of the chart's own drawing, the
                       same pixels rasterized at their resolution, with real text (embedded
                       subset fonts in PDF and EPS, <text> in SVG); what only a screen shows
                       (focus rectangle, value tip) is left out. Sides up to 100000 pixels.
                       With --demo: both charts, the upper above the lower (PDF, SVG, EPS).
                       An SVG with text is one a screen reader reads as a bar chart: its
                       title and description, and each bar with its name and value.
                       HTML is one self-contained page (no script or file fetched): that
                       SVG inline, its caption, a table of the same values, and the bars
                       reached by Tab and moved through with the arrow keys.
  --format F           png, pdf, svg, eps or html: the format for -o -; with a file it must agree
                       with the extension.
  --dpi N              pixels per inch of a vector figure (1..10000, default 96, where a
                       pixel is 0.75 pt): the physical size of the page and of every line.
  --outlines           an SVG's text as glyph outlines rather than <text>.
  --csv FILE           the shown values as CSV (- for stdout): a heading row
                       "Chart,Bar,Name,FirstSerie,SecondSerie,FirstLow,FirstHigh", then one
                       row per shown bar: the chart's title, the bar's number and name, its
                       two values and its range's ends (empty without a range) as the
                       shortest text that reads back as the same float. With --demo both
                       charts, the upper first, the value headings naming the unit and
                       temperature ("Mole % at 1200 C").
  --sonify FILE.wav    the shown bars as the chart plays them (key S in the widget): one tone
                       per bar, left to right, 200 ms each, its pitch rising with the first
                       value over two octaves from 220 Hz at 0 to 880 Hz at UpperLimit (values
                       held to that range), a short click for a NaN or infinite value; a WAV
                       file, 16-bit mono PCM at 22050 Hz. Lone chart only.
  --info               one JSON object on stdout. For a chart: every published property by
                       name (colours as their signed 32-bit TColor value, Booleans as JSON
                       booleans, floats as the shortest decimal that reads back as the same
                       float; NaN and infinities as the strings "NaN", "Infinity",
                       "-Infinity"), BarList (the first min(Bars,16) records with Name,
                       Color, FirstSerie, SecondSerie, and FirstLow and FirstHigh where the
                       record has a range), Labels (the value labels drawn:
                       [{"Bar": n, "Text": s, "Rect": [Left, Top, Right, Bottom], "Inside":
                       b}], logical pixels, right and bottom exclusive), the layout FPlotWidth, FPlotHeight,
                       FLegendWidth, FPlotLeft, FPlotTop, FPainted, Width, Height, cw and ch
                       (width and height of "H" in plain Arial at the chart's scaled 8-point
                       size; null when the layout gives none), Paints and Errors (paints run
                       and exceptions reported). Texts are UTF-8; bytes that are not UTF-8
                       are written as \ufffd. With --demo: {"Form1": {"Caption": s},
                       "Karvo1": {...}, "Karvo2": {...}, "RadioGroup1": {"ItemIndex": n},
                       "CheckBox1".."CheckBox3": {"Checked": b}, "SpinEdit1", "SpinEdit2":
                       {"Value": n}, "Timer1": {"Enabled": b, "Interval": n}, "Panel2",
                       "Bar1Panel", "Bar2Panel": {"Height": n}}; Caption is the window's
                       title.

Other:
  -h, --help           this text
  --version            the version, as "karvo-render X.Y.Z"

Exit status: 0 done; 1 an output could not be written; 2 bad command line, value or system
file (nothing is rendered); 3 a paint raised an error, reported on stderr once per message,
and no file is written (one already there stays as it was). For the lone chart that reads
"karvo-render: the paint failed: MESSAGE (Prop = Value, ...)", naming the properties whose
values made it fail where they are known; with --demo the window reports it as "Exception:
MESSAGE".
)help";

// What --set accepts of each kind, beyond its name.
constexpr std::string_view KindRange(TPropertyKind Kind) {
    // Text, Boolean and colour kinds yield an empty range and so are listed without one; for a
    // choice, PropertiesSentence adds the names of its values itself. A kind without a case of its
    // own would end at the empty result too.
    switch (Kind) {
    case pkByte:
        return "0..255";
    case pkInteger:
        return "any 32-bit integer";
    case pkSingle:
        return "a float; nan and inf accepted";
    case pkText:
    case pkBoolean:
    case pkColor:
    case pkChoice:
        break;
    }
    return {};
}

// "Properties: Title, ..., Bars (0..255), ..., DownBar." from the chart's table.
constexpr std::string PropertiesSentence() {
    // Runs at compile time inside the static_assert, which is why it can build strings freely:
    // their memory is released before the evaluation ends. Changing the wording or punctuation
    // here means changing the help text to match.
    std::string Sentence = "Properties: ";
    bool First = true;
    // The lambda is generic because the properties differ in type; its body is compiled anew for
    // each type, with First and Sentence carried from one property to the next.
    ForEachSettable([&](const auto& P) {
        if (!First) Sentence += ", ";
        First = false;
        Sentence += P.Name;
        // Taken from the type and not through P, so that it is a constant the if constexpr below
        // can use. That in turn keeps ChoiceNames from being compiled for properties that are not
        // choices.
        constexpr TPropertyKind Kind = std::remove_cvref_t<decltype(P)>::Kind;
        std::string Range(KindRange(Kind));
        if constexpr (Kind == pkChoice) {
            const auto Names = ChoiceNames(P.Default);
            // Joins the names as prose: the first gets nothing in front, the last " or ", those
            // between ", ". Two names give "bcRecords or bcColorBlindSafe", five give "vlNone,
            // vlInside, vlOutside, vlBase or vlAuto".
            for (std::size_t N = 0; N < Names.size(); ++N)
                Range += (N == 0                  ? ""
                          : N + 1 == Names.size() ? " or "
                                                  : ", ") +
                         std::string(Names[N]);
        }
        // A note follows the range after "; " or stands alone when the kind has none. ValueMask
        // thus becomes "ValueMask (any 32-bit integer; the writer clamps it to 0..8)".
        if (!P.Note.empty()) Range += (Range.empty() ? "" : "; ") + std::string(P.Note);
        if (!Range.empty()) Sentence += " (" + Range + ")";
    });
    return Sentence + ".";
}

// Text with each run of spaces and line breaks as one space.
constexpr std::string Collapsed(std::string_view Text) {
    // Undoes the help's wrapping and indentation, so a list broken across lines can be found as
    // one sentence. A tab is not treated as space and would make the search miss.
    // PropertiesSentence is not passed through here, so names and notes in the table need single
    // spaces.
    std::string Out;
    for (char C : Text) {
        const bool Space = C == ' ' || C == '\n';
        // Drops blanks at the very start and all but the first of a run. The test for empty must
        // come first, since back() may not be called on an empty string.
        if (Space && (Out.empty() || Out.back() == ' ')) continue;
        Out += Space ? ' ' : C;
    }
    return Out;
}

// The help is written by hand, wrapped as it reads best; the compiler checks that it names
// every published property of the chart's table, in order, with what its value may be.
static_assert(Collapsed(HelpText).find(PropertiesSentence()) != std::string::npos,
              "the --set help must list the chart's published properties as the table has them");

} // namespace

// data() is usable as a C string, as fputs needs, because the view spans a whole literal and the
// terminating zero follows it; a view of part of a text would not give that.
const char* const RenderHelp = HelpText.data();

// The macro must expand to a string literal, as the two are joined by the compiler.
const char RenderVersion[] = "karvo-render " KARVO_RENDER_VERSION;
