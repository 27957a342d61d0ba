// A bitmap records colours of whole bands and of the whole surface without writing them; every
// operation must still give exactly the pixels of a surface whose memory is always written.
#include <karvo/platform/Bitmap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <span>
#include <vector>

using namespace karvo;

namespace {

// A surface over plain memory: every pixel is written as it is drawn.
struct TPlain {
    TPlain(int W, int H)
        : Memory(std::size_t(W) * H, 0), Surface(TPixmap{Memory.data(), W, H, W}) {}
    std::vector<TPixel> Memory;
    TSurface Surface;
    TCanvas Canvas{Surface};
};

// The same drawing on two bitmaps (the lazy side) and on two plain surfaces (the literal side).
class TTwins {
public:
    TTwins(int W, int H, std::mt19937& Random)
        : FW(W), FH(H), FRandom(Random), FPlain{TPlain(W, H), TPlain(W, H)} {
        for (TBitmap& B : FLazy)
            B.SetSize(W, H);
    }

    // One random operation on the same canvas of both sides.
    void Step() {
        const int Which = int(FRandom() % 2);
        TCanvas& Lazy = FLazy[Which].Canvas();
        TCanvas& Plain = FPlain[Which].Canvas;
        const TPoint P[4] = {Point(), Point(), Point(), Point()};
        // Few colours, so that fills often meet their own colour.
        const TColor Colours[] = {clBlack, clWhite, clSilver, clRed, TColor(FRandom() & 0xFFFFFF)};
        const TColor Pen = Colours[FRandom() % 5], Brush = Colours[FRandom() % 5];
        const int PenWidth = 1 + int(FRandom() % 3);
        // Clear, solid or one of the hatches.
        const TBrushStyle Style = std::array{bsClear,     bsSolid, bsSolid,    bsSolid,
                                             bsFDiagonal, bsCross, bsDiagCross}[FRandom() % 7];
        const TCopyMode Mode = std::array{SRCCOPY, SRCINVERT, BLACKNESS}[FRandom() % 3];
        const int Kind = int(FRandom() % 11);
        if (Kind == 9) { // a host shows it: the memory is made to hold every pixel
            FLazy[Which].Surface().PixelsToRead();
            return;
        }
        if (Kind == 10) { // freed and made again: the memory comes back with what it held
            FLazy[Which].SetSize(0, 0);
            FLazy[Which].SetSize(FW, FH);
            std::fill(FPlain[Which].Memory.begin(), FPlain[Which].Memory.end(), 0);
            FPlain[Which].Surface.Attach(TPixmap{FPlain[Which].Memory.data(), FW, FH, FW});
            return;
        }
        const std::size_t Corners = 3 + FRandom() % 2;
        const TPoint Box[4] = {P[0], {P[1].X, P[0].Y}, P[1], {P[0].X, P[1].Y}};
        const bool Boxed = FRandom() % 2 == 0;
        for (TCanvas* C : {&Lazy, &Plain}) {
            C->Pen.Color = Pen;
            C->Pen.Width = PenWidth;
            C->Brush.Color = Brush;
            C->Brush.Style = Style;
            C->Font.Color = Pen;
            C->CopyMode = Mode;
            TCanvas& Other = C == &Lazy ? FLazy[1 - Which].Canvas() : FPlain[1 - Which].Canvas;
            switch (Kind) {
            case 0:
                C->FillRect(Rect(P[0].X, P[0].Y, P[1].X, P[1].Y));
                break;
            case 1: // the whole surface
                C->FillRect(Rect(0, 0, FW, FH));
                break;
            case 2:
                C->Rectangle(P[0].X, P[0].Y, P[1].X, P[1].Y);
                break;
            case 3:
                C->Polygon(Boxed ? std::span(Box) : std::span(P, Corners));
                break;
            case 4:
                C->MoveTo(P[0].X, P[0].Y), C->LineTo(P[1].X, P[1].Y);
                C->Polyline({P[1], {P[1].X, P[2].Y}, {P[2].X, P[2].Y}});
                break;
            case 5:
                C->TextOut(P[0].X, P[0].Y, "Mole 9%");
                break;
            case 6: // from the other canvas, shifted
                C->CopyRect(Rect(P[0].X, P[0].Y, P[0].X + FW, P[0].Y + FH), Other,
                            Rect(P[1].X, P[1].Y, P[1].X + FW, P[1].Y + FH));
                break;
            case 7: // within itself, overlapping
                C->CopyRect(Rect(P[0].X, P[0].Y, P[1].X, P[1].Y), *C,
                            Rect(P[2].X, P[2].Y, P[2].X + FW, P[2].Y + FH));
                break;
            case 8: // the whole surface, as the chart's paint does
                C->Draw(0, 0, C == &Lazy ? FLazy[1 - Which] : FLazyView(1 - Which));
                break;
            }
        }
    }

