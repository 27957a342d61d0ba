// Text of the canvas: TextOut, TextWidth and TextHeight with the cached FreeType faces.
#include "../raster/RasterTarget_p.h"
#include "../raster/Raster_p.h"
#include "../record/RecordText_p.h"
#include "../record/RecordingTarget_p.h"
#include "../text/FontCache_p.h"
#include "../text/TextCells_p.h"
#include "../text/TextShaper_p.h"
#include "CanvasScale_p.h"
#include <karvo/platform/Canvas.h>
#include <karvo/platform/Utf8.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace karvo {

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
    const TPixmap Pm = TargetOf(S).Edit(int(L + C0), int(T + R0), int(L + C1), int(T + R1));
    for (i64 R = R0; R < R1; ++R) {
        const std::uint8_t* Src = Cov + R * G.Width;
        TPixel* Row = Pm.Row(static_cast<int>(R - R0));
        for (i64 C = C0; C < C1; ++C)
            if (Src[C]) Blend(Row + (C - C0), Colour, Src[C]);
    }
}

// Copies a kept text cell with its top-left corner at (X, Y), clipped to the surface.
void PutCell(TSurface& S, i64 X, i64 Y, const TTextCell& Cell) {
    const i64 L = std::max<i64>(X, 0), T = std::max<i64>(Y, 0);
    const i64 R = std::min<i64>(X + Cell.Width, S.Width());
    const i64 B = std::min<i64>(Y + Cell.Height, S.Height());
    if (L >= R || T >= B) return;
    TargetOf(S).Put(int(L), int(T), int(R), int(B), Cell.Pixels + (T - Y) * Cell.Width + (L - X),
                    Cell.Width);
}

// The width of Text in F; Shaped is its shaped form when it needs one, else null.
int Measure(const TFontFace& F, std::string_view Text, const TShapedText*& Shaped) {
    Shaped = nullptr;
    if (!F.Valid()) return 0;
    i64 W = 0;
    for (std::size_t I = 0; I < Text.size();) {
        const char32_t C = NextCodePoint(Text, I);
        if (C >= 0x80 && NeedsShaping(F, C)) {
            Shaped = &ShapeText(F, Text);
            return Shaped->Width;
        }
        W += F.Glyph(C).Advance;
    }
    return static_cast<int>(std::min<i64>(W, INT32_MAX));
}

} // namespace

const TFontFace& TCanvas::Face() {
    const std::uint64_t Faces = FontCacheSerial();
    if (!FFace || FFaceSerial != Faces || FFaceFont.Size != Font.Size ||
        FFaceFont.Style != Font.Style || FFaceFont.Name != Font.Name) {
        FFaceSerial = Faces;
        FFace = &FindFontFace(Font);
        // Text at a ratio is drawn with the font at r times its pixel size (at most 8 x 1024).
        FDeviceFace =
            FScaled ? &FindFontFace(Font, int(DeviceCoordinate(FontPixels(Font.Size), FRatio)))
                    : FFace;
        FFaceFont = Font;
    }
    return *FFace;
}

int TCanvas::TextWidth(std::string_view Text) {
    const TShapedText* Shaped = nullptr;
    return Measure(Face(), Text, Shaped);
}

int TCanvas::TextHeight(std::string_view) {
    return Face().Height();
}

void TCanvas::TextOut(int X, int Y, std::string_view Text) {
    const TFontFace& F = Face();
    if (FScaled) {
        const Scale::TDeviceMap M{FRatio};
        DrawText(*FDeviceFace, M.Pos(X), M.Pos(Y), Text);
        return;
    }
    DrawText(F, X, Y, Text);
}

