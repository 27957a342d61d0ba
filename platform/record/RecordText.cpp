/*
 * Turns a line of text into glyph runs of a recording. RecordText decodes the text into code
 * points, takes either the shaper's glyphs or one glyph per character, and passes each with its
 * pen position to a TRunBuilder. The builder collects glyphs until the face changes, then hands
 * the run to the recording with its characters as UTF-8. The last run is added only by the closing
 * Flush.
 */
#include "../text/FontCache_p.h"
#include "../text/TextShaper_p.h"
#include "RecordText_p.h"
#include <karvo/platform/Recording.h>
#include <karvo/platform/Utf8.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace karvo {

namespace {

using i64 = std::int64_t;

// Brings a 64-bit position into half the int range, so that the sum or difference of two held
// values still fits an int.
int Held(i64 V) {
    return static_cast<int>(std::clamp<i64>(V, INT_MIN / 2, INT_MAX / 2));
}

// Appends C as one to four bytes. U+20AC takes the three-byte branch and gives E2 82 AC. An
// invalid byte E9 of the source text was decoded as U+00E9, so it comes out here as the
// well-formed pair C3 A9.
void AppendUtf8(std::string& Out, char32_t C) {
    if (C < 0x80) {
        Out += char(C);
    } else if (C < 0x800) {
        Out += char(0xC0 | (C >> 6));
        Out += char(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += char(0xE0 | (C >> 12));
        Out += char(0x80 | ((C >> 6) & 0x3F));
        Out += char(0x80 | (C & 0x3F));
    } else {
        Out += char(0xF0 | (C >> 18));
        Out += char(0x80 | ((C >> 12) & 0x3F));
        Out += char(0x80 | ((C >> 6) & 0x3F));
        Out += char(0x80 | (C & 0x3F));
    }
}

// One run being built: glyphs of one face and the characters they came from.
class TRunBuilder {
public:
    // Starts: the first character of every cluster the shaper made, ascending; empty when each
    // glyph is one character.
    TRunBuilder(TRecording& Into, const std::vector<char32_t>& Chars,
                const std::vector<std::size_t>& Starts, TPixel Ink, TRect Cell)
        : FInto(Into), FChars(Chars), FStarts(Starts), FInk(Ink), FCell(Cell) {}

    // Source is the index in FChars of the character the glyph came from; it is made relative to
    // the run in Flush.
    void Add(const TFontFace& Face, unsigned Index, const TGlyph& G, i64 PenX, i64 Base,
             std::size_t Source) {
        // FFace starts as null, so the first glyph comes through here too. That call adds no run
        // but gives FRun its starting box and End, which the lines below rely on.
        if (&Face != FFace) Flush(&Face);
        FRun.Glyphs.push_back({Index, Held(PenX), Held(Base), Held(i64(Source))});
        // A blank glyph, such as a space, has no box to add but still moves End. The box starts as
        // the text's cell and only grows: with a cell from 10 on, a glyph at pen 10 with Left -2
        // moves R.Left to 8.
        if (G.Width > 0 && G.Rows > 0) {
            TRect& R = FRun.Ink;
            R.Left = std::min(R.Left, Held(PenX + G.Left));
            R.Top = std::min(R.Top, Held(Base - G.Top));
            R.Right = std::max(R.Right, Held(PenX + G.Left + G.Width));
            R.Bottom = std::max(R.Bottom, Held(Base - G.Top + G.Rows));
        }
        FRun.End = std::max(FRun.End, Held(PenX + G.Advance));
        // Shaped glyphs need not arrive in text order, so the run's characters are kept as a
        // lowest and a highest index.
        FFirst = std::min(FFirst, Source);
        FLast = std::max(FLast, Source);
    }

    // Finishes the current run, if it has glyphs, and starts an empty one for Next.
    void Flush(const TFontFace* Next = nullptr) {
        if (FFace && !FRun.Glyphs.empty()) {
            // Up to the end of the last glyph's cluster: a vowel sign or mark shaped into the
            // glyph of the character before it is part of the run's text.
            const auto After = std::upper_bound(FStarts.begin(), FStarts.end(), FLast);
            // With Starts 0, 2, 3 and FLast 0 the text ends before 2, so character 1 is included;
            // with FLast 3 no later cluster exists and it ends with the last character.
            const std::size_t End = FStarts.empty()          ? FLast + 1
                                    : After != FStarts.end() ? *After
                                                             : FChars.size();
            for (std::size_t I = FFirst; I < End && I < FChars.size(); ++I)
                AppendUtf8(FRun.Text, FChars[I]);
            // From here on Char counts from the first character of the run's own text.
            for (TRecordedGlyph& G : FRun.Glyphs)
                G.Char -= Held(i64(FFirst));
            const TFaceSource S = FaceSource(*FFace);
            FRun.Face = FInto.FaceNumber(
                {std::string(S.File), S.Index, std::string(S.Family), S.Bold, S.Italic});
            FRun.Ppem = FFace->Ppem();
            FRun.Color = FInk;
            // Clip starts as the whole box; copies of the run cut Clip down and leave Ink whole.
            FRun.Clip = FRun.Ink;
            FInto.AddText(std::move(FRun));
        }
        FFace = Next;
        FRun = TRecordedText{};
        FRun.Ink = FCell;
        // The lowest and highest possible values let the first glyph's min and max in Add take
        // effect.
        FRun.End = INT_MIN;
        FFirst = SIZE_MAX;
        FLast = 0;
    }

private:
    // The recording and both lists are held by reference and must outlive the builder.
    TRecording& FInto;
    const std::vector<char32_t>& FChars;
    const std::vector<std::size_t>& FStarts;
    TPixel FInk;
    TRect FCell;
    const TFontFace* FFace = nullptr;
    TRecordedText FRun;
    std::size_t FFirst = SIZE_MAX, FLast = 0;
};

} // namespace

void RecordText(TRecording& Into, const TFontFace& F, i64 X, i64 Y, int Width,
                std::string_view Text, TPixel Ink) {
    if (!F.Valid()) return;
    std::vector<char32_t> Chars;
    bool Shape = false;
    // Characters past MaxShapedChars are not recorded in the unshaped path, nor do they become
    // part of a run's text.
    for (std::size_t I = 0; I < Text.size() && Chars.size() < MaxShapedChars;) {
        const char32_t C = NextCodePoint(Text, I);
        // One character that needs shaping sends the whole text to the shaper.
        Shape = Shape || (C >= 0x80 && NeedsShaping(F, C));
        Chars.push_back(C);
    }
    const TRect Cell{Held(X), Held(Y), Held(X + Width), Held(Y + F.Height())};
    std::vector<std::size_t> Starts;
    const TShapedText* Shaped = Shape ? &ShapeText(F, Text) : nullptr;
    if (Shaped) {
        for (const TPlacedGlyph& P : Shaped->Glyphs)
            Starts.push_back(P.Source);
        // Several glyphs may share a source character, and the search in Flush needs ascending
        // order.
        std::sort(Starts.begin(), Starts.end());
        Starts.erase(std::unique(Starts.begin(), Starts.end()), Starts.end());
    }
    TRunBuilder Runs(Into, Chars, Starts, Ink, Cell);
    const i64 Baseline = Y + F.Ascent();
    if (Shaped) {
        for (const TPlacedGlyph& P : Shaped->Glyphs)
            Runs.Add(*P.Face, P.Index, P.Face->IndexedGlyph(P.Index), X + P.X, Baseline + P.Y,
                     P.Source);
    } else {
        // As the raster draws them: glyph by glyph, up to the surface's right edge.
        i64 PenX = X;
        // A glyph that starts before the edge is recorded whole: at width 100, one at pen 96 with
        // advance 8 is kept and the next, at 104, is not.
        for (std::size_t I = 0; I < Chars.size() && PenX < Into.Width(); ++I) {
            const TGlyph& G = F.Glyph(Chars[I]);
            Runs.Add(F, F.GlyphIndex(Chars[I]), G, PenX, Baseline, I);
            PenX += G.Advance;
        }
    }
    Runs.Flush();
}

} // namespace karvo