    void ExpectSame(const char* When) {
        for (int I = 0; I < 2; ++I)
            for (int Y = 0; Y < FH; ++Y)
                for (int X = 0; X < FW; ++X)
                    ASSERT_EQ(FLazy[I].Surface().PixelAt(X, Y), FPlain[I].Memory[Y * FW + X])
                        << When << ": bitmap " << I << " at " << X << "," << Y;
    }

    // The memory made to hold every pixel: as a host reads it, the colours staying recorded,
    // or as a caller that changes the pixels gets it.
    void ExpectSameInMemory(bool ToRead) {
        for (int I = 0; I < 2; ++I) {
            TSurface& S = FLazy[I].Surface();
            const TConstPixmap P = ToRead ? S.PixelsToRead() : S.Pixels();
            for (int Y = 0; Y < FH; ++Y)
                for (int X = 0; X < FW; ++X)
                    ASSERT_EQ(P.Row(Y)[X], FPlain[I].Memory[Y * FW + X]) << "at " << X << "," << Y;
        }
    }

    // Copies both sides onto plain screens, as a paint ends: the screens' memory must agree.
    void ExpectSameOnScreen() {
        TPlain LazyScreen(FW, FH), PlainScreen(FW, FH);
        LazyScreen.Canvas.Draw(0, 0, FLazy[0]);
        TBitmap& Copy = FLazyView(0);
        PlainScreen.Canvas.Draw(0, 0, Copy);
        EXPECT_EQ(LazyScreen.Memory, PlainScreen.Memory);
    }

    void Swap() {
        FLazy[0].SwapPixels(FLazy[1]);
        std::swap_ranges(FPlain[0].Memory.begin(), FPlain[0].Memory.end(),
                         FPlain[1].Memory.begin());
        // Memory changed behind the canvases: attached again, they know nothing of it.
        for (TPlain& P : FPlain)
            P.Surface.Attach(TPixmap{P.Memory.data(), FW, FH, FW});
    }

private:
    TPoint Point() { return {int(FRandom() % (FW + 20)) - 10, int(FRandom() % (FH + 10)) - 5}; }

    // A bitmap holding a plain side's pixels, for the operations that take a bitmap.
    TBitmap& FLazyView(int I) {
        FScratch.SetSize(FW, FH);
        const TPixmap& P = FScratch.Surface().PixelsToOverwrite();
        for (int Y = 0; Y < FH; ++Y)
            for (int X = 0; X < FW; ++X)
                P.Row(Y)[X] = FPlain[I].Memory[Y * FW + X];
        return FScratch;
    }

