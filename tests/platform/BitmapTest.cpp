// Bitmap sizes, limits and pixel ownership.
#include "tests/support/PixelPicture.h"

#include <gtest/gtest.h>

#include <climits>

using namespace karvo;

namespace {

TEST(BitmapTest, NewBitmapIsEmptyAndResizingGivesBlack) {
    TBitmap B;
    EXPECT_EQ(B.Width(), 0);
    EXPECT_EQ(B.Height(), 0);
    // Reading outside the image gives black instead of failing, so even a 0x0 bitmap can be asked
    // for pixel (0, 0).
    EXPECT_EQ(B.PixelColor(0, 0), clBlack);
    // After this call the bitmap is 0x3 and still has no pixels; the height has to be kept until
    // SetWidth supplies the other side.
    B.SetHeight(3);
    B.SetWidth(4);
    ASSERT_EQ(B.Width(), 4);
    ASSERT_EQ(B.Height(), 3);
    B.Canvas().Brush.Color = clWhite;
    B.Canvas().FillRect(Rect(1, 1, 3, 2));
    EXPECT_EQ(PixelPicture::Of(B), "####\n"
                                   "#..#\n"
                                   "####\n");
    B.SetWidth(4); // unchanged size: the image stays
    EXPECT_EQ(B.PixelColor(1, 1), clWhite);
    B.SetSize(2, 6); // same pixel count, new shape: black again
    EXPECT_EQ(PixelPicture::Of(B), "##\n##\n##\n##\n##\n##\n");
}

// Pixel memory is reused by the next bitmap of about the same size, and by a bitmap shrinking
// a little; it must not show through.
TEST(BitmapTest, ReusedMemoryStartsBlack) {
    TBitmap Kept;
    // Neighbouring sizes in this list differ, so SetSize on Kept gives a new image in each round
    // and does not take the unchanged-size case, which keeps the old one.
    for (auto [W, H] : {std::pair{3, 2}, {2, 2}, {4, 2}, {3, 2}, {2, 2}}) {
        std::string Black;
        for (int Y = 0; Y < H; ++Y)
            Black += std::string(W, '#') + '\n';
        TBitmap Fresh;
        for (TBitmap* B : {&Fresh, &Kept}) {
            B->SetSize(W, H);
            EXPECT_EQ(PixelPicture::Of(*B), Black) << W << "x" << H;
            // The white top row would show up as dots in a later round if its memory came back
            // uncleared. Fresh is freed at the end of the round, so its memory is there for the
            // next one.
            B->Canvas().Brush.Color = clWhite;
            B->Canvas().FillRect(Rect(0, 0, W, 1));
        }
    }
}

TEST(BitmapTest, NegativeSizesCountAsZero) {
    TBitmap B;
    B.SetSize(5, 5);
    B.SetWidth(-3);
    EXPECT_EQ(B.Width(), 0);
    EXPECT_EQ(B.Height(), 5);
    B.SetSize(INT_MIN, -1);
    EXPECT_EQ(B.Width(), 0);
    EXPECT_EQ(B.Height(), 0);
}

TEST(BitmapTest, OversizeRaisesAndLeavesBitmapUnchanged) {
    // INT_MAX times INT_MAX does not fit in an int, so the area limit cannot be tested with a
    // plain int product.
    const std::pair<int, int> Sizes[] = {{TBitmap::MaxBitmapSide + 1, 1},
                                         {1, TBitmap::MaxBitmapSide + 1},
                                         {INT_MAX, INT_MAX},
                                         {20000, 20000}}; // each side fits, the area does not
    for (auto [W, H] : Sizes) {
        TBitmap B;
        // A white image is in place before the failing call, so a SetSize that gave up the old
        // pixels or stored the new size before throwing is caught.
        PixelPicture::Prepare(B, 3, 2);
        EXPECT_THROW(B.SetSize(W, H), EOutOfResources) << W << "x" << H;
        EXPECT_EQ(B.Width(), 3);
        EXPECT_EQ(B.Height(), 2);
        EXPECT_EQ(B.PixelColor(2, 1), clWhite);
    }
    TBitmap B;
    PixelPicture::Prepare(B, 3, 2);
    EXPECT_THROW(B.SetWidth(TBitmap::MaxBitmapSide + 1), EOutOfResources);
    EXPECT_THROW(B.SetHeight(INT_MAX), EOutOfResources);
    EXPECT_EQ(PixelPicture::Of(B), "...\n...\n");
    // The side limit is inclusive; a height of 1 keeps the area small.
    TBitmap Largest;
    EXPECT_NO_THROW(Largest.SetSize(TBitmap::MaxBitmapSide, 1));
}

TEST(BitmapTest, PixelColorOutsideIsBlack) {
    TBitmap B;
    PixelPicture::Prepare(B, 2, 2);
    for (auto [X, Y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT_MIN, INT_MAX}})
        EXPECT_EQ(B.PixelColor(X, Y), clBlack) << X << "," << Y;
    EXPECT_EQ(B.PixelColor(1, 1), clWhite);
}

TEST(BitmapTest, SwapPixelsExchangesImagesNotCanvasSettings) {
    TBitmap A, B;
    PixelPicture::Prepare(A, 2, 1);
    B.SetSize(3, 2);
    B.Canvas().Brush.Color = clBlue;
    B.Canvas().FillRect(Rect(0, 0, 1, 1)); // written out, not uniform
    A.Canvas().Pen.Color = clLime;
    A.SwapPixels(B);
    EXPECT_EQ(PixelPicture::Of(A), "b##\n###\n");
    EXPECT_EQ(PixelPicture::Of(B), "..\n");
    EXPECT_EQ(A.Canvas().Pen.Color, clLime);
    // The end point stays unpainted, so ending at x = 3 paints x = 0 to 2, the full width of a row
    // that the old 2x1 image of A did not have.
    A.Canvas().MoveTo(0, 1), A.Canvas().LineTo(3, 1); // the canvas draws on the new pixels
    EXPECT_EQ(PixelPicture::Of(A), "b##\nggg\n");
}

} // namespace
