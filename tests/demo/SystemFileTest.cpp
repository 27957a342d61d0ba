/*
 * Checks reading a system from JSON text, writing it back, and the message given for input that is
 * refused. Many cases take one valid text and swap a piece of it through Replaced, so a failure
 * points at that piece; Fault turns the exception from ParseSystem into the text to compare.
 * SystemFileText is checked by reading its output again, and LoadSystemFile by real files, among
 * them some in a temporary folder. The lines and columns expected of bad files come from the exact
 * layout of the valid text, so moving anything in it shifts them.
 */
#include <karvo/system/SystemFile.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace karvo;

namespace {

// One phase of one component; the cases below change one piece of it.
const std::string Valid =
    R"({"version": 1, "title": "Fe-C", "temperatures": {"first": 900, "second": 800},
"phases": [{"name": "Austenite", "color": "#FF8000",
  "share": {"mole": {"first": 60, "second": 50}, "mass": {"first": 70, "second": 40}},
  "components": [{"name": "Fe", "color": "clRed",
    "mole": {"first": 99.1, "second": 98}, "mass": {"first": 99.8, "second": 99.5}}]}]})";

// Changes the first occurrence only, so From has to be long enough to hit the right place: "Fe"
// with both its quotes passes over the earlier "Fe-C". A From that is not found is recorded as a
// failure, because the case would otherwise test the unchanged text without anyone noticing.
std::string Replaced(std::string Text, const std::string& From, const std::string& To) {
    const auto At = Text.find(From);
    EXPECT_NE(At, std::string::npos) << From;
    return At == std::string::npos ? Text : Text.replace(At, From.size(), To);
}

// The message ParseSystem gives, without the file's name; empty when the text is read.
std::string Fault(const std::string& Text) {
    try {
        ParseSystem(Text, "bad.json");
        return "";
    } catch (const ESystemFileError& E) {
        // The name given to ParseSystem has to lead the message. It is cut off here, so the
        // expected texts begin with the colon after it.
        const std::string Message = E.what();
        EXPECT_TRUE(Message.starts_with("bad.json")) << Message;
        return Message.substr(std::string("bad.json").size());
    }
}

// Joins the copies with commas and none at the ends, as a JSON array needs: "0" three times gives
// "0,0,0".
std::string Repeated(const std::string& Item, int Count) {
    std::string List;
    for (int I = 0; I < Count; ++I)
        List += (I ? "," : "") + Item;
    return List;
}

TEST(SystemFileTest, TheExampleIsTheBuiltInSystem) {
    // KARVO_SOURCE_DIR must be a string literal, since it is joined to the path at compile time.
    const TSystem Example = LoadSystemFile(KARVO_SOURCE_DIR "/examples/systems/oxide-1200C.json");
    // Every name, colour and float, bit for bit.
    EXPECT_TRUE(Example == BuiltInSystem());
    // Equality after writing and reading again means the written numbers keep enough digits to
    // give back the same floats.
    EXPECT_EQ(ParseSystem(SystemFileText(Example), "again"), Example);
}

TEST(SystemFileTest, AValidFileReadsAsWritten) {
    const TSystem S = ParseSystem(Valid, "fe-c.json");
    EXPECT_EQ(S.Title, "Fe-C");
    EXPECT_EQ(S.Temperatures, (std::array<int, 2>{900, 800}));
    ASSERT_EQ(S.Phases.size(), 1u);
    EXPECT_EQ(S.Phases[0].Color, TColor(0x0080FF)); // #RRGGBB, red in the low byte
    // The indices run the other way round from the JSON: the series comes first here, while the
    // file has share.mass.second, which is 40.
    EXPECT_EQ(S.Phases[0].Share[srSecond][unMass], 40.0f);
    ASSERT_EQ(S.Phases[0].Components.size(), 1u);
    EXPECT_EQ(S.Phases[0].Components[0].Color, clRed);
    EXPECT_EQ(S.Phases[0].Components[0].Fractions[srFirst][unMole], 99.1f);
}

