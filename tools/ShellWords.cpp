/*
 * One pass over the line gathers characters into Word and moves it to Words at each unquoted blank
 * and at the end. Quoted and bare pieces that touch join into one word: a'b c'd gives "ab cd".
 */
#include "ShellWords.h"

#include "RenderOptions.h"

std::vector<std::string> SplitShellWords(std::string_view Line) {
    std::vector<std::string> Words;
    std::string Word;
    bool InWord = false; // a word has begun, even an empty one ('')
    std::size_t I = 0;
    const auto End = [&] {
        if (InWord) Words.push_back(std::move(Word));
        // A moved-from string has no certain content, so it is emptied before the next word.
        Word.clear();
        InWord = false;
    };
    while (I < Line.size()) {
        const char C = Line[I++];
        if (C == ' ' || C == '\t' || C == '\n' || C == '\r') {
            End();
        } else if (C == '#' && !InWord) {
            // Inside a word # is an ordinary character: a#b stays whole.
            break;
        } else if (C == '\\') {
            if (I == Line.size()) throw EUsageError("a backslash ends the line");
            if (Line[I] != '\n') Word += Line[I];
            ++I;
            InWord = true;
        } else if (C == '\'') {
            const std::size_t Close = Line.find('\'', I);
            if (Close == std::string_view::npos) throw EUsageError("a ' is not closed");
            Word.append(Line.substr(I, Close - I));
            I = Close + 1;
            InWord = true;
        } else if (C == '"') {
            for (;;) {
                if (I == Line.size()) throw EUsageError("a \" is not closed");
                const char D = Line[I++];
                if (D == '"') break;
                // A backslash that ends the line is kept here, and the next turn then reports the
                // open quote. Before other characters it stays too: "\d" gives both characters.
                if (D == '\\' && I < Line.size() &&
                    std::string_view("$`\"\\\n").find(Line[I]) != std::string_view::npos) {
                    if (Line[I] != '\n') Word += Line[I];
                    ++I;
                } else {
                    Word += D;
                }
            }
            InWord = true;
        } else {
            Word += C;
            InWord = true;
        }
    }
    End();
    return Words;
}
