#include "EpsText_p.h"

#include <karvo/platform/Utf8.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace karvo {

namespace {

// A glyph as a text object shows it: the font resource's name ("f-1-0") and its code.
struct TShownGlyph {
    std::string Font;
    unsigned char Code = 0;
};

int HexDigit(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

// The bytes of the PostScript string at Text[I] ("(...)" or "<...>"); I is left past it.
std::optional<std::string> ReadString(std::string_view Text, std::size_t& I) {
    std::string Bytes;
    if (Text[I] == '<') {
        int High = -1;
        for (++I; I < Text.size() && Text[I] != '>'; ++I) {
            const int D = HexDigit(Text[I]);
            if (D < 0) continue; // white space
            if (High < 0) {
                High = D;
            } else {
                Bytes += char(High * 16 + D);
                High = -1;
            }
        }
        if (I == Text.size()) return std::nullopt;
        if (High >= 0) Bytes += char(High * 16); // an odd digit counts as followed by 0
        ++I;
        return Bytes;
    }
    int Depth = 1;
    for (++I; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '\\' && I + 1 < Text.size()) {
            const char E = Text[++I];
            if (E >= '0' && E <= '7') {
                int V = 0;
                for (int K = 0; K < 3 && I < Text.size() && Text[I] >= '0' && Text[I] <= '7';
                     ++K, ++I)
                    V = V * 8 + (Text[I] - '0');
                --I;
                Bytes += char(V & 0xFF);
            } else if (E == '\n') {
                // a line continued
            } else {
                const std::string_view From = "nrtbf", To = "\n\r\t\b\f";
                const auto At = From.find(E);
                Bytes += At == std::string_view::npos ? E : To[At];
            }
        } else if (C == '(') {
            ++Depth;
            Bytes += C;
        } else if (C == ')') {
            if (--Depth == 0) {
                ++I;
                return Bytes;
            }
            Bytes += C;
        } else {
            Bytes += C;
        }
    }
    return std::nullopt;
}

// The glyphs each text object (BT ... ET) of the page shows, in order; nothing when the page
// does not read as Cairo writes it.
std::optional<std::vector<std::vector<TShownGlyph>>> ShownGlyphs(std::string_view Page) {
    std::vector<std::vector<TShownGlyph>> Objects;
    std::size_t At = 0;
    while ((At = Page.find("\nBT\n", At)) != std::string_view::npos) {
        const std::size_t End = Page.find("\nET\n", At);
        if (End == std::string_view::npos) return std::nullopt;
        const std::string_view Body = Page.substr(At + 4, End - At - 4);
        std::vector<TShownGlyph> Glyphs;
        std::string Font;
        for (std::size_t I = 0; I < Body.size();) {
            const char C = Body[I];
            if (C == '/') {
                const std::size_t To = Body.find_first_of(" \n[]()<>/", I + 1);
                Font = std::string(Body.substr(I + 1, To - I - 1));
                I = To;
            } else if (C == '(' || C == '<') {
                const std::optional<std::string> Bytes = ReadString(Body, I);
                if (!Bytes || Font.empty()) return std::nullopt;
                for (char B : *Bytes)
                    Glyphs.push_back({Font, static_cast<unsigned char>(B)});
            } else {
                ++I;
            }
        }
        Objects.push_back(std::move(Glyphs));
        At = End + 3;
    }
    return Objects;
}

// Each font's glyph names by code, from its "Encoding 65 /A put" lines, under its resource's
// name: Cairo defines /CairoFont-1-0 as the resource /f-1-0.
std::map<std::string, std::map<int, std::string>> GlyphNames(std::string_view Eps) {
    std::map<std::string, std::map<int, std::string>> Fonts;
    constexpr std::string_view FontName = "/FontName /CairoFont-";
    std::size_t At = 0;
    while ((At = Eps.find(FontName, At)) != std::string_view::npos) {
        const std::size_t NameEnd = Eps.find(' ', At + FontName.size());
        const std::string Font =
            "f-" + std::string(Eps.substr(At + FontName.size(), NameEnd - At - FontName.size()));
        const std::size_t Stop = std::min(Eps.find("/CharStrings", At), Eps.find("\nend", At));
        std::map<int, std::string>& Names = Fonts[Font];
        for (std::size_t Line = Eps.find("\nEncoding ", At); Line < Stop;
             Line = Eps.find("\nEncoding ", Line + 1)) {
            int Code = 0;
            char Name[128] = {};
            if (std::sscanf(Eps.data() + Line, "\nEncoding %d /%127s put", &Code, Name) == 2)
                Names[Code] = Name;
        }
        At = NameEnd;
    }
    return Fonts;
}

// Text as a PostScript hex string of UTF-16BE, as GlyphNames2Unicode holds it.
std::string Utf16Hex(std::string_view Text) {
    std::string Out = "<";
    const auto Unit = [&](unsigned U) {
        char Hex[5];
        std::snprintf(Hex, sizeof Hex, "%04X", U & 0xFFFF);
        Out += Hex;
    };
    for (std::size_t I = 0; I < Text.size();) {
        const TUtf8Char C = DecodeUtf8(Text, I);
        const unsigned Code = C.Valid ? unsigned(C.Code) : 0xFFFDu;
        if (Code >= 0x10000) {
            Unit(0xD800 + ((Code - 0x10000) >> 10));
            Unit(0xDC00 + ((Code - 0x10000) & 0x3FF));
        } else {
            Unit(Code);
        }
        I += C.Length;
    }
    return Out + ">";
}

// Whether Cairo named a glyph by number ("g12": no single character) or by a code point
// ("uni0939", from the font's character map, which a glyph shaped in context may not stand
// for). Its other names are a Latin letter's own (eacute), right as they are: a reader takes
// them for the composed letter, which the figure's combining text equals.
bool NumberedOrUnicode(std::string_view Name) {
    const std::size_t Digits = Name.starts_with("uni") ? 3 : Name.starts_with('g') ? 1 : 0;
    if (Digits == 0 || Name.size() == Digits) return false;
    return std::all_of(Name.begin() + std::ptrdiff_t(Digits), Name.end(), [&](char C) {
        return Digits == 1 ? C >= '0' && C <= '9' : HexDigit(C) >= 0;
    });
}

} // namespace

