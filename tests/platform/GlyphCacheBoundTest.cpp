// The glyph cache under text in many distinct characters and sizes.
#include "platform/text/FontCache_p.h"
#include <karvo/platform/Bitmap.h>

#include <gtest/gtest.h>

#include <string>

using namespace karvo;

namespace {

std::string Utf8(char32_t Code) {
    std::string S;
    if (Code < 0x800) {
        S += char(0xC0 | (Code >> 6));
    } else {
        S += char(0xE0 | (Code >> 12));
        S += char(0x80 | ((Code >> 6) & 0x3F));
    }
    S += char(0x80 | (Code & 0x3F));
    return S;
}

bool SamePixels(TBitmap& A, TBitmap& B) {
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if (A.PixelColor(X, Y) != B.PixelColor(X, Y)) return false;
    return true;
}

} // namespace

// The fault: every glyph ever rendered was kept for the life of the process, so text in a few
// thousand distinct characters at the largest size grew it by gigabytes.
TEST(GlyphCacheBoundTest, ManyCharactersAtTheLargestSizeKeepTheCacheBounded) {
    TBitmap Scratch;
    Scratch.SetSize(64, 64);
    TCanvas& C = Scratch.Canvas();
    C.Font.Name = "Arial";
    C.Font.Size = 100000; // the largest pixel size, MaxFontPixels
    for (char32_t Code = 0x100; Code < 0x100 + 400; ++Code)
        C.TextOut(0, 0, Utf8(Code));
    EXPECT_LE(GlyphCacheBytes(), MaxKeptGlyphBytes);
    EXPECT_GT(GlyphCacheBytes(), MaxKeptGlyphBytes / 2); // the test did fill the cache

    // Past the bound text still measures and draws, the same on every call.
    const std::string Text = Utf8(0x416) + Utf8(0x3A9) + "g";
    const int Width = C.TextWidth(Text);
    EXPECT_GT(Width, 0);
    EXPECT_EQ(C.TextWidth(Text), Width);
    TBitmap Pictures[2];
    for (TBitmap& P : Pictures) {
        P.SetSize(Width + 8, C.TextHeight(Text) + 8);
        P.Canvas().Font = C.Font;
        P.Canvas().Brush.Color = clWhite;
        P.Canvas().FillRect(Rect(0, 0, P.Width(), P.Height()));
        P.Canvas().TextOut(4, 4, Text);
    }
    EXPECT_TRUE(SamePixels(Pictures[0], Pictures[1]));
    EXPECT_NE(Pictures[0].PixelColor(4 + Width / 6, 4 + C.TextHeight(Text) / 2), clWhite);
}
