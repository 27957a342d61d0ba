// Text measures and rendering with the cached FreeType faces.
#include "platform/text/FontCache_p.h"
#include "tests/support/PixelPicture.h"
#include <karvo/platform/Utf8.h>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

// The colour is set to black outright because some tests compare drawn pixels with clBlack and
// must not depend on the default font colour.
TFont Arial(int Size, TFontStyles Style = 0) {
    TFont F;
    F.Name = "Arial";
    F.Size = Size;
    F.Style = Style;
    F.Color = clBlack;
    return F;
}

TEST(TextTest, PointSizesBecomePixelsRoundedHalfAwayFromZero) {
    const std::pair<int, int> Cases[] = {{7, 9}, {8, 11},  {10, 13},
                                         {5, 7}, {6, 8},   {1, 1},
                                         {0, 1}, {-8, 11}, {100000, MaxFontPixels}};
    for (auto [Points, Pixels] : Cases)
        EXPECT_EQ(FontPixels(Points), Pixels) << Points << " pt";
}

// The legend's cell of the 7-point chart font.
TEST(TextTest, Arial7PointCellOfH) {
    TCanvas C;
    C.Font = Arial(7);
    EXPECT_EQ(C.TextWidth("H"), 7);
    EXPECT_EQ(C.TextHeight("H"), 11);
    // Widths are sums of whole-pixel advances: 7 + 7 with nothing added or lost between the
    // letters.
    EXPECT_EQ(C.TextWidth("HH"), 14);
    EXPECT_EQ(C.TextWidth(""), 0);
}

// The default font, and a name that no face has, still measure.
TEST(TextTest, DefaultAndUnknownFontsMeasure) {
    EXPECT_EQ(TCanvas().Font.Name, "MS Sans Serif");
    for (const char* Name : {"MS Sans Serif", "No Such Face At All"}) {
        SCOPED_TRACE(Name);
        TCanvas C;
        C.Font.Name = Name;
        EXPECT_GT(C.TextWidth("Enlarge Me.."), 0);
        EXPECT_GT(C.TextHeight("Enlarge Me.."), 0);
    }
}

TEST(TextTest, MissingFaceMeasuresZeroAndDrawsNothing) {
    // A default-constructed TFontFace stands for no face. Its height and advances are zero instead
    // of an error, so code that adds up advances gets 0.
    const TFontFace None;
    EXPECT_FALSE(None.Valid());
    EXPECT_EQ(None.Height(), 0);
    EXPECT_EQ(None.Glyph('H').Advance, 0);
}

TEST(TextTest, LargerSizesAreLarger) {
    TCanvas C;
    // Starting from 0 makes the first size prove that it measures above zero; each later size must
    // then be strictly larger than the one before.
    int LastWidth = 0, LastHeight = 0;
    for (int Size : {5, 7, 8, 10, 20}) {
        C.Font = Arial(Size);
        EXPECT_GT(C.TextWidth("Scale"), LastWidth) << Size;
        EXPECT_GT(C.TextHeight("Scale"), LastHeight) << Size;
        LastWidth = C.TextWidth("Scale");
        LastHeight = C.TextHeight("Scale");
    }
}

// Returns the drawing as a string, so that two renderings can be compared as a whole with one
// EXPECT_NE.
std::string Rendered(const TFont& Font, const char* Text) {
    TBitmap B;
    PixelPicture::Prepare(B, 60, 20);
    B.Canvas().Font = Font;
    B.Canvas().Brush.Color = clWhite;
    B.Canvas().TextOut(1, 1, Text);
    return PixelPicture::Of(B);
}

TEST(TextTest, StylesSelectDifferentFaces) {
    const std::string Plain = Rendered(Arial(10), "Hollow");
    EXPECT_NE(Rendered(Arial(10, fsItalic), "Hollow"), Plain);
    EXPECT_NE(Rendered(Arial(10, fsBold), "Hollow"), Plain);
    // Compared with bold, not with plain: bold italic would differ from plain even if the italic
    // flag were ignored.
    EXPECT_NE(Rendered(Arial(10, fsBold | fsItalic), "Hollow"),
              Rendered(Arial(10, fsBold), "Hollow"));
    TCanvas C;
    C.Font = Arial(10, fsBold);
    const int Bold = C.TextWidth("Hollow");
    C.Font = Arial(10);
    // The wider bold text shows that measuring picks the face by style too, not just drawing.
    EXPECT_GT(Bold, C.TextWidth("Hollow"));
}

