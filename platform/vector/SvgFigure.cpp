/*
 * Turns a recorded picture into SVG text in one pass, appending to a single string. SvgFigure
 * writes the root and then walks the recording's steps in paint order: fills gather into shared
 * paths, hatches refer to a pattern, and texts go out as text elements. The helpers add to that
 * same string and keep no state of their own; the list of patterns and the clip counter live in
 * SvgFigure and are passed in, so their ids are unique within one document. With a description,
 * the drawing is hidden from screen readers and labelled symbols follow it.
 */
#include "SvgFigure_p.h"
#include <karvo/platform/Utf8.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

namespace karvo {

namespace {

// XML 1.0 admits these characters alone: other control characters, surrogates, U+FFFE and U+FFFF
// would make the document malformed, even when escaped.
bool XmlChar(char32_t C) {
    return C == 0x9 || C == 0xA || C == 0xD || (C >= 0x20 && C <= 0xD7FF) ||
           (C >= 0xE000 && C <= 0xFFFD) || (C >= 0x10000 && C <= 0x10FFFF);
}

void AppendColor(std::string& Out, TPixel P) {
    // Exactly room for the hash, six digits and the closing null, so the mask must keep higher
    // bits out: 0xFF102030 gives #102030.
    char Buffer[8];
    std::snprintf(Buffer, sizeof Buffer, "#%06x", unsigned(P & 0xFFFFFF));
    Out += Buffer;
}

void AppendNumber(std::string& Out, double V) {
    char Buffer[32];
    std::snprintf(Buffer, sizeof Buffer, "%.6g", V);
    Out += Buffer;
}

// One rectangle as a path, "M left top h width v height h -width z", appended piece by piece
// (GCC 12 warns falsely of overlapping copies in "M" + std::to_string(...)).
void AppendRectPath(std::string& Out, const TRect& R) {
    // Left 10, Top 20, Right 40 and Bottom 30 give M10 20h30v10h-30z, where z draws the fourth
    // side. The differences are taken in 64 bits so that edges far apart do not overflow.
    const std::pair<char, std::int64_t> Parts[] = {{'M', R.Left},
                                                   {' ', R.Top},
                                                   {'h', std::int64_t(R.Right) - R.Left},
                                                   {'v', std::int64_t(R.Bottom) - R.Top},
                                                   {'h', std::int64_t(R.Left) - R.Right}};
    for (const auto& [Command, Value] : Parts) {
        Out += Command;
        char Digits[24];
        // to_chars writes no closing null, so the end pointer it returns bounds the append; 24
        // characters hold any 64-bit value with its sign.
        Out.append(Digits, std::to_chars(Digits, std::end(Digits), Value).ptr);
    }
    Out += 'z';
}

// A hatch's cell as a <pattern> of whole-pixel squares that repeats from the hatch's origin,
// written once for each cell, colour and origin; its number, for url(#hN).
int HatchPattern(std::string& Out, const TRecordedHatch& H, std::vector<TRecordedHatch>& Written) {
    // The hatched rectangle is not compared, so hatches that differ only in their area share one
    // pattern. The index in Written is the pattern's number, so entries must keep their places.
    for (std::size_t I = 0; I < Written.size(); ++I) {
        const TRecordedHatch& W = Written[I];
        if (W.Cell == H.Cell && W.Color == H.Color && W.Origin == H.Origin) return int(I);
    }
    Written.push_back(H);
    Out += "<defs><pattern id=\"h";
    Out += std::to_string(Written.size() - 1);
    Out += "\" patternUnits=\"userSpaceOnUse\" x=\"";
    Out += std::to_string(H.Origin.X);
    Out += "\" y=\"";
    Out += std::to_string(H.Origin.Y);
    Out += "\" width=\"8\" height=\"8\"><path fill=\"";
    AppendColor(Out, H.Color);
    Out += "\" d=\"";
    // The squares are placed relative to the cell, from 0 to 8, because the pattern's x and y
    // shift its content along with it.
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            if (HatchInks(H.Cell, X, Y)) AppendRectPath(Out, {X, Y, X + 1, Y + 1});
    Out += "\"/></pattern></defs>\n";
    return int(Written.size() - 1);
}

bool Inside(const TRect& A, const TRect& B) {
    return A.Left >= B.Left && A.Top >= B.Top && A.Right <= B.Right && A.Bottom <= B.Bottom;
}

void AppendText(std::string& Out, const TRecordedText& T, const TRecordedFace& Face, int& Clips) {
    if (T.Text.empty()) return;
    std::string ClipRef;
    // Ink within the clip, touching edges included, needs no clipPath. Otherwise one is written
    // just ahead of the text, numbered by the document's counter.
    if (!Inside(T.Ink, T.Clip)) {
        std::string Id = "c";
        Id += std::to_string(Clips++);
        Out += "<clipPath id=\"" + Id + "\"><rect x=\"" + std::to_string(T.Clip.Left) + "\" y=\"" +
               std::to_string(T.Clip.Top) + "\" width=\"" +
               std::to_string(T.Clip.Right - T.Clip.Left) + "\" height=\"" +
               std::to_string(T.Clip.Bottom - T.Clip.Top) + "\"/></clipPath>\n";
        ClipRef = " clip-path=\"url(#" + Id + ")\"";
    }
    // A text that is not empty must have a glyph here. Only the first glyph's position is written;
    // the reader's own layout places the rest.
    const TRecordedGlyph& First = T.Glyphs.front();
    Out += "<text x=\"" + std::to_string(First.X) + "\" y=\"" + std::to_string(First.Y) +
           "\" font-family=\"";
    AppendXmlText(Out, Face.Family);
    Out += "\" font-size=\"" + std::to_string(T.Ppem) + "\"";
    if (Face.Bold) Out += " font-weight=\"bold\"";
    if (Face.Italic) Out += " font-style=\"italic\"";
    Out += " fill=\"";
    AppendColor(Out, T.Color);
    Out += "\"";
    // Stretched to end where the raster's text ends, whatever font the reader has.
    if (T.End > First.X)
        Out += " textLength=\"" + std::to_string(T.End - First.X) +
               "\" lengthAdjust=\"spacingAndGlyphs\"";
    // Without preserve, a reader would collapse repeated spaces and drop those at the ends.
    Out += ClipRef + " xml:space=\"preserve\">";
    AppendXmlText(Out, T.Text);
    Out += "</text>\n";
}

// The root's role and name, its <title> and <desc>: what a reader hears first.
void AppendDocumentHead(std::string& Out, const TFigureDescription& D) {
    Out += "<title>";
    AppendXmlText(Out, D.Title);
    Out += "</title>\n<desc>";
    AppendXmlText(Out, D.Description);
    Out += "</desc>\n";
}

// Each symbol an element of its own over its pixels, transparent: the drawing stays one
// picture, and a reader (or the keyboard of a page) reaches the symbols one by one.
void AppendSymbols(std::string& Out, const TFigureDescription& D) {
    for (const TFigureSymbol& S : D.Symbols) {
        Out += "<g role=\"graphics-symbol\" aria-label=\"";
        AppendXmlText(Out, S.Label);
        // The rectangle paints nothing, yet pointer-events of all lets its whole area answer the
        // pointer.
        Out += "\"><rect x=\"" + std::to_string(S.Rect.Left) + "\" y=\"" +
               std::to_string(S.Rect.Top) + "\" width=\"" +
               std::to_string(std::int64_t(S.Rect.Right) - S.Rect.Left) + "\" height=\"" +
               std::to_string(std::int64_t(S.Rect.Bottom) - S.Rect.Top) +
               "\" fill=\"none\" pointer-events=\"all\"/></g>\n";
    }
}

} // namespace

void AppendXmlText(std::string& Out, std::string_view Text) {
    // Each round moves on by the decoded length, valid or not, so a bad sequence becomes one
    // replacement character and the scan goes on behind it.
    for (std::size_t I = 0; I < Text.size();) {
        const TUtf8Char C = DecodeUtf8(Text, I);
        const std::string_view Bytes = Text.substr(I, C.Length);
        I += C.Length;
        if (!C.Valid || !XmlChar(C.Code)) {
            Out += "\xEF\xBF\xBD"; // U+FFFD
            continue;
        }
        // Both quote marks are escaped too, so the result fits an attribute value as well as an
        // element's content.
        switch (C.Code) {
        case '&':
            Out += "&amp;";
            break;
        case '<':
            Out += "&lt;";
            break;
        case '>':
            Out += "&gt;";
            break;
        case '"':
            Out += "&quot;";
            break;
        case '\'':
            Out += "&apos;";
            break;
        default:
            Out += Bytes;
        }
    }
}

std::string SvgFigure(const TRecording& Picture, double Dpi,
                      const TFigureDescription& Description) {
    const bool Described = !Description.Kind.empty();
    // The size is given in points and the viewBox in pixels, so all coordinates below stay in
    // pixels: 800 pixels at 96 Dpi are 800 * 72 / 96 = 600pt. Dpi must not be zero.
    const double Points = 72 / Dpi;
    std::string Out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    AppendNumber(Out, Picture.Width() * Points);
    Out += "pt\" height=\"";
    AppendNumber(Out, Picture.Height() * Points);
    Out += "pt\" viewBox=\"0 0 " + std::to_string(Picture.Width()) + " " +
           std::to_string(Picture.Height()) + "\"";
    if (Described) {
        Out += " role=\"graphics-document\" aria-roledescription=\"";
        AppendXmlText(Out, Description.Kind);
        Out += "\">\n";
        AppendDocumentHead(Out, Description);
        // Frame, grid, scale, legend and texts: the title, the description and the symbols
        // already say what they show.
        Out += "<g aria-hidden=\"true\">\n";
    } else {
        Out += ">\n";
    }
    // Fills of one colour in a row make one path of whole-pixel rectangles.
    bool Open = false;
    TPixel OpenColor = 0;
    // Ends the path of gathered fills, if one is open. It must run before any other element is
    // written, or that element would land inside the d attribute.
    const auto Close = [&] {
        if (Open) Out += "\"/>\n";
        Open = false;
    };
    int Clips = 0;
    std::vector<TRecordedHatch> Patterns;
    for (const TRecordedStep& Step : Picture.Steps()) {
        if (const auto* H = std::get_if<TRecordedHatch>(&Step)) {
            Close();
            const int Id = HatchPattern(Out, *H, Patterns);
            Out += "<path fill=\"url(#h";
            Out += std::to_string(Id);
            Out += ")\" d=\"";
            AppendRectPath(Out, H->Rect);
            Out += "\"/>\n";
            continue;
        }
        if (const auto* F = std::get_if<TRecordedFill>(&Step)) {
            // Fills of red, red and blue give two paths, the first holding both red rectangles.
            // Rectangles drawn the same way round stay filled where they overlap, under SVG's
            // default nonzero rule.
            if (Open && OpenColor != F->Color) Close();
            if (!Open) {
                Out += "<path fill=\"";
                AppendColor(Out, F->Color);
                Out += "\" d=\"";
            }
            Open = true;
            OpenColor = F->Color;
            const TRect& R = F->Rect;
            AppendRectPath(Out, R);
            continue;
        }
        Close();
        // Text is what remains after hatches and fills; std::get throws on any other kind. T.Face
        // must be a valid index into Faces().
        const auto& T = std::get<TRecordedText>(Step);
        AppendText(Out, T, Picture.Faces()[std::size_t(T.Face)], Clips);
    }
    Close();
    // The symbols come after the hidden group has ended, since aria-hidden covers everything
    // inside it, and last, so that they lie over the drawing.
    if (Described) {
        Out += "</g>\n";
        AppendSymbols(Out, Description);
    }
    Out += "</svg>\n";
    return Out;
}

} // namespace karvo
