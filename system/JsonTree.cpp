#include <karvo/system/JsonTree.h>

#include <karvo/platform/Utf8.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace karvo {

namespace {

using TJson = nlohmann::json;

// Line and column of the character at byte Offset; columns count UTF-8 characters, as an
// editor does.
std::pair<int, int> LineAndColumn(std::string_view Text, std::size_t Offset) {
    Offset = std::min(Offset, Text.size());
    int Line = 1, Column = 1;
    for (std::size_t I = 0; I < Offset; ++I) {
        if (Text[I] == '\n') {
            ++Line;
            Column = 1;
        } else if ((static_cast<unsigned char>(Text[I]) & 0xC0) != 0x80) {
            ++Column;
        }
    }
    return {Line, Column};
}

// nlohmann's message with the token it quotes ("last read: '...'") cut to its last 40 bytes,
// which hold the fault; a long string's whole text would drown it.
std::string Shortened(std::string Message) {
    constexpr std::string_view Lead = "last read: '";
    const auto Start = Message.find(Lead);
    if (Start == std::string::npos) return Message;
    const auto From = Start + Lead.size();
    auto End = Message.rfind("'; expected");
    if (End == std::string::npos || End < From)
        End = Message.ends_with('\'') ? Message.size() - 1 : From;
    if (End - From <= 40) return Message;
    auto Keep = End - 40;
    // Not inside a character.
    while (Keep < End && (static_cast<unsigned char>(Message[Keep]) & 0xC0) == 0x80)
        ++Keep;
    return Message.replace(From, Keep - From, "...");
}

// Where the first bracket beyond MaxJsonDepth opens. Only asked once the parser has read that
// far, so everything before it is well-formed JSON.
std::size_t TooDeepOffset(std::string_view Text) {
    int Depth = 0;
    bool InString = false;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (InString) {
            if (C == '\\')
                ++I;
            else if (C == '"')
                InString = false;
        } else if (C == '"') {
            InString = true;
        } else if (C == '[' || C == '{') {
            if (++Depth > MaxJsonDepth) return I;
        } else if (C == ']' || C == '}') {
            --Depth;
        }
    }
    return Text.size();
}

// Builds the tree as nlohmann's parser reports each token; the parser itself never recurses.
class TTreeBuilder final : public nlohmann::json_sax<TJson> {
public:
    TJsonValue Root;
    std::optional<EJsonError> Error;
    bool TooDeep = false;
    bool TooMany = false;

    bool null() override { return Add(TJsonValue::jkNull); }
    bool boolean(bool Value) override {
        TJsonValue* V = Add(TJsonValue::jkBoolean);
        if (V) V->Boolean = Value;
        return V;
    }
    bool number_integer(number_integer_t Value) override {
        return AddNumber(std::to_string(Value), double(Value));
    }
    bool number_unsigned(number_unsigned_t Value) override {
        return AddNumber(std::to_string(Value), double(Value));
    }
    bool number_float(number_float_t Value, const string_t& Text) override {
        return AddNumber(Text, Value);
    }
    bool string(string_t& Value) override {
        TJsonValue* V = Add(TJsonValue::jkString);
        if (V) V->Text = std::move(Value);
        return V;
    }
    bool binary(binary_t&) override { return false; } // not in JSON text
    bool start_object(std::size_t) override { return Open(TJsonValue::jkObject); }
    bool key(string_t& Key) override {
        FKey = std::move(Key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(TJsonValue::jkArray); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t Position, const std::string&,
                     const nlohmann::detail::exception& E) override {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ...":
        // the place is told our way.
        std::string Message = E.what();
        if (Message.starts_with('[')) Message.erase(0, Message.find("] ") + 2);
        if (Message.starts_with("parse error")) Message.erase(0, Message.find(": ") + 2);
        // Position counts the characters read, the faulty one included.
        const auto [Line, Column] = LineAndColumn(FText, Position ? Position - 1 : 0);
        Error.emplace(karvo::ReplaceInvalidUtf8(Shortened(std::move(Message))), Line, Column);
        return false;
    }

    explicit TTreeBuilder(std::string_view Text) : FText(Text) {}

private:
    TJsonValue* Add(TJsonValue::TKind Kind) {
        if (++FValues > MaxJsonValues) {
            TooMany = true;
            return nullptr;
        }
        TJsonValue* V = &Root;
        if (!FOpen.empty()) {
            TJsonValue& Parent = *FOpen.back();
            if (Parent.Kind == TJsonValue::jkArray) {
                V = &Parent.Items.emplace_back();
            } else {
                TJsonMember& M = Parent.Members.emplace_back();
                M.Key = std::move(FKey);
                V = &M.Value;
            }
        }
        V->Kind = Kind;
        return V;
    }
    bool AddNumber(std::string Text, double Number) {
        TJsonValue* V = Add(TJsonValue::jkNumber);
        if (V) {
            V->Text = std::move(Text);
            V->Number = Number;
        }
        return V;
    }
    bool Open(TJsonValue::TKind Kind) {
        if (FOpen.size() >= std::size_t(MaxJsonDepth)) {
            TooDeep = true;
            return false;
        }
        TJsonValue* V = Add(Kind);
        if (V) FOpen.push_back(V);
        return V;
    }
    bool Close() {
        FOpen.pop_back();
        return true;
    }

    std::string_view FText;
    // The arrays and objects still open, outermost first. Each is the last item of its parent,
    // which grows no further until it is closed, so the pointers stay valid.
    std::vector<TJsonValue*> FOpen;
    std::string FKey;
    std::size_t FValues = 0;
};

} // namespace

TJsonValue ParseJsonTree(std::string_view Text) {
    TTreeBuilder Builder(Text);
    if (TJson::sax_parse(Text.begin(), Text.end(), &Builder)) return std::move(Builder.Root);
    if (Builder.Error) throw *Builder.Error;
    if (Builder.TooDeep) {
        const auto [Line, Column] = LineAndColumn(Text, TooDeepOffset(Text));
        throw EJsonError("nested deeper than " + std::to_string(MaxJsonDepth) + " levels", Line,
                         Column);
    }
    if (Builder.TooMany)
        throw EJsonError("more than " + std::to_string(MaxJsonValues) + " values", 0, 0);
    throw EJsonError("not JSON text", 0, 0);
}

const char* JsonKindName(TJsonValue::TKind Kind) {
    switch (Kind) {
    case TJsonValue::jkNull:
        return "null";
    case TJsonValue::jkBoolean:
        return "a Boolean";
    case TJsonValue::jkNumber:
        return "a number";
    case TJsonValue::jkString:
        return "a string";
    case TJsonValue::jkArray:
        return "an array";
    case TJsonValue::jkObject:
        return "an object";
    }
    return "a value";
}

} // namespace karvo