TEST(SystemFileTest, LongNamesAreCutAsTheChartCutsThem) {
    // 60 two-byte characters: cut to 50 characters, never inside one.
    std::string Long;
    for (int I = 0; I < 60; ++I)
        Long += "\xc3\xb6";
    const TSystem S = ParseSystem(Replaced(Valid, "\"Fe\"", "\"" + Long + "\""), "long.json");
    // 50 characters of two bytes each are 100 bytes. A limit counted in bytes would leave only 25
    // characters.
    EXPECT_EQ(S.Phases[0].Components[0].Name, Long.substr(0, 100));
}

// 1e-50 is below the smallest positive float, about 1.4e-45, so it becomes 0 and is not refused,
// unlike 1e39 in the table of bad files. The only component then has a mole value of 0, and no
// check asks for a sum of 100.
TEST(SystemFileTest, ValuesAreTakenAsStoredWhateverTheyAddUpTo) {
    const TSystem S = ParseSystem(
        Replaced(Replaced(Valid, "\"first\": 99.1", "\"first\": 1e-50"), "99.8", "100"), "x");
    EXPECT_EQ(S.Phases[0].Components[0].Fractions[srFirst][unMole], 0.0f);
    EXPECT_EQ(S.Phases[0].Components[0].Fractions[srFirst][unMass], 100.0f);
}

