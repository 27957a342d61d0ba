// PDF and EPS (and SVG outlines) through Cairo: a well-kept library of the platform that embeds
// subset fonts and keeps the text behind glyphs, so that no PDF or PostScript is written here.
#include "EpsText_p.h"
#include "FigureFonts_p.h"
#include "SvgFigure_p.h"
#include <karvo/platform/Figure.h>
#include <karvo/platform/Utf8.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace karvo {

namespace {

struct TCairoDeleter {
    void operator()(cairo_surface_t* S) const { Cairo().cairo_surface_destroy(S); }
    void operator()(cairo_t* C) const { Cairo().cairo_destroy(C); }
    void operator()(cairo_font_face_t* F) const { Cairo().cairo_font_face_destroy(F); }
    void operator()(cairo_pattern_t* P) const { Cairo().cairo_pattern_destroy(P); }
};
template <typename T> using TCairo = std::unique_ptr<T, TCairoDeleter>;

cairo_status_t Append(void* Closure, const unsigned char* Data, unsigned int Length) {
    static_cast<std::string*>(Closure)->append(reinterpret_cast<const char*>(Data), Length);
    return CAIRO_STATUS_SUCCESS;
}

void SetColor(cairo_t* C, TPixel P) {
    Cairo().cairo_set_source_rgb(C, ((P >> 16) & 0xFF) / 255.0, ((P >> 8) & 0xFF) / 255.0,
                                 (P & 0xFF) / 255.0);
}

// The faces of the recording as Cairo faces, from the same files and face indices.
class TFaces {
public:
    explicit TFaces(const TRecording& Picture) {
        for (const TRecordedFace& F : Picture.Faces()) {
            FFaces.emplace_back(FigureFontFace(F.File, F.Index));
        }
    }
    cairo_font_face_t* operator[](int I) const { return FFaces[std::size_t(I)].get(); }

private:
    std::vector<TCairo<cairo_font_face_t>> FFaces;
};

bool Inside(const TRect& A, const TRect& B) {
    return A.Left >= B.Left && A.Top >= B.Top && A.Right <= B.Right && A.Bottom <= B.Bottom;
}

// The text as Cairo takes it: each byte outside well-formed UTF-8 and each noncharacter (which
// Cairo refuses) as U+FFFD, so that a character stays one character and the clusters hold.
std::string CairoText(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size();) {
        const TUtf8Char C = DecodeUtf8(Text, I);
        const bool NonCharacter =
            (C.Code >= 0xFDD0 && C.Code <= 0xFDEF) || (C.Code & 0xFFFE) == 0xFFFE;
        if (C.Valid && !NonCharacter)
            Out.append(Text.substr(I, C.Length));
        else
            Out += "\xEF\xBF\xBD";
        I += C.Length;
    }
    return Out;
}

// Clusters that map each glyph back to the characters it was shaped from, in the text's order;
// glyphs taken from the end when they run right to left (Backward). False when the glyphs do
// not follow the text one way or the other; one cluster for the whole run then.
bool MakeClusters(const TRecordedText& T, std::string_view Text,
                  std::vector<cairo_text_cluster_t>& Clusters, bool& Backward) {
    const std::size_t N = T.Glyphs.size();
    Backward = N > 1 && T.Glyphs.front().Char > T.Glyphs.back().Char;
    const auto Glyph = [&](std::size_t I) -> const TRecordedGlyph& {
        return T.Glyphs[Backward ? N - 1 - I : I];
    };
    // Byte offsets of the characters of the run's text.
    std::vector<int> Offsets;
    for (std::size_t I = 0; I < Text.size();) {
        Offsets.push_back(int(I));
        I += DecodeUtf8(Text, I).Length;
    }
    const int Chars = int(Offsets.size());
    Offsets.push_back(int(Text.size()));
    if (Chars == 0 || Glyph(0).Char != 0) return false;
    for (std::size_t I = 0; I < N;) {
        const int First = Glyph(I).Char;
        std::size_t J = I;
        while (J < N && Glyph(J).Char == First)
            ++J;
        const int Next = J < N ? Glyph(J).Char : Chars;
        if (Next <= First || Next > Chars) return false;
        Clusters.push_back({Offsets[std::size_t(Next)] - Offsets[std::size_t(First)], int(J - I)});
        I = J;
    }
    return true;
}

