// Text of the canvas: TextOut, TextWidth and TextHeight with the cached FreeType faces.
#include "Canvas.h"
#include "FontCache_p.h"
#include "Raster_p.h"
#include "SurfaceBands_p.h"

#include <algorithm>
#include <cstdint>

namespace {

using i64 = std::int64_t;

// Blends Colour onto *P by an 8-bit coverage: each channel becomes
// (S * A + T * (255 - A) + 127) / 255. Red and blue are computed side by side in the two
// halves of one word (no half exceeds 16 bits), and y / 255 is (y + 1 + (y >> 8)) >> 8, which
// is exact for every y up to 255 * 255 + 127.
inline void Blend(TPixel* P, TPixel Colour, unsigned A) {
    if (A == 255) {
        *P = Colour;
        return;
    }
    const TPixel D = *P;
    const unsigned IA = 255 - A;
    std::uint32_t RB = (Colour & 0xFF00FF) * A + (D & 0xFF00FF) * IA + 0x7F007F;
    RB = ((RB + 0x10001 + ((RB >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    std::uint32_t G = ((Colour >> 8) & 0xFF) * A + ((D >> 8) & 0xFF) * IA + 0x7F;
    G = (G + 1 + (G >> 8)) >> 8;
    *P = RB | (G << 8);
}

// Draws one glyph with its pen position at (X, Baseline), clipped to the surface.
void DrawGlyph(TSurface& S, const TFontFace& F, const TGlyph& G, i64 X, i64 Baseline,
               TPixel Colour) {
    const i64 L = X + G.Left, T = Baseline - G.Top;
    const i64 C0 = std::max<i64>(0, -L), C1 = std::min<i64>(G.Width, i64(S.Width()) - L);
    const i64 R0 = std::max<i64>(0, -T), R1 = std::min<i64>(G.Rows, i64(S.Height()) - T);
    if (C0 >= C1 || R0 >= R1) return;
    const std::uint8_t* Cov = F.Coverage(G);
    const TPixmap& Pm =
        TSurfaceBands(S).WriteOut(int(L + C0), int(T + R0), int(L + C1), int(T + R1));
    for (i64 R = R0; R < R1; ++R) {
        const std::uint8_t* Src = Cov + R * G.Width;
        TPixel* Row = Pm.Row(static_cast<int>(T + R)) + L;
        for (i64 C = C0; C < C1; ++C)
            if (Src[C]) Blend(Row + C, Colour, Src[C]);
    }
}

} // namespace

const TFontFace& TCanvas::Face() {
    if (!FFace || FFaceFont.Size != Font.Size || FFaceFont.Style != Font.Style ||
        FFaceFont.Name != Font.Name) {
        FFace = &FindFontFace(Font);
        FFaceFont = Font;
    }
    return *FFace;
}

int TCanvas::TextWidth(std::string_view Text) {
    const TFontFace& F = Face();
    if (!F.Valid()) return 0;
    i64 W = 0;
    for (std::size_t I = 0; I < Text.size();)
        W += F.Glyph(NextCodePoint(Text, I)).Advance;
    return static_cast<int>(std::min<i64>(W, INT32_MAX));
}

int TCanvas::TextHeight(std::string_view) {
    return Face().Height();
}

void TCanvas::TextOut(int X, int Y, std::string_view Text) {
    const TFontFace& F = Face();
    const int W = TextWidth(Text);
    const int H = F.Height();
    if (Brush.Style == bsSolid)
        Raster::FillRect(*FSurface, X, Y, i64(X) + W, i64(Y) + H, PixelOf(Brush.Color));
    if (!F.Valid() || FSurface->Empty()) return;
    const TPixel Colour = PixelOf(Font.Color);
    const i64 Baseline = i64(Y) + F.Ascent();
    i64 Pen = X;
    for (std::size_t I = 0; I < Text.size() && Pen < FSurface->Width();) {
        const TGlyph& G = F.Glyph(NextCodePoint(Text, I));
        DrawGlyph(*FSurface, F, G, Pen, Baseline, Colour);
        Pen += G.Advance;
    }
    if (Font.Style & fsUnderline)
        Raster::FillRect(*FSurface, X, Baseline + F.UnderlineOffset(), i64(X) + W,
                         Baseline + F.UnderlineOffset() + F.LineThickness(), Colour);
    if (Font.Style & fsStrikeOut)
        Raster::FillRect(*FSurface, X, Baseline + F.StrikeOutOffset(), i64(X) + W,
                         Baseline + F.StrikeOutOffset() + F.LineThickness(), Colour);
}