TEST(SystemFileTest, EachBadFileGetsOneMessageSayingWhatAndWhere) {
    // The phase object with its braces but without the bracket that closes the array after it: the
    // last ] of the text belongs to phases. Component is cut from Phase in the same way. Taking
    // either out leaves an empty array, and repeating it with commas gives a valid longer one.
    const std::string Phase =
        Valid.substr(Valid.find("{\"name\": \"Austenite\""),
                     Valid.rfind("]") - Valid.find("{\"name\": \"Austenite\""));
    const std::string Component = Phase.substr(Phase.find("{\"name\": \"Fe\""),
                                               Phase.rfind("]") - Phase.find("{\"name\": \"Fe\""));
    struct TCase {
        std::string Text;
        // Only the start of the message after the file's name; a case may leave the rest open.
        std::string Message;
    };
    // Positions count from 1 and name the byte where reading failed. Without its closing quote the
    // title runs on to the quote before temperatures, at column 32; the t at 33 could begin true,
    // and the e at 34 cannot follow it. After 1000 letters from column 26 on, the bad byte is at
    // 1026. Counts are tried one past their limit: the 65th bracket, 100001 zeros, 17 phases. The
    // $ form of a colour, which ParseColor reads, is refused in a file.
    const TCase Cases[] = {
        // Not JSON: the line and column.
        {"", ":1:1: syntax error while parsing value - unexpected end of input; expected '[', "
             "'{', or a literal"},
        {Replaced(Valid, "\"Fe-C\"", "\"Fe-C"),
         ":1:34: syntax error while parsing object - invalid literal; last read: '\"Fe-C, \"te'; "
         "expected '}'"},
        {Replaced(Valid, "99.1", "NaN"),
         ":5:23: syntax error while parsing value - invalid literal; last read: '\"first\": N'"},
        {Valid + " x", ":5:89: syntax error while parsing value - invalid literal"},
        {Replaced(Valid, "Fe-C", "Fe\xff"),
         ":1:28: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last "
         "read: '\"Fe\xef\xbf\xbd'"},
        {Replaced(Valid, "Fe-C", std::string(1000, 'a') + "\xff"),
         ":1:1026: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
         "last read: '..." +
             std::string(39, 'a') + "\xef\xbf\xbd'"},
        {std::string(100, '['), ":1:65: nested deeper than 64 levels"},
        {"[" + Repeated("0", 100001) + "]", ": more than 100000 values"},
        // The wrong shape: the JSON path.
        {"[]", ": the top level: expected an object, got an array"},
        {Replaced(Valid, "\"version\": 1", "\"version\": 2"),
         ": version: expected 1, the only version there is"},
        {Replaced(Valid, "\"title\": \"Fe-C\"", "\"title\": 5"),
         ": title: expected a string, got a number"},
        {Replaced(Valid, "\"title\": \"Fe-C\"", "\"title\": \"\""), ": title: empty"},
        {Replaced(Valid, "\"version\": 1,", "\"version\": 1, \"title\": \"A\","),
         ": title: given twice"},
        {Replaced(Valid, "\"version\": 1,", "\"title\": \"A\", \"version\": 1,"),
         ": title: given twice"}, // apart from its twin
        {Replaced(Valid, "\"color\": \"#FF8000\"", "\"colour\": \"#FF8000\""),
         ": phases[0]: unknown field \"colour\""},
        {Replaced(Valid, "\"temperatures\": {\"first\": 900, ", "\"temperatures\": {"),
         ": temperatures.first: missing"},
        {Replaced(Valid, "900", "900.5"),
         ": temperatures.first: 900.5 is not a whole number of degrees Celsius"},
        {Replaced(Valid, "800", "-300"),
         ": temperatures.second: -300 is out of range -273..99999 (degrees Celsius)"},
        {Replaced(Valid, Phase, ""), ": phases: no phases; at least 1"},
        {Replaced(Valid, Phase, Repeated(Phase, 17)), ": phases: 17 phases; at most 16"},
        {Replaced(Valid, Component, ""), ": phases[0].components: no components; at least 1"},
        {Replaced(Valid, Phase, Phase + "," + Replaced(Phase, Component, Repeated(Component, 17))),
         ": phases[1].components: 17 components; at most 16"},
        {Replaced(Valid, "\"phases\": [", "\"phases\": [5, "),
         ": phases[0]: expected an object, got a number"},
        // Values.
        {Replaced(Valid, "99.1", "-1"),
         ": phases[0].components[0].mole.first: -1 is negative; a percentage is 0 to 100"},
        {Replaced(Valid, "99.1", "100.5"),
         ": phases[0].components[0].mole.first: 100.5 is over 100; a percentage is 0 to 100"},
        {Replaced(Valid, "99.1", "1e39"),
         ": phases[0].components[0].mole.first: 1e39 does not fit a 32-bit float"},
        {Replaced(Valid, "99.1", "1e999"), ":5:27: number overflow parsing '1e999'"},
        {Replaced(Valid, "99.1", "\"99.1\""),
         ": phases[0].components[0].mole.first: expected a number, got a string"},
        {Replaced(Valid, ", \"second\": 98", ""), ": phases[0].components[0].mole.second: missing"},
        {Replaced(Valid, ", \"mass\": {\"first\": 70, \"second\": 40}", ""),
         ": phases[0].share.mass: missing"},
        {Replaced(Valid, "clRed", "clBlu"),
         ": phases[0].components[0].color: unknown colour \"clBlu\" (a name such as clBlue, or "
         "#RRGGBB)"},
        {Replaced(Valid, "clRed", std::string(1000, 'x') + "\\n"),
         ": phases[0].components[0].color: unknown colour \"" + std::string(40, 'x') +
             "...\" (a name such as clBlue, or #RRGGBB)"},
        {Replaced(Valid, "#FF8000", "#FF800"),
         ": phases[0].color: unknown colour \"#FF800\" (a name such as clBlue, or #RRGGBB)"},
        {Replaced(Valid, "clRed", "$000000FF"),
         ": phases[0].components[0].color: unknown colour \"$000000FF\" (a name such as clBlue, "
         "or #RRGGBB)"},
    };
    for (const TCase& C : Cases) {
        // Cut short because one of the texts has over 200000 characters.
        SCOPED_TRACE(C.Text.substr(0, 200));
        const std::string Message = Fault(C.Text);
        EXPECT_TRUE(Message.starts_with(C.Message)) << Message;
        // One line and under 200 bytes must hold for long input too. The colour of 1000 letters
        // ends in an escaped line break, and quoting just its first 40 characters keeps both
        // limits.
        EXPECT_EQ(Message.find('\n'), std::string::npos) << Message;
        EXPECT_LT(Message.size(), 200u) << Message;
    }
}