// Whether each glyph stands for one character: Latin, CJK, Hebrew and the like, whose glyphs
// an extractor maps back one by one (and a reader selects one by one).
bool OneToOne(std::span<const cairo_text_cluster_t> Clusters, std::string_view Text) {
    std::size_t At = 0;
    for (const cairo_text_cluster_t& K : Clusters) {
        if (K.num_glyphs != 1 || K.num_bytes != int(DecodeUtf8(Text, At).Length)) return false;
        At += std::size_t(K.num_bytes);
    }
    return true;
}

// Right-to-left letters, one glyph each, as the glyphs stand: the text in visual order, each
// character beside its glyph, so that glyphs are written left to right. A text extractor puts
// such a line back into reading order; glyphs written right to left it breaks into letters.
std::string VisualOrder(std::string_view Text, std::vector<cairo_text_cluster_t>& Clusters) {
    std::string Out;
    std::size_t End = Text.size();
    for (cairo_text_cluster_t& K : Clusters) {
        End -= std::size_t(K.num_bytes);
        Out += Text.substr(End, std::size_t(K.num_bytes));
    }
    return Out;
}

// Joined letters placed by the font's own advances, stretched to keep the first and last glyph
// where the raster drew them: a text extractor takes a gap of the raster's whole-pixel rounding
// between two letters for a word break (at small sizes a pixel is a tenth of the em).
void SpreadByAdvances(cairo_t* C, std::vector<cairo_glyph_t>& Glyphs) {
    const std::size_t N = Glyphs.size();
    if (N < 3) return;
    std::vector<double> Natural(N, 0);
    for (std::size_t I = 1; I < N; ++I) {
        cairo_text_extents_t E;
        Cairo().cairo_glyph_extents(C, &Glyphs[I - 1], 1, &E);
        Natural[I] = Natural[I - 1] + E.x_advance;
    }
    const double Span = Glyphs[N - 1].x - Glyphs[0].x;
    if (!(Natural[N - 1] > 0) || !(Span > 0)) return;
    const double Stretch = Span / Natural[N - 1];
    for (std::size_t I = 1; I + 1 < N; ++I)
        Glyphs[I].x = Glyphs[0].x + Natural[I] * Stretch;
}

void ShowText(cairo_t* C, const TRecordedText& T, const TFaces& Faces) {
    Cairo().cairo_save(C);
    if (!Inside(T.Ink, T.Clip)) { // glyphs cut off at a surface's or a copy's edge
        Cairo().cairo_rectangle(C, T.Clip.Left, T.Clip.Top, T.Clip.Right - T.Clip.Left,
                                T.Clip.Bottom - T.Clip.Top);
        Cairo().cairo_clip(C);
    }
    Cairo().cairo_set_font_face(C, Faces[T.Face]);
    Cairo().cairo_set_font_size(C, T.Ppem);
    SetColor(C, T.Color);
    std::vector<cairo_glyph_t> Glyphs;
    Glyphs.reserve(T.Glyphs.size());
    for (const TRecordedGlyph& G : T.Glyphs)
        Glyphs.push_back({G.Index, double(G.X), double(G.Y)});
    std::vector<cairo_text_cluster_t> Clusters;
    bool Backward = false;
    std::string Text = CairoText(T.Text);
    const bool Mapped = MakeClusters(T, Text, Clusters, Backward);
    if (Mapped && Backward && OneToOne(Clusters, Text)) {
        std::reverse(Clusters.begin(), Clusters.end());
        Text = VisualOrder(Text, Clusters);
        Backward = false;
        SpreadByAdvances(C, Glyphs);
    }
    if (!Mapped || !OneToOne(Clusters, Text)) {
        // One cluster: all the run's glyphs stand for all its text, which PDF then carries as
        // the run's actual text. A text extractor reads it whole, in the text's order, where
        // it would break a word of joined or reordered glyphs (Arabic, Devanagari, marks).
        Clusters = {{int(Text.size()), int(Glyphs.size())}};
        Backward = false;
    }
    if (Text.empty())
        Cairo().cairo_show_glyphs(C, Glyphs.data(), int(Glyphs.size()));
    else
        Cairo().cairo_show_text_glyphs(C, Text.data(), int(Text.size()), Glyphs.data(),
                                       int(Glyphs.size()), Clusters.data(), int(Clusters.size()),
                                       Backward ? CAIRO_TEXT_CLUSTER_FLAG_BACKWARD
                                                : cairo_text_cluster_flags_t(0));
    Cairo().cairo_restore(C);
}

// Rasterizers without anti-aliasing (poppler's, ghostscript's) paint every pixel a shape's
// edge touches, so a rectangle of whole pixels would gain a column and a row wherever the
// arithmetic of the page's scale lands an edge a hair past a pixel boundary. Each edge moved
// inward by this much (in pixels) keeps exactly the pixels meant; an anti-aliasing reader
// (cairo, pdf.js) sees no difference at this size.
constexpr double EdgeInset = 1.0 / 32;

