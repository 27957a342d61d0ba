// CopyRect and Draw under the three copy modes, with and without uniform surfaces.
#include "platform/raster/RasterTarget_p.h"
#include "tests/support/PixelPicture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace karvo;

namespace {

constexpr int W = 5, H = 4;

// Fills B with a pattern of distinct colours, or with one colour.
void Paint(TBitmap& B, int Seed, bool Uniform, TColor Colour) {
    B.SetSize(W, H);
    if (Uniform) {
        B.Canvas().Brush.Color = Colour;
        B.Canvas().FillRect(Rect(0, 0, W, H));
        return;
    }
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            B.Canvas().Brush.Color =
                TColor((X * 0x251F37 + Y * 0x0B6D15 + Seed * 0x3579) & 0xFFFFFF);
            B.Canvas().FillRect(Rect(X, Y, X + 1, Y + 1));
        }
}

using PixelPicture::Colours;

TColor Combine(TCopyMode Mode, TColor Dest, TColor Source) {
    switch (Mode) {
    case BLACKNESS:
        return clBlack;
    case SRCINVERT:
        return Dest ^ Source;
    case SRCCOPY:
        return Source;
    }
    return Dest;
}

// Every combination of mode, uniform or drawn source and destination (black among the
// uniform colours, for the xor shortcuts) and offset gives the pixel-by-pixel result.
TEST(CopyTest, DrawCombinesEveryPixelByMode) {
    const TColor Uniforms[] = {clBlack, clRed, clWindowFrame};
    for (TCopyMode Mode : {BLACKNESS, SRCINVERT, SRCCOPY})
        for (int SourceKind = 0; SourceKind < 4; ++SourceKind)
            for (int DestKind = 0; DestKind < 4; ++DestKind)
                for (auto [Dx, Dy] : {std::pair{0, 0}, {1, 0}, {-2, 1}, {0, -3}, {W, 0}}) {
                    TBitmap Source, Dest;
                    Paint(Source, 1, SourceKind < 3, Uniforms[SourceKind % 3]);
                    Paint(Dest, 2, DestKind < 3, Uniforms[DestKind % 3]);
                    const std::vector<TColor> S = Colours(Source), D = Colours(Dest);
                    Dest.Canvas().CopyMode = Mode;
                    Dest.Canvas().Draw(Dx, Dy, Source);
                    const std::vector<TColor> Got = Colours(Dest);
                    for (int Y = 0; Y < H; ++Y)
                        for (int X = 0; X < W; ++X) {
                            const int Sx = X - Dx, Sy = Y - Dy;
                            const bool Covered = Sx >= 0 && Sy >= 0 && Sx < W && Sy < H;
                            const TColor Want = Covered
                                                    ? Combine(Mode, D[Y * W + X], S[Sy * W + Sx])
                                                    : D[Y * W + X];
                            ASSERT_EQ(Got[Y * W + X], Want)
                                << "mode " << int(Mode) << " source " << SourceKind << " dest "
                                << DestKind << " offset " << Dx << "," << Dy << " at " << X << ","
                                << Y;
                        }
                }
}

// A whole bitmap copied onto itself under BLACKNESS (how the chart clears a bitmap) or
// SRCINVERT turns black.
TEST(CopyTest, WholeBitmapOntoItselfGivesBlack) {
    for (TCopyMode Mode : {BLACKNESS, SRCINVERT}) {
        SCOPED_TRACE(int(Mode));
        TBitmap B;
        Paint(B, 3, false, 0);
        B.Canvas().CopyMode = Mode;
        B.Canvas().CopyRect(Rect(0, 0, W, H), B.Canvas(), Rect(0, 0, W, H));
        EXPECT_EQ(Colours(B), std::vector<TColor>(W * H, clBlack));
        // The clear takes the whole surface: it is recorded, nothing written.
        if (Mode == BLACKNESS) {
            EXPECT_EQ(TargetOf(B.Surface()).Uniform(), TPixel{0});
        }
    }
}