std::vector<std::string> GlyphTexts(const TRecordedText& T) {
    // The byte offset of each character, and past the last.
    std::vector<std::size_t> Offsets;
    for (std::size_t I = 0; I < T.Text.size(); I += DecodeUtf8(T.Text, I).Length)
        Offsets.push_back(I);
    const int Chars = int(Offsets.size());
    Offsets.push_back(T.Text.size());
    // Where each cluster starts, in the text's order: a cluster runs to the next start.
    std::vector<int> Starts;
    for (const TRecordedGlyph& G : T.Glyphs)
        Starts.push_back(G.Char);
    std::sort(Starts.begin(), Starts.end());
    std::vector<std::string> Texts(T.Glyphs.size());
    for (std::size_t I = 0; I < T.Glyphs.size();) {
        const int First = T.Glyphs[I].Char;
        std::size_t J = I;
        while (J < T.Glyphs.size() && T.Glyphs[J].Char == First)
            ++J;
        const auto After = std::upper_bound(Starts.begin(), Starts.end(), First);
        const int Next = After == Starts.end() ? Chars : std::min(*After, Chars);
        if (First < 0 || First >= Chars) {
            I = J;
            continue;
        }
        for (std::size_t K = I; K < J; ++K) {
            const int From = std::min(First + int(K - I), Next);
            const int To = K + 1 == J ? Next : std::min(From + 1, Next);
            Texts[K] = T.Text.substr(Offsets[std::size_t(From)],
                                     Offsets[std::size_t(To)] - Offsets[std::size_t(From)]);
        }
        I = J;
    }
    return Texts;
}

void AddGlyphTexts(std::string& Eps, std::span<const std::vector<std::string>> Runs) {
    const std::size_t PageStart = Eps.find("%%EndProlog");
    if (PageStart == std::string::npos) return;
    const auto Objects = ShownGlyphs(std::string_view(Eps).substr(PageStart));
    if (!Objects || Objects->size() != Runs.size()) return;
    for (std::size_t R = 0; R < Runs.size(); ++R)
        if ((*Objects)[R].size() != Runs[R].size()) return;
    const auto Names = GlyphNames(Eps);
    // Font -> glyph name -> text; a name given two texts is dropped (nullopt).
    std::map<std::string, std::map<std::string, std::optional<std::string>>> Texts;
    for (std::size_t R = 0; R < Runs.size(); ++R) {
        for (std::size_t G = 0; G < Runs[R].size(); ++G) {
            const TShownGlyph& Shown = (*Objects)[R][G];
            const auto Font = Names.find(Shown.Font);
            if (Font == Names.end()) return;
            const auto Name = Font->second.find(Shown.Code);
            if (Name == Font->second.end()) return;
            auto [It, New] = Texts[Shown.Font].try_emplace(Name->second, Runs[R][G]);
            if (!New && It->second != Runs[R][G]) It->second.reset();
        }
    }
    // Each font's dictionary after its name: FontInfo is read as the font is defined.
    for (const auto& [Font, Glyphs] : Texts) {
        std::string Map;
        int Count = 0;
        for (const auto& [Name, Text] : Glyphs) {
            if (!Text || Text->empty() || !NumberedOrUnicode(Name)) continue;
            Map += "/" + Name + " " + Utf16Hex(*Text) + " def\n";
            ++Count;
        }
        if (Count == 0) continue;
        const std::string Key = "/FontName /CairoFont-" + Font.substr(2) + " def\n";
        const std::size_t At = Eps.find(Key);
        if (At == std::string::npos) continue;
        Eps.insert(At + Key.size(), "/FontInfo 1 dict dup begin\n/GlyphNames2Unicode " +
                                        std::to_string(Count) + " dict dup begin\n" + Map +
                                        "end def\nend def\n");
    }
}

} // namespace karvo