// A hatch as one 8 x 8 cell that the file repeats (a tiling pattern of PDF and PostScript):
// its lines as whole-pixel rectangles, inset as fills are, runs along a row as one and the
// pixels left over as runs down a column.
TCairo<cairo_pattern_t> HatchPattern(const TRecordedHatch& H) {
    const cairo_rectangle_t Extents{0, 0, 8, 8};
    TCairo<cairo_surface_t> Cell(
        Cairo().cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &Extents));
    {
        TCairo<cairo_t> C(Cairo().cairo_create(Cell.get()));
        SetColor(C.get(), H.Color);
        const auto Add = [&](int X, int Y, int W, int Ht) {
            Cairo().cairo_rectangle(C.get(), X + EdgeInset, Y + EdgeInset, W - 2 * EdgeInset,
                                    Ht - 2 * EdgeInset);
        };
        const auto Ink = [&](int X, int Y) { return X < 8 && Y < 8 && HatchInks(H.Cell, X, Y); };
        const auto InRowRun = [&](int X, int Y) {
            return Ink(X, Y) && ((X > 0 && Ink(X - 1, Y)) || Ink(X + 1, Y));
        };
        for (int Y = 0; Y < 8; ++Y)
            for (int X = 0; X < 8;) {
                int End = X;
                while (InRowRun(End, Y))
                    ++End;
                if (End > X + 1) Add(X, Y, End - X, 1);
                X = std::max(End, X + 1);
            }
        for (int X = 0; X < 8; ++X)
            for (int Y = 0; Y < 8;) {
                int End = Y;
                while (Ink(X, End) && !InRowRun(X, End))
                    ++End;
                if (End > Y) Add(X, Y, 1, End - Y);
                Y = std::max(End, Y + 1);
            }
        Cairo().cairo_fill(C.get());
    }
    TCairo<cairo_pattern_t> Pattern(Cairo().cairo_pattern_create_for_surface(Cell.get()));
    Cairo().cairo_pattern_set_extend(Pattern.get(), CAIRO_EXTEND_REPEAT);
    cairo_matrix_t Shift;
    Cairo().cairo_matrix_init_translate(&Shift, -H.Origin.X, -H.Origin.Y);
    Cairo().cairo_pattern_set_matrix(Pattern.get(), &Shift);
    return Pattern;
}

// Replays Picture on C; with Shown, also lists what each shown run's glyphs stand for.
void Replay(cairo_t* C, const TRecording& Picture,
            std::vector<std::vector<std::string>>* Shown = nullptr) {
    const TFaces Faces(Picture);
    for (const TRecordedStep& Step : Picture.Steps()) {
        if (const auto* H = std::get_if<TRecordedHatch>(&Step)) {
            const TCairo<cairo_pattern_t> Pattern = HatchPattern(*H);
            Cairo().cairo_save(C);
            Cairo().cairo_set_source(C, Pattern.get());
            Cairo().cairo_rectangle(C, H->Rect.Left + EdgeInset, H->Rect.Top + EdgeInset,
                                    H->Rect.Right - H->Rect.Left - 2 * EdgeInset,
                                    H->Rect.Bottom - H->Rect.Top - 2 * EdgeInset);
            Cairo().cairo_fill(C);
            Cairo().cairo_restore(C);
            continue;
        }
        if (const auto* F = std::get_if<TRecordedFill>(&Step)) {
            // A fill of one rectangle is written as one (four numbers where a path of several
            // takes eight a rectangle); the colour is written only where it changes.
            SetColor(C, F->Color);
            Cairo().cairo_rectangle(C, F->Rect.Left + EdgeInset, F->Rect.Top + EdgeInset,
                                    F->Rect.Right - F->Rect.Left - 2 * EdgeInset,
                                    F->Rect.Bottom - F->Rect.Top - 2 * EdgeInset);
            Cairo().cairo_fill(C);
            continue;
        }
        const TRecordedText& Text = std::get<TRecordedText>(Step);
        ShowText(C, Text, Faces);
        if (Shown && !Text.Glyphs.empty()) Shown->push_back(GlyphTexts(Text));
    }
}

// The smallest side of at least Pixels pixels that is whole points (within a thousand pixels;
// else the whole points just above).
double WholePoints(int Pixels, double Points) {
    for (int P = Pixels; P < Pixels + 1000; ++P) {
        const double Side = P * Points;
        if (std::abs(Side - std::round(Side)) < 1e-6) return std::round(Side);
    }
    return std::ceil(Pixels * Points);
}