// Overlapping copies within one bitmap read every source pixel before it is overwritten.
TEST(CopyTest, OverlappingCopyWithinOneBitmap) {
    for (TCopyMode Mode : {SRCCOPY, SRCINVERT})
        for (auto [Dx, Dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 1}, {-1, -2}}) {
            TBitmap B, Copy;
            Paint(B, 4, false, 0);
            Paint(Copy, 4, false, 0);
            const TRect From = Rect(0, 0, W, H);
            const TRect To = Rect(Dx, Dy, W + Dx, H + Dy);
            B.Canvas().CopyMode = Mode;
            B.Canvas().CopyRect(To, B.Canvas(), From);
            Copy.Canvas().CopyMode = Mode;
            TBitmap Snapshot;
            Paint(Snapshot, 4, false, 0);
            Copy.Canvas().CopyRect(To, Snapshot.Canvas(), From);
            EXPECT_EQ(Colours(B), Colours(Copy)) << int(Mode) << " " << Dx << "," << Dy;
        }
}

TEST(CopyTest, CopyRectTakesTheCommonPartOfBothRectangles) {
    TBitmap Source, Dest;
    Paint(Source, 5, false, 0);
    Dest.SetSize(W, H);
    Dest.Canvas().CopyRect(Rect(1, 1, 3, 4), Source.Canvas(), Rect(2, 0, 5, 2)); // 2x3 vs 3x2
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const bool In = X >= 1 && X < 3 && Y >= 1 && Y < 3;
            EXPECT_EQ(Dest.PixelColor(X, Y), In ? Source.PixelColor(X + 1, Y - 1) : clBlack)
                << X << "," << Y;
        }
    // Inverted or empty rectangles copy nothing.
    TBitmap Untouched;
    Untouched.SetSize(W, H);
    Untouched.Canvas().CopyRect(Rect(3, 0, 1, 2), Source.Canvas(), Rect(0, 0, 2, 2));
    Untouched.Canvas().CopyRect(Rect(0, 0, 2, 2), Source.Canvas(), Rect(0, 2, 2, 2));
    EXPECT_EQ(Colours(Untouched), std::vector<TColor>(W * H, clBlack));
}

TEST(CopyTest, DrawAtHugeOffsetsDoesNothing) {
    TBitmap Source, Dest;
    Paint(Source, 6, false, 0);
    Dest.SetSize(W, H);
    for (auto [X, Y] : {std::pair{INT_MAX, 0}, {INT_MIN, INT_MIN}, {0, INT_MAX}, {-W, 0}})
        Dest.Canvas().Draw(X, Y, Source);
    Dest.Canvas().CopyRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), Source.Canvas(),
                           Rect(0, 0, INT_MAX, INT_MAX)); // source offset by 2^31
    EXPECT_EQ(Colours(Dest), std::vector<TColor>(W * H, clBlack));
}

} // namespace