    int FW, FH;
    std::mt19937& FRandom;
    TBitmap FLazy[2];
    TPlain FPlain[2];
    TBitmap FScratch;
};

// Sizes below, across and well beyond a band, each with a few hundred random operations.
TEST(SurfaceBandsTest, RandomDrawingMatchesPlainMemory) {
    std::mt19937 Random(11);
    for (auto [W, H] : {std::pair{1, 1}, {5, 3}, {31, 4}, {33, 7}, {64, 5}, {97, 12}, {150, 9}}) {
        TTwins Twins(W, H, Random);
        for (int I = 0; I < 400; ++I) {
            Twins.Step();
            if (I % 50 == 49) Twins.Swap();
            if (I % 20 == 0) Twins.ExpectSame("drawing");
            if (I % 30 == 0) Twins.ExpectSameInMemory(true);
            if (::testing::Test::HasFatalFailure()) return;
        }
        Twins.ExpectSame("end");
        Twins.ExpectSameOnScreen();
        Twins.ExpectSameInMemory(false);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Past 16 MiB a shown bitmap's bands are written around the caches; the last band of each row
// is narrower.
TEST(SurfaceBandsTest, RandomDrawingOnALargeSurfaceMatchesPlainMemory) {
    std::mt19937 Random(5);
    TTwins Twins(2088, 2010, Random);
    for (int I = 0; I < 120; ++I) {
        Twins.Step();
        if (I % 40 == 39) Twins.Swap();
        if (I % 30 == 0) Twins.ExpectSameInMemory(true);
        if (::testing::Test::HasFatalFailure()) return;
    }
    Twins.ExpectSame("end");
    Twins.ExpectSameInMemory(true);
}

// Bars as the chart paints them: wide pens down the edges of each, and a body whose height
// changes with the step; on some steps a slanted stroke makes a new pattern on every row.
void PaintBars(TCanvas& C, int Step) {
    C.Brush.Color = clWhite;
    C.FillRect(Rect(0, 0, 2048, 2048));
    for (int I = 0; I < 3; ++I) {
        const int L = 100 + 650 * I + Step % 2, R = L + 500, Top = 100, Bottom = 1900;
        C.Pen.Width = 3;
        C.Pen.Color = clWhite;
        C.Brush.Color = clSilver;
        C.Rectangle(L + 2, Bottom - 1, R - 1, Top + 1);
        C.Pen.Color = clMaroon;
        C.Polyline({{L + 4, Bottom - 2}, {R - 2, Bottom - 2}, {R - 2, Top + 3}});
        C.Pen.Width = 1;
        C.Pen.Color = clBlack;
        C.Polyline({{L, Bottom}, {R, Bottom}, {R, Top}, {L, Top}, {L, Bottom}});
        C.Brush.Color = I == 1 ? clRed : clNavy;
        C.FillRect(Rect(L + 4, 300 + (Step * 397 + I * 211) % 1400, R - 3, Bottom - 3));
    }
    if (Step % 3 == 2) {
        C.Pen.Width = 2;
        C.MoveTo(30, 0);
        C.LineTo(1500, 2047);
    }
}

// Bands that strokes cross are kept as patterns on a bitmap this large; a repaint through
// recycled memory that is known to hold some of them, shown as a host shows it, must give
// exactly the plain pixels, also where the patterns ran out.
TEST(SurfaceBandsTest, RepaintedBarsOnALargeBitmapMatchPlainMemory) {
    constexpr int W = 2048, H = 2048; // the least that keeps patterns
    TBitmap Screen;
    Screen.SetSize(W, H);
    for (const int Step : {0, 1, 1, 2, 3, 1, 4, 5, 5}) {
        {
            TBitmap Drawing;
            Drawing.SetSize(W, H);
            PaintBars(Drawing.Canvas(), Step);
            Screen.Canvas().DrawDisposing(Drawing);
        }
        const TConstPixmap Shown = Screen.Surface().PixelsToRead();
        TPlain Plain(W, H);
        PaintBars(Plain.Canvas, Step);
        for (int Y = 0; Y < H; ++Y)
            ASSERT_TRUE(std::equal(Shown.Row(Y), Shown.Row(Y) + W, &Plain.Memory[Y * W]))
                << "step " << Step << ", row " << Y;
    }
}

// What the chart's paint relies on: fills of whole bands and of the whole surface write
// nothing, and a copy of recorded colours onto a plain screen writes them there.
TEST(SurfaceBandsTest, WholeBandFillsAreRecordedAndCopiedOut) {
    constexpr int W = 100, H = 3;
    TBitmap B;
    B.SetSize(W, H);
    const TPixmap& Memory = B.Surface().PixelsToOverwrite();
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Memory.Row(Y)[X] = 0x123456; // stands for whatever memory held before
    B.Canvas().Brush.Color = clSilver;
    B.Canvas().FillRect(Rect(0, 0, W, H)); // whole surface
    B.Canvas().Brush.Color = clRed;
    B.Canvas().FillRect(Rect(0, 1, W, 2));   // whole bands of one row
    B.Canvas().FillRect(Rect(40, 2, 41, 3)); // one pixel: its band only is written
    EXPECT_EQ(Memory.Row(0)[0], TPixel{0x123456});
    EXPECT_EQ(Memory.Row(1)[50], TPixel{0x123456});
    EXPECT_EQ(Memory.Row(2)[40], PixelOf(clRed));
    EXPECT_EQ(Memory.Row(2)[W - 1], TPixel{0x123456});
    TPlain Screen(W, H);
    Screen.Canvas.Draw(0, 0, B);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            EXPECT_EQ(Screen.Memory[Y * W + X],
                      PixelOf(Y == 1 || (Y == 2 && X == 40) ? clRed : clSilver))
                << X << "," << Y;
}

// A view is drawn plainly: its memory holds every pixel as drawn, so that a mark no canvas made
// is overwritten by every fill that covers it, even of the colour the canvas drew there before.
TEST(SurfaceBandsTest, ViewWritesEveryFill) {
    constexpr int W = 70, H = 2;
    TPlain Screen(W, H);
    TCanvas& C = Screen.Canvas;
    const auto At = [&](int X, int Y) { return Screen.Memory[std::size_t(Y) * W + X]; };
    C.Brush.Color = clSilver;
    for (const TRect& R : {Rect(0, 0, W, H), Rect(36, 0, 38, 1), Rect(64, 1, 70, 2)}) {
        C.FillRect(Rect(0, 0, W, H));
        Screen.Memory[36] = Screen.Memory[W + 69] = 0x123456;
        C.FillRect(R);
        EXPECT_EQ(At(36, 0) == PixelOf(clSilver), R.Left <= 36 && R.Top == 0) << R.Left;
        EXPECT_EQ(At(69, 1) == PixelOf(clSilver), R.Right == W) << R.Left;
    }
}

// A copy onto a view, at offsets that keep the bands of both alike and at others: the view
// gets the source's pixels, and what it then knows of its bands' colours stays true.
TEST(SurfaceBandsTest, CopyOntoAViewKeepsWhatItKnowsTrue) {
    constexpr int W = 100, H = 3, VW = 140;
    struct TCase {
        int X, SX, Cols;
    };
    for (const TCase& K : {TCase{0, 0, W}, TCase{32, 0, W}, TCase{37, 5, 60}, TCase{0, 32, 50},
                           TCase{64, 96, 4}, TCase{3, 0, W}}) {
        TBitmap B;
        B.SetSize(W, H);
        TCanvas& BC = B.Canvas();
        BC.Brush.Color = clSilver;
        BC.FillRect(Rect(0, 0, W, H));
        BC.Brush.Color = clRed;
        BC.FillRect(Rect(0, 1, W, 2));    // whole bands of one row take another colour
        BC.FillRect(Rect(40, 2, 41, 3));  // one band written
        BC.FillRect(Rect(70, 0, 100, 1)); // part of a band and a short last band
        TPlain Screen(VW, H);
        TCanvas& C = Screen.Canvas;
        C.Brush.Color = clSilver;
        C.FillRect(Rect(0, 0, VW, H)); // every band known silver
        C.CopyRect(Rect(K.X, 0, K.X + K.Cols, H), BC, Rect(K.SX, 0, K.SX + K.Cols, H));
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < VW; ++X) {
                const bool Copied = X >= K.X && X < K.X + K.Cols;
                const TPixel Want =
                    Copied ? B.Surface().PixelAt(X - K.X + K.SX, Y) : PixelOf(clSilver);
                ASSERT_EQ(Screen.Memory[std::size_t(Y) * VW + X], Want)
                    << "copy to " << K.X << " from " << K.SX << ": " << X << "," << Y;
            }
        // A band wrongly taken to hold silver or red would keep other pixels here.
        for (TColor Colour : {clRed, clSilver}) {
            C.Brush.Color = Colour;
            C.FillRect(Rect(0, 0, VW, H));
            EXPECT_EQ(std::count(Screen.Memory.begin(), Screen.Memory.end(), PixelOf(Colour)),
                      VW * H)
                << "copy to " << K.X << " from " << K.SX;
        }
    }
}

} // namespace
