// A JSON text read by nlohmann-json's parser into a tree that keeps each number as written, so
// that a number reads as the float nearest to its text, not to a double on the way.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

struct TJsonMember;

struct TJsonValue {
    enum TKind { jkNull, jkBoolean, jkNumber, jkString, jkArray, jkObject };
    TKind Kind = jkNull;
    bool Boolean = false;
    // A string's value, or a number as written.
    std::string Text;
    // A number's value as the nearest double (always finite: larger numbers are refused).
    double Number = 0;
    std::vector<TJsonValue> Items;
    // In the order written; a key given twice is kept twice.
    std::vector<TJsonMember> Members;
};

struct TJsonMember {
    std::string Key;
    TJsonValue Value;
};

// Deeper nesting is refused before it is built, so no walk of the tree runs deep.
inline constexpr int MaxJsonDepth = 64;
// More values than any file of this program needs are refused before they take the memory.
inline constexpr std::size_t MaxJsonValues = 100000;

// A text that is not JSON, or one beyond the limits above. Line and Column (1-based, columns
// counted in characters) say where; both 0 when the fault has no place.
class EJsonError : public std::runtime_error {
public:
    EJsonError(const std::string& Message, int AtLine, int AtColumn)
        : std::runtime_error(Message), Line(AtLine), Column(AtColumn) {}
    int Line;
    int Column;
};

TJsonValue ParseJsonTree(std::string_view Text);

// "an object", "a number", ... as a message names a kind.
const char* JsonKindName(TJsonValue::TKind Kind);

} // namespace karvo
