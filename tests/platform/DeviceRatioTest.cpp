// The canvas at a device pixel ratio: the rules that Canvas.h states, on small bitmaps.
#include "tests/support/PixelPicture.h"
#include <karvo/platform/Bitmap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace karvo;

namespace {

constexpr int W = 24, H = 16;

struct TStep {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
};

// Axis-parallel drawing steps, each touching the bitmap's edges somewhere.
const TStep Steps[] = {
    {"FillRect", [](TCanvas& C) { C.FillRect(Rect(3, 2, 11, 9)); }},
    {"Rectangle, pen 1", [](TCanvas& C) { C.Rectangle(2, 3, 20, 12); }},
    {"Rectangle, pen 3, clear",
     [](TCanvas& C) {
         C.Pen.Width = 3;
         C.Brush.Style = bsClear;
         C.Rectangle(-2, 1, 9, 18);
     }},
    {"LineTo, pen 2",
     [](TCanvas& C) {
         C.Pen.Width = 2;
         C.MoveTo(1, 5);
         C.LineTo(23, 5);
         C.LineTo(23, 0);
     }},
    {"Polyline",
     [](TCanvas& C) {
         C.Polyline({{4, 14}, {4, 2}, {18, 2}, {18, 30}});
     }},
    {"Polygon, a rectangle",
     [](TCanvas& C) {
         C.Polygon({{5, 4}, {15, 4}, {15, 10}, {5, 10}});
     }},
    {"DrawFocusRect", [](TCanvas& C) { C.DrawFocusRect(Rect(1, 1, 22, 15)); }},
    // Device pixels are copied: by a multiple of 4 logical pixels every ratio here puts a
    // block onto a block of the same size.
    {"CopyRect",
     [](TCanvas& C) {
         C.FillRect(Rect(0, 0, 6, 6));
         C.CopyRect(Rect(8, 8, 30, 14), C, Rect(0, 4, 20, 10));
     }},
};

std::vector<TColor> Drawn(const TStep& Step, double Ratio) {
    TBitmap B;
    B.SetDeviceRatio(Ratio);
    PixelPicture::Prepare(B, W, H);
    Step.Draw(B.Canvas());
    return PixelPicture::Colours(B);
}

// At ratio r every axis-parallel step paints exactly the picture at 1 enlarged: each device
// pixel has the colour of the logical pixel whose block holds it.
TEST(DeviceRatioTest, AxisParallelStepsPaintTheEnlargedPicture) {
    for (const TStep& Step : Steps) {
        const std::vector<TColor> One = Drawn(Step, 1);
        for (double R : {1.25, 1.5, 2.0, 3.0}) {
            const std::vector<TColor> At = Drawn(Step, R);
            const int Dw = int(DeviceCoordinate(W, R)), Dh = int(DeviceCoordinate(H, R));
            ASSERT_EQ(At.size(), std::size_t(Dw) * std::size_t(Dh));
            int Wrong = 0;
            for (int Y = 0; Y < H; ++Y)
                for (int X = 0; X < W; ++X)
                    for (auto Dy = DeviceCoordinate(Y, R); Dy < DeviceCoordinate(Y + 1, R); ++Dy)
                        for (auto Dx = DeviceCoordinate(X, R); Dx < DeviceCoordinate(X + 1, R);
                             ++Dx)
                            Wrong += At[std::size_t(Dy * Dw + Dx)] != One[std::size_t(Y * W + X)];
            EXPECT_EQ(Wrong, 0) << Step.Name << " at " << R;
        }
    }
}

// A hatch keeps 8 device pixels between its lines, at any ratio: the device's own pattern within
// the device blocks of the logical rectangle, as a printer's hatch is.
TEST(DeviceRatioTest, HatchCellsAreDevicePixels) {
    for (double R : {1.5, 2.0, 3.0}) {
        TBitmap B;
        B.SetDeviceRatio(R);
        PixelPicture::Prepare(B, W, H);
        B.Canvas().Brush.Style = bsCross;
        B.Canvas().FillRect(Rect(3, 2, 11, 9));
        const auto In = [&](std::int64_t D, int L, int Rt) {
            return D >= DeviceCoordinate(L, R) && D < DeviceCoordinate(Rt, R);
        };
        int Wrong = 0;
        for (int Y = 0; Y < int(DeviceCoordinate(H, R)); ++Y)
            for (int X = 0; X < int(DeviceCoordinate(W, R)); ++X) {
                const bool Ink = In(X, 3, 11) && In(Y, 2, 9) && (X % 8 == 0 || Y % 8 == 0);
                Wrong += B.PixelColor(X, Y) != (Ink ? clRed : clWhite);
            }
        EXPECT_EQ(Wrong, 0) << "at " << R;
    }
}

// A slanted line runs between the middle pixels of its ends' blocks with a pen r times wider.
TEST(DeviceRatioTest, SlantedLineAtDeviceResolution) {
    TBitmap B;
    B.SetDeviceRatio(2);
    PixelPicture::Prepare(B, W, H);
    B.Canvas().MoveTo(2, 3);
    B.Canvas().LineTo(12, 8);
    EXPECT_EQ(B.PixelColor(5, 7), clBlack);   // the middle of (2, 3)'s block
    EXPECT_EQ(B.PixelColor(25, 17), clWhite); // the end's middle is left out
    // A 2 x 2 square pen along it: each column in between has two or three black pixels.
    for (int X = 7; X < 24; ++X) {
        int Black = 0;
        for (int Y = 0; Y < 2 * H; ++Y)
            Black += B.PixelColor(X, Y) == clBlack;
        EXPECT_TRUE(Black == 2 || Black == 3) << X << ": " << Black;
    }
}

// Text takes the font at r times its pixel size; what it measures stays logical. The ink is
// r times as wide and tall, starts r times as far in, and is drawn at the device's resolution,
// not enlarged from the picture at 1.
TEST(DeviceRatioTest, TextIsMeasuredLogicallyAndDrawnLarger) {
    struct TInk {
        int Left = INT_MAX, Top = INT_MAX, Right = -1, Bottom = -1;
    };
    const auto Draw = [](TBitmap& B, double Ratio) {
        B.SetDeviceRatio(Ratio);
        PixelPicture::Prepare(B, 80, 20);
        B.Canvas().Font.Name = "Arial";
        B.Canvas().Font.Size = 12;
        B.Canvas().Brush.Color = clWhite;
        B.Canvas().TextOut(4, 2, "Mole");
        TInk Ink;
        for (int Y = 0; Y < B.Surface().Height(); ++Y)
            for (int X = 0; X < B.Surface().Width(); ++X)
                if (B.PixelColor(X, Y) != clWhite)
                    Ink = {std::min(Ink.Left, X), std::min(Ink.Top, Y), std::max(Ink.Right, X + 1),
                           std::max(Ink.Bottom, Y + 1)};
        return Ink;
    };
    TBitmap One;
    const TInk At1 = Draw(One, 1);
    ASSERT_GT(At1.Right, At1.Left);
    for (const double R : {1.5, 2.0, 3.0}) {
        SCOPED_TRACE(R);
        TBitmap B;
        const TInk At = Draw(B, R);
        EXPECT_EQ(B.Canvas().TextWidth("Mole"), One.Canvas().TextWidth("Mole"));
        EXPECT_EQ(B.Canvas().TextHeight("Mole"), One.Canvas().TextHeight("Mole"));
        // Hinting moves an edge by a pixel or so at each size.
        const double Slack = R + 1;
        EXPECT_NEAR(At.Right - At.Left, R * (At1.Right - At1.Left), 2 * Slack);
        EXPECT_NEAR(At.Bottom - At.Top, R * (At1.Bottom - At1.Top), 2 * Slack);
        EXPECT_NEAR(At.Left, R * At1.Left, Slack);
        EXPECT_NEAR(At.Top, R * At1.Top, Slack);
        // Not enlarged: some device row differs from the one above it within one logical row.
        bool Distinct = false;
        for (int Y = At.Top + 1; Y < At.Bottom && !Distinct; ++Y)
            for (int X = At.Left; X < At.Right && !Distinct; ++X)
                Distinct = DeviceCoordinate(int(Y / R), R) < Y &&
                           B.PixelColor(X, Y) != B.PixelColor(X, Y - 1);
        EXPECT_TRUE(Distinct);
    }
}

// Below a ratio of 1 a stroke keeps at least one device pixel: a 1-pixel line on any row or
// column never vanishes.
TEST(DeviceRatioTest, StrokesBelowRatioOneKeepADevicePixel) {
    for (const double R : {0.5, 0.75}) {
        // Every row and column, the last ones too (at 0.5 the last row rounds to the edge).
        for (int K = 0; K < W; ++K) {
            SCOPED_TRACE(std::to_string(R) + " at " + std::to_string(K));
            for (const bool Across : {true, false}) {
                if (Across && K >= H) continue;
                TBitmap B;
                B.SetDeviceRatio(R);
                PixelPicture::Prepare(B, W, H);
                B.Canvas().MoveTo(Across ? 1 : K, Across ? K : 1);
                B.Canvas().LineTo(Across ? W - 1 : K, Across ? K : H - 1);
                const std::vector<TColor> Pixels = PixelPicture::Colours(B);
                EXPECT_NE(std::count(Pixels.begin(), Pixels.end(), clBlack), 0) << Across;
            }
        }
    }
}

// Sizes are logical and the limits count device pixels; a refused size or ratio leaves the
// bitmap as it was. Ratios no canvas takes are held to sane ones.
TEST(DeviceRatioTest, BitmapSizesAndRatios) {
    TBitmap B;
    B.SetDeviceRatio(1.5);
    B.SetSize(101, 7);
    EXPECT_EQ(B.Width(), 101);
    EXPECT_EQ(B.Surface().Width(), 152); // 151.5 rounded half up
    EXPECT_EQ(B.Surface().Height(), 11);
    B.SetSize(20000, 7); // 30000 device pixels: fits
    EXPECT_THROW(B.SetDeviceRatio(2), EOutOfResources);
    EXPECT_EQ(B.DeviceRatio(), 1.5);
    EXPECT_EQ(B.Surface().Width(), 30000);
    EXPECT_THROW(B.SetSize(22000, 7), EOutOfResources);
    EXPECT_EQ(B.Width(), 20000);

    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> Sane[] = {{1.25, 1.25}, {8, 8},   {0.5, 0.5}, {0, 1},
                                              {-2, 1},      {NaN, 1}, {9, 8},     {Inf, 8}};
    for (auto [Given, Taken] : Sane) {
        EXPECT_EQ(SaneDeviceRatio(Given), Taken) << Given;
        TCanvas C;
        C.SetDeviceRatio(Given);
        EXPECT_EQ(C.DeviceRatio(), Taken) << Given;
    }
}

} // namespace