void TCanvas::DrawText(const TFontFace& F, i64 X, i64 Y, std::string_view Text) {
    const TPixel Colour = PixelOf(Font.Color);
    const bool Solid = Brush.Style == bsSolid;
    if (TargetOf(*FSurface).IsRecorder()) {
        RecordedText(F, X, Y, Text);
        return;
    }
    // With a solid brush, a cell whose ink stayed inside it reads the same wherever it is.
    const bool Cells = Solid && TargetOf(*FSurface).Abilities().Shortcuts;
    const TTextCellKey Key{&F, Font.Style, Colour, PixelOf(Brush.Color), Text};
    if (Cells && F.Valid()) {
        if (const TTextCell* Cell = TextCells().Find(Key)) {
            PutCell(*FSurface, X, Y, *Cell);
            return;
        }
    }
    const TShapedText* Shaped = nullptr;
    const int W = Measure(F, Text, Shaped);
    const int H = F.Height();
    if (Solid) Raster::FillRect(*FSurface, X, Y, X + W, Y + H, Key.Paper);
    Raster::HatchRect(*FSurface, X, Y, X + W, Y + H, HatchCellOf(Brush.Style), Key.Paper);
    if (!F.Valid() || FSurface->Empty()) return;
    const i64 Baseline = Y + F.Ascent();
    const i64 Right = X + W, Bottom = Y + H;
    const auto InCell = [&](i64 L, i64 T, i64 R, i64 B) {
        return L >= X && T >= Y && R <= Right && B <= Bottom;
    };
    bool Inside = true;
    const auto Draw = [&](const TFontFace& Face, const TGlyph& G, i64 PenX, i64 Base) {
        DrawGlyph(*FSurface, Face, G, PenX, Base, Colour);
        if (G.Width > 0 && G.Rows > 0)
            Inside = Inside && InCell(PenX + G.Left, Base - G.Top, PenX + G.Left + G.Width,
                                      Base - G.Top + G.Rows);
    };
    if (Shaped) {
        for (const TPlacedGlyph& P : Shaped->Glyphs)
            Draw(*P.Face, P.Face->IndexedGlyph(P.Index), i64(X) + P.X, Baseline + P.Y);
    } else {
        i64 PenX = X;
        std::size_t I = 0;
        while (I < Text.size() && PenX < FSurface->Width()) {
            const TGlyph& G = F.Glyph(NextCodePoint(Text, I));
            Draw(F, G, PenX, Baseline);
            PenX += G.Advance;
        }
        Inside = Inside && I == Text.size(); // every glyph drawn
    }
    for (const auto& [Style, Offset] : {std::pair{fsUnderline, F.UnderlineOffset()},
                                        std::pair{fsStrikeOut, F.StrikeOutOffset()}}) {
        if (!(Font.Style & Style)) continue;
        const i64 Top = Baseline + Offset, LineBottom = Top + F.LineThickness();
        Raster::FillRect(*FSurface, X, Top, Right, LineBottom, Colour);
        Inside = Inside && InCell(X, Top, Right, LineBottom);
    }
    if (Cells && Inside && W > 0 && H > 0 && X >= 0 && Y >= 0 && Right <= FSurface->Width() &&
        Bottom <= FSurface->Height()) {
        TextCells().Keep(Key, TargetOf(*FSurface).Read(int(X), int(Y), int(Right), int(Bottom)));
    }
}

void TCanvas::RecordedText(const TFontFace& F, i64 X, i64 Y, std::string_view Text) {
    // The same paper, glyph positions and lines as DrawText, kept as steps.
    const TShapedText* Shaped = nullptr;
    const int W = Measure(F, Text, Shaped);
    const TPixel Colour = PixelOf(Font.Color);
    if (Brush.Style == bsSolid)
        Raster::FillRect(*FSurface, X, Y, X + W, Y + F.Height(), PixelOf(Brush.Color));
    Raster::HatchRect(*FSurface, X, Y, X + W, Y + F.Height(), HatchCellOf(Brush.Style),
                      PixelOf(Brush.Color));
    if (!F.Valid() || FSurface->Empty()) return;
    RecordText(TargetOf(*FSurface).Recorder()->Recording(), F, X, Y, W, Text, Colour);
    const i64 Baseline = Y + F.Ascent();
    for (const auto& [Style, Offset] :
         {std::pair{fsUnderline, F.UnderlineOffset()}, std::pair{fsStrikeOut, F.StrikeOutOffset()}})
        if (Font.Style & Style)
            Raster::FillRect(*FSurface, X, Baseline + Offset, X + W,
                             Baseline + Offset + F.LineThickness(), Colour);
}

} // namespace karvo