// A bitmap drawn and freed next moves its pixels onto a bitmap's canvas of its size; anything
// else is an ordinary Draw at (0, 0). Either way the target shows the source's picture.
TEST(CopyTest, DrawDisposingGivesTheSourcePicture) {
    struct TCase {
        const char* What;
        int TargetWidth;
        int TargetHeight;
        TCopyMode Mode;
        bool Moves;
    };
    for (const TCase& C :
         {TCase{"same size", W, H, SRCCOPY, true}, TCase{"other width", W + 3, H, SRCCOPY, false},
          TCase{"other height", W, H + 2, SRCCOPY, false},
          TCase{"exclusive-or", W, H, SRCINVERT, false}}) {
        TBitmap Target, Source;
        Paint(Source, 1, false, clBlack);
        const std::vector<TColor> Picture = Colours(Source);
        Paint(Target, 2, false, clBlack);
        Target.SetSize(C.TargetWidth, C.TargetHeight);
        Target.Canvas().Brush.Color = clRed;
        Target.Canvas().FillRect(Rect(0, 0, C.TargetWidth, C.TargetHeight));
        Target.Canvas().CopyMode = C.Mode;
        const TPixel* SourceMemory = Source.Surface().Pixels().Bits;
        Target.Canvas().DrawDisposing(Source);
        EXPECT_EQ(Target.Surface().PixelsToRead().Bits == SourceMemory, C.Moves) << C.What;
        for (int Y = 0; Y < C.TargetHeight; ++Y)
            for (int X = 0; X < C.TargetWidth; ++X) {
                const TColor Want = X >= W || Y >= H      ? clRed
                                    : C.Mode == SRCINVERT ? Picture[Y * W + X] ^ clRed
                                                          : Picture[Y * W + X];
                EXPECT_EQ(Target.PixelColor(X, Y), Want) << C.What << " at " << X << "," << Y;
            }
    }
    // Onto a view of plain memory, the picture is copied.
    std::vector<TPixel> Memory(W * H, 0);
    TSurface View(TPixmap{Memory.data(), W, H, W});
    TCanvas Screen(View);
    TBitmap Source;
    Paint(Source, 3, false, clBlack);
    const std::vector<TColor> Picture = Colours(Source);
    Screen.DrawDisposing(Source);
    for (int I = 0; I < W * H; ++I)
        EXPECT_EQ(TColor(RGBFromPixel(Memory[I])), Picture[I]) << "view pixel " << I;
}

namespace {

// A picture with every kind of pixel a chart has: paper, a uniform-breaking frame, text.
void DrawPicture(TBitmap& B, int Width, int Height) {
    B.SetSize(Width, Height);
    TCanvas& C = B.Canvas();
    C.Brush.Color = clSilver;
    C.FillRect(Rect(0, 0, Width, Height));
    C.Pen.Width = 2;
    C.Brush.Color = clBlue;
    C.Rectangle(3, 3, 20, 18);
    C.Font.Name = "Arial";
    C.Font.Color = clYellow;
    C.Brush.Color = clNavy;
    C.TextOut(22, 4, "Ag9");
}

enum class TTarget { BlackUniform, BlackWrittenOut, BlackOtherSize, Coloured };

} // namespace

// Under SRCINVERT the hand-over of the drawn bitmap's pixels (onto a bitmap black throughout)
// must give exactly what the exclusive-or gives, and every other target must still get the
// exclusive-or.
TEST(CopyTest, DrawDisposingMatchesTheExclusiveOrOnEveryTarget) {
    constexpr int PW = 48, PH = 24;
    for (TTarget Kind : {TTarget::BlackUniform, TTarget::BlackWrittenOut, TTarget::BlackOtherSize,
                         TTarget::Coloured}) {
        SCOPED_TRACE(static_cast<int>(Kind));
        TBitmap Target;
        Target.SetSize(Kind == TTarget::BlackOtherSize ? PW + 5 : PW, PH);
        if (Kind == TTarget::BlackWrittenOut) Target.Surface().Pixels();
        if (Kind == TTarget::Coloured) {
            Target.Canvas().Brush.Color = clTeal;
            Target.Canvas().FillRect(Rect(0, 0, PW / 2, PH));
        }
        TBitmap Source;
        DrawPicture(Source, PW, PH);
        const std::vector<TColor> Picture = Colours(Source);

        // What the exclusive-or gives, pixel by pixel.
        std::vector<TColor> Expected;
        for (int Y = 0; Y < Target.Height(); ++Y)
            for (int X = 0; X < Target.Width(); ++X)
                Expected.push_back(X < PW ? Target.PixelColor(X, Y) ^ Picture[Y * PW + X]
                                          : Target.PixelColor(X, Y));

        Target.Canvas().CopyMode = SRCINVERT;
        Target.Canvas().DrawDisposing(Source);
        EXPECT_EQ(Colours(Target), Expected);
        EXPECT_EQ(Target.Canvas().CopyMode, SRCINVERT);
    }
}
