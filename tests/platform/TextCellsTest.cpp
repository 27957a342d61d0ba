// A TextOut served from a kept text cell gives exactly the pixels of drawing it glyph by glyph.
#include "platform/text/TextCells_p.h"
#include <karvo/platform/Bitmap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace karvo;

namespace {

constexpr int W = 90, H = 24;

struct TTextCase {
    const char* Text;
    TFontStyles Style;
    TColor Ink;
    TColor Paper;
};

// A bitmap with something on it already, so that a cell must cover it exactly.
void Prepare(TBitmap& B) {
    B.SetSize(W, H);
    TCanvas& C = B.Canvas();
    C.Brush.Style = bsSolid;
    C.Brush.Color = clSilver;
    C.FillRect(Rect(0, 0, W, H));
    C.Brush.Color = clBlue;
    C.FillRect(Rect(10, 0, 14, H));
    C.FillRect(Rect(0, 11, W, 12));
}

std::vector<TPixel> TextAt(const TTextCase& Case, int X, int Y) {
    TBitmap B;
    Prepare(B);
    TCanvas& C = B.Canvas();
    C.Font.Name = "Arial";
    C.Font.Size = 8;
    C.Font.Style = Case.Style;
    C.Font.Color = Case.Ink;
    C.Brush.Color = Case.Paper;
    C.TextOut(X, Y, Case.Text);
    std::vector<TPixel> Pixels;
    for (int Row = 0; Row < H; ++Row)
        for (int Col = 0; Col < W; ++Col)
            Pixels.push_back(B.Surface().PixelAt(Col, Row));
    return Pixels;
}

// Each text is drawn once whole (kept), then at every position, cut by each edge or not: the
// same pixels as with nothing kept. Italic ink may leave its cell and is never kept.
TEST(TextCellsTest, KeptCellsDrawLikeGlyphs) {
    const TTextCase Cases[] = {
        {"Mole Fraction", 0, clBlack, clSilver},
        {"90", fsItalic, clBlack, clWhite},
        {"Liquid", 0, clYellow, clNavy},
        {"fjord|", fsItalic, clRed, clWhite},
        {"Under", fsUnderline | fsStrikeOut, clBlack, clSilver},
        {"W", 0, clBlack, clBlack},
    };
    const std::pair<int, int> Places[] = {{5, 3}, {-7, 2}, {60, 4}, {20, -6}, {30, 16}, {-200, 0}};
    for (const TTextCase& Case : Cases)
        for (auto [X, Y] : Places) {
            TextCells().Clear();
            const std::vector<TPixel> Literal = TextAt(Case, X, Y);
            TextAt(Case, 2, 2); // kept, when it can be
            EXPECT_EQ(TextAt(Case, X, Y), Literal) << Case.Text << " at " << X << "," << Y;
        }
    TextCells().Clear();
}

// The cell's colours and face are part of what is kept: another brush or ink is drawn anew.
TEST(TextCellsTest, OtherColoursAreNotTakenFromTheKeptCell) {
    TextCells().Clear();
    const TTextCase Black{"Phase", 0, clBlack, clSilver}, Red{"Phase", 0, clRed, clSilver},
        White{"Phase", 0, clBlack, clWhite}, Bold{"Phase", fsBold, clBlack, clSilver};
    TextAt(Black, 3, 3);
    for (const TTextCase& Other : {Red, White, Bold}) {
        const std::vector<TPixel> Kept = TextAt(Other, 3, 3);
        TextCells().Clear();
        EXPECT_EQ(TextAt(Other, 3, 3), Kept);
        TextAt(Black, 3, 3);
    }
    TextCells().Clear();
}

} // namespace