// Cairo bounds an EPS by its ink, rounded out to whole points, which may cut a pixel in two;
// the page's own box, whole points and whole pixels, keeps every pixel whole.
void SetBoundingBox(std::string& Eps, double W, double H) {
    const std::string Box = "0 0 " + std::to_string(int(W)) + " " + std::to_string(int(H));
    const std::size_t HeaderEnd = Eps.find("%%EndComments");
    for (const std::string_view Key : {"%%BoundingBox: ", "%%PageBoundingBox: "}) {
        const std::size_t At = Eps.find(Key);
        if (At == std::string::npos || At > HeaderEnd) continue;
        const std::size_t From = At + Key.size(), To = Eps.find('\n', From);
        Eps.replace(From, To - From, Box);
    }
}

} // namespace

std::string_view FigureFormatName(TFigureFormat Format) {
    switch (Format) {
    case TFigureFormat::Pdf:
        return "pdf";
    case TFigureFormat::Svg:
        return "svg";
    case TFigureFormat::Eps:
        return "eps";
    }
    return "";
}

bool FigureFormatOf(std::string_view Name, TFigureFormat& Format) {
    for (TFigureFormat F : {TFigureFormat::Pdf, TFigureFormat::Svg, TFigureFormat::Eps}) {
        const std::string_view N = FigureFormatName(F);
        if (Name.size() == N.size() &&
            std::equal(Name.begin(), Name.end(), N.begin(), [](char A, char B) {
                return (A >= 'A' && A <= 'Z' ? char(A - 'A' + 'a') : A) == B;
            })) {
            Format = F;
            return true;
        }
    }
    return false;
}

std::string FigureBytes(const TRecording& Picture, TFigureFormat Format,
                        const TFigureOptions& Options) {
    if (!(Options.Dpi >= MinFigureDpi && Options.Dpi <= MaxFigureDpi))
        throw EFigureError("The resolution must lie between 1 and 10000 dots per inch");
    if (Picture.Width() <= 0 || Picture.Height() <= 0)
        throw EFigureError("An empty picture makes no figure");
    if (Format == TFigureFormat::Svg && !Options.Outlines)
        return SvgFigure(Picture, Options.Dpi, Options.Description);
    const double Points = 72 / Options.Dpi; // per pixel
    const double W = Picture.Width() * Points, H = Picture.Height() * Points;
    std::string Out;
    std::vector<std::vector<std::string>> Shown; // the EPS's runs, for its fonts' text
    TCairo<cairo_surface_t> S;
    switch (Format) {
    case TFigureFormat::Pdf:
        S.reset(Cairo().cairo_pdf_surface_create_for_stream(Append, &Out, W, H));
        break;
    case TFigureFormat::Svg:
        S.reset(Cairo().cairo_svg_surface_create_for_stream(Append, &Out, W, H));
        Cairo().cairo_svg_surface_restrict_to_version(S.get(), CAIRO_SVG_VERSION_1_1);
        break;
    case TFigureFormat::Eps:
        // An EPS page is bounded by whole points: the page grows to a side that is whole
        // points and whole pixels (at 96 dpi a multiple of 4 pixels), blank at the right and
        // bottom, so that the picture keeps its place on the pixel grid.
        S.reset(Cairo().cairo_ps_surface_create_for_stream(Append, &Out,
                                                           WholePoints(Picture.Width(), Points),
                                                           WholePoints(Picture.Height(), Points)));
        Cairo().cairo_ps_surface_set_eps(S.get(), true);
        break;
    }
    {
        TCairo<cairo_t> C(Cairo().cairo_create(S.get()));
        Cairo().cairo_scale(C.get(), Points, Points);
        Replay(C.get(), Picture, Format == TFigureFormat::Eps ? &Shown : nullptr);
        if (Cairo().cairo_status(C.get()) != CAIRO_STATUS_SUCCESS)
            throw EFigureError(Cairo().cairo_status_to_string(Cairo().cairo_status(C.get())));
    }
    Cairo().cairo_surface_finish(S.get());
    if (Cairo().cairo_surface_status(S.get()) != CAIRO_STATUS_SUCCESS)
        throw EFigureError(Cairo().cairo_status_to_string(Cairo().cairo_surface_status(S.get())));
    if (Format == TFigureFormat::Eps) {
        SetBoundingBox(Out, WholePoints(Picture.Width(), Points),
                       WholePoints(Picture.Height(), Points));
        AddGlyphTexts(Out, Shown);
    }
    return Out;
}

} // namespace karvo