TEST(SystemFileTest, RangesAreOptionalBothEndsOrNeitherAndWrittenBack) {
    // Without them a file reads as before: no ranges.
    const TSystem Plain = ParseSystem(Valid, "ok.json");
    EXPECT_FALSE(Plain.Phases[0].ShareRanges[unMole].Has());
    EXPECT_FALSE(Plain.Phases[0].Components[0].FirstRanges[unMass].Has());

    // The second range gives its high end before its low end, so the order of the fields must not
    // matter.
    const std::string Ranged = Replaced(
        Replaced(Valid, R"("mole": {"first": 60, "second": 50})",
                 R"("mole": {"first": 60, "second": 50, "firstLow": 58.5, "firstHigh": 61})"),
        R"("mass": {"first": 99.8, "second": 99.5})",
        R"("mass": {"first": 99.8, "second": 99.5, "firstHigh": 100, "firstLow": 99})");
    const TSystem System = ParseSystem(Ranged, "ok.json");
    EXPECT_EQ(System.Phases[0].ShareRanges[unMole], TBarRange(58.5f, 61));
    EXPECT_FALSE(System.Phases[0].ShareRanges[unMass].Has());
    EXPECT_EQ(System.Phases[0].Components[0].FirstRanges[unMass], TBarRange(99, 100));
    EXPECT_TRUE(ParseSystem(SystemFileText(System), "again.json") == System);

    // The path names the end that is present, and the text names the one that is missing.
    EXPECT_EQ(Fault(Replaced(Ranged, R"("firstLow": 58.5, )", "")),
              ": phases[0].share.mole.firstHigh: a range has both ends; firstLow is missing");
    EXPECT_EQ(Fault(Replaced(Ranged, "58.5", "62")),
              ": phases[0].share.mole.firstLow: a range's low end 62 lies above its high end 61");
    // 58.5 to 101 is in the right order, so only the limit of a percentage can refuse it.
    EXPECT_EQ(Fault(Replaced(Ranged, "61}", "101}")),
              ": phases[0].share.mole.firstHigh: 101 is over 100; a percentage is 0 to 100");
}

TEST(SystemFileTest, FilesThatCannotBeReadSaySo) {
    // The folder is deleted when Dir is destroyed, so Dir has to live until the last case has run.
    QTemporaryDir Dir;
    const std::string Folder = Dir.path().toStdString();
    const std::string Missing = Folder + "/missing.json";
    // The stream that writes this file is a temporary, closed at the end of its statement, so the
    // whole text is written before LoadSystemFile opens it. The two braces put it two bytes over
    // the limit.
    const std::string Large = Folder + "/large.json";
    // A file just over the limit: valid JSON text, refused for its size alone.
    std::ofstream(Large) << std::string(MaxSystemFileSize, ' ') << "{}";
    struct TCase {
        std::string File, Message;
    };
    const TCase Cases[] = {
        {Missing, Missing + ": cannot open: No such file or directory"},
        {Folder, Folder + ": not a regular file"},
        {Large, Large + ": larger than 16 MiB; a system file is a few kilobytes"},
    };
    for (const TCase& C : Cases) {
        try {
            LoadSystemFile(C.File);
            // Reached only when nothing was thrown; without it a file that was read after all
            // would pass.
            ADD_FAILURE() << C.File << " was read";
        } catch (const ESystemFileError& E) {
            // The whole message is compared here, not just its start.
            EXPECT_EQ(E.what(), C.Message);
        }
    }
}

} // namespace