// With a solid brush the cell is filled first; the glyphs stay inside the cell here, in the
// font colour where they cover a pixel fully (the bar of the "H"); nothing outside the cell
// is touched.
TEST(TextTest, TextOutFillsCellThenDrawsGlyphs) {
    TBitmap B;
    PixelPicture::Prepare(B, 60, 40);
    TCanvas& C = B.Canvas();
    C.Font = Arial(20);
    C.Font.Color = clBlue;
    C.Brush.Color = clYellow;
    C.TextOut(3, 4, "H1");
    const int W = C.TextWidth("H1"), H = C.TextHeight("H1");
    int Ink = 0, Solid = 0;
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X) {
            const bool InCell = X >= 3 && X < 3 + W && Y >= 4 && Y < 4 + H;
            // clYellow is 0x00FFFF and clBlue 0xFF0000, with red in the low byte. An even blend is
            // about 0x7F7F7F, which has less red than the brush and more blue, as the check below
            // demands.
            const TColor P = B.PixelColor(X, Y);
            if (!InCell) {
                ASSERT_EQ(P, clWhite) << X << "," << Y;
            } else if (P != clYellow) {
                // Blended between the brush and the font colour: red down, blue up.
                ASSERT_TRUE((P & 0xFF) < 0xFF && (P >> 16) > 0) << std::hex << P;
                ++Ink;
                // Counts the pixels that are exactly the font colour; blended edge pixels raise
                // Ink alone.
                Solid += P == clBlue;
            }
        }
    EXPECT_GT(Ink, 10);
    EXPECT_GT(Solid, 0);
}

TEST(TextTest, ClearBrushDrawsGlyphsOnly) {
    TBitmap B;
    PixelPicture::Prepare(B, 30, 15);
    B.Canvas().Font = Arial(8);
    B.Canvas().Brush.Style = bsClear;
    B.Canvas().TextOut(2, 2, "H");
    const std::string P = PixelPicture::Of(B);
    EXPECT_NE(P.find('#'), std::string::npos);
    EXPECT_EQ(P.find('r'), std::string::npos);
}

// The space in "a b" leaves a gap that no row of letter ink can bridge, so a row that is black
// over the whole text width can come from the underline alone.
TEST(TextTest, UnderlineRunsAcrossTheCell) {
    TBitmap B;
    PixelPicture::Prepare(B, 40, 20);
    TCanvas& C = B.Canvas();
    C.Font = Arial(8, fsUnderline);
    C.Brush.Style = bsClear;
    C.TextOut(2, 3, "a b");
    const int W = C.TextWidth("a b"), H = C.TextHeight("a b");
    int FullRows = 0;
    for (int Y = 0; Y < B.Height(); ++Y) {
        bool Full = true;
        for (int X = 2; X < 2 + W; ++X)
            Full = Full && B.PixelColor(X, Y) == clBlack;
        // Columns 1 and 2 + W lie just outside the cell, so the line must neither start early nor
        // run on.
        EXPECT_EQ(B.PixelColor(1, Y), clWhite);
        EXPECT_EQ(B.PixelColor(2 + W, Y), clWhite);
        if (Full) {
            ++FullRows;
            EXPECT_GE(Y, 3 + FindFontFace(C.Font).Ascent()); // below the baseline, in the cell
            EXPECT_LT(Y, 3 + H);
        }
    }
    EXPECT_GE(FullRows, 1);
}

TEST(TextTest, ClippedTextEqualsWindowOfUnclippedText) {
    TBitmap Big, Small;
    PixelPicture::Prepare(Big, 80, 40);
    PixelPicture::Prepare(Small, 20, 10);
    // The same text goes to (21, 26) in the big bitmap and to (-9, -4) in the small one, where the
    // left and top edges cut it. The shift of 30 both ways makes small pixel (0, 0) match big
    // pixel (30, 30).
    for (auto [B, D] : {std::pair{&Big, 30}, {&Small, 0}}) {
        B->Canvas().Font = Arial(12, fsItalic);
        B->Canvas().Brush.Color = clYellow;
        B->Canvas().TextOut(D - 9, D - 4, "Wavy gj");
    }
    for (int Y = 0; Y < 10; ++Y)
        for (int X = 0; X < 20; ++X)
            ASSERT_EQ(Small.PixelColor(X, Y), Big.PixelColor(X + 30, Y + 30)) << X << "," << Y;
}

TEST(TextTest, Utf8AndStrayBytesMeasure) {
    TCanvas C;
    C.Font = Arial(10);
    EXPECT_EQ(C.TextWidth("\xC3\xA9"), C.TextWidth("\xE9")); // é as UTF-8 and as Latin-1
    EXPECT_GT(C.TextWidth("\xC3\xA9"), 0);
    std::size_t I = 0;
    EXPECT_EQ(NextCodePoint("\xE2\x82\xAC", I), U'\u20AC');
    EXPECT_EQ(I, 3u);
    I = 0;
    EXPECT_EQ(NextCodePoint("\xC0\xAF", I), char32_t(0xC0)); // overlong: stray bytes
    EXPECT_EQ(I, 1u);
}

} // namespace
