// Pixel rules of the canvas primitives, and the invariants of clipping.
#include "tests/support/PixelPicture.h"
#include "tests/support/SentinelSurface.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <vector>

using namespace karvo;

namespace {

// One drawing and the picture it must give. Expected holds one character per pixel and a newline
// after each row: '.' is white, '#' black, 'r' red and 'b' blue. Name becomes part of the test's
// name, so it must be unique and made of letters, digits and underscores.
struct TPictureCase {
    const char* Name;
    int Width;
    int Height;
    std::function<void(TCanvas&)> Draw;
    const char* Expected;
};

// Black pen of width 1, solid red brush, on white.
const TPictureCase PictureCases[] = {
    {"LineToLeavesEndPointUnpainted", 8, 3, [](TCanvas& C) { C.MoveTo(1, 1), C.LineTo(5, 1); },
     "........\n"
     ".####...\n"
     "........\n"},
    {"LineToBackwards", 8, 3, [](TCanvas& C) { C.MoveTo(5, 1), C.LineTo(1, 1); },
     "........\n"
     "..####..\n"
     "........\n"},
    {"LineToVertical", 3, 4, [](TCanvas& C) { C.MoveTo(1, 0), C.LineTo(1, 3); },
     ".#.\n"
     ".#.\n"
     ".#.\n"
     "...\n"},
    {"LineToDiagonal", 5, 5, [](TCanvas& C) { C.MoveTo(0, 0), C.LineTo(4, 4); },
     "#....\n"
     ".#...\n"
     "..#..\n"
     "...#.\n"
     ".....\n"},
    {"LineToShallow", 7, 3, [](TCanvas& C) { C.MoveTo(0, 0), C.LineTo(6, 2); },
     "##.....\n"
     "..###..\n"
     ".....#.\n"},
    {"LineToZeroLengthPaintsNothing", 3, 3, [](TCanvas& C) { C.MoveTo(1, 1), C.LineTo(1, 1); },
     "...\n"
     "...\n"
     "...\n"},
    {"Pen3HorizontalLine", 8, 5,
     [](TCanvas& C) { C.Pen.Width = 3, C.MoveTo(2, 2), C.LineTo(5, 2); },
     "........\n"
     ".#####..\n"
     ".#####..\n"
     ".#####..\n"
     "........\n"},
    {"Pen2HorizontalLineExtendsUpAndLeft", 8, 5,
     [](TCanvas& C) { C.Pen.Width = 2, C.MoveTo(2, 2), C.LineTo(5, 2); },
     "........\n"
     ".####...\n"
     ".####...\n"
     "........\n"
     "........\n"},
    {"Pen3Diagonal", 8, 7, [](TCanvas& C) { C.Pen.Width = 3, C.MoveTo(2, 2), C.LineTo(5, 5); },
     "........\n"
     ".###....\n"
     ".####...\n"
     ".#####..\n"
     "..####..\n"
     "...###..\n"
     "........\n"},
    {"RectangleSwappedCorners", 8, 5, [](TCanvas& C) { C.Rectangle(6, 4, 1, 0); },
     ".#####..\n"
     ".#rrr#..\n"
     ".#rrr#..\n"
     ".#####..\n"
     "........\n"},
    {"RectangleClearBrushIsNotFilled", 8, 5,
     [](TCanvas& C) { C.Brush.Style = bsClear, C.Rectangle(1, 0, 6, 4); },
     ".#####..\n"
     ".#...#..\n"
     ".#...#..\n"
     ".#####..\n"
     "........\n"},
    {"RectanglePen3CentredOnOutline", 12, 11,
     [](TCanvas& C) { C.Pen.Width = 3, C.Rectangle(2, 2, 10, 9); },
     "............\n"
     ".##########.\n"
     ".##########.\n"
     ".##########.\n"
     ".###rrrr###.\n"
     ".###rrrr###.\n"
     ".###rrrr###.\n"
     ".##########.\n"
     ".##########.\n"
     ".##########.\n"
     "............\n"},
    {"RectanglePen2", 12, 11, [](TCanvas& C) { C.Pen.Width = 2, C.Rectangle(2, 2, 10, 9); },
     "............\n"
     ".#########..\n"
     ".#########..\n"
     ".##rrrrr##..\n"
     ".##rrrrr##..\n"
     ".##rrrrr##..\n"
     ".##rrrrr##..\n"
     ".#########..\n"
     ".#########..\n"
     "............\n"
     "............\n"},
    {"RectanglePen3InItsBrushColourKeepsItsOuterPixels", 12, 11,
     [](TCanvas& C) { C.Pen.Color = clRed, C.Pen.Width = 3, C.Rectangle(2, 2, 10, 9); },
     "............\n"
     ".rrrrrrrrrr.\n"
     ".rrrrrrrrrr.\n"
     ".rrrrrrrrrr.\n"
     ".rrrrrrrrrr.\n"
     ".rrrrrrrrrr.\n"
     ".rrrrrrrrrr.\n"
     ".rrrrrrrrrr.\n"
     ".rrrrrrrrrr.\n"
     ".rrrrrrrrrr.\n"
     "............\n"},
    {"RectangleEmptyDrawsNothing", 4, 3, [](TCanvas& C) { C.Rectangle(1, 1, 1, 3); },
     "....\n"
     "....\n"
     "....\n"},
    {"PolygonTriangleFilledThenOutlined", 9, 6,
     [](TCanvas& C) {
         // The outline closes itself: the edge from (4, 4) back to (1, 1) is drawn although the
         // first point is not repeated. The pen covers the fill's border, which leaves red at x =
         // 3 to 5 in row 2 and only x = 4 in row 3.
         C.Polygon({{1, 1}, {7, 1}, {4, 4}});
     },
     ".........\n"
     ".#######.\n"
     "..#rrr#..\n"
     "...#r#...\n"
     "....#....\n"
     ".........\n"},
    {"PolygonFillIncludesEdges", 9, 6,
     [](TCanvas& C) {
         // Two colours other than black show which pixels belong to the pen: in row 3 the outline
         // takes x = 3 and x = 5 and leaves one blue pixel between them.
         C.Pen.Color = clRed, C.Brush.Color = clBlue;
         C.Polygon({{1, 1}, {7, 1}, {4, 4}});
     },
     ".........\n"
     ".rrrrrrr.\n"
     "..rbbbr..\n"
     "...rbr...\n"
     "....r....\n"
     ".........\n"},
    {"PolygonBodyCoversItsCorners", 7, 5,
     [](TCanvas& C) {
         // With pen and brush alike the whole body shows. The corners count as painted pixels, so
         // x = 1 to 5 and y = 1 to 3 are blue, while Rectangle leaves out its right and bottom
         // coordinates.
         C.Pen.Color = clBlue, C.Brush.Color = clBlue;
         C.Polygon({{1, 1}, {1, 3}, {5, 3}, {5, 1}});
     },
     ".......\n"
     ".bbbbb.\n"
     ".bbbbb.\n"
     ".bbbbb.\n"
     ".......\n"},
    {"PolylineLastPointUnpainted", 6, 5,
     [](TCanvas& C) {
         // The joint (4, 1) is painted because the second segment starts there; only the end of
         // the whole polyline, (4, 4), stays white.
         C.Polyline({{1, 1}, {4, 1}, {4, 4}});
     },
     "......\n"
     ".####.\n"
     "....#.\n"
     "....#.\n"
     "......\n"},
    {"PolylinePen3SquaresOnThinPixels", 8, 7,
     [](TCanvas& C) {
         // Width 3 adds one pixel on each side of the thin line. The thin pixels end at (5, 4), as
         // (5, 5) is the unpainted last point, so the wide line ends at row 5 and not at row 6.
         C.Pen.Width = 3, C.Polyline({{2, 2}, {5, 2}, {5, 5}});
     },
     "........\n"
     ".######.\n"
     ".######.\n"
     ".######.\n"
     "....###.\n"
     "....###.\n"
     "........\n"},
    {"FillRectExcludesRightAndBottom", 4, 3, [](TCanvas& C) { C.FillRect(Rect(1, 1, 3, 2)); },
     "....\n"
     ".rr.\n"
     "....\n"},
    {"FillRectInvertedOrClearDrawsNothing", 4, 3,
     [](TCanvas& C) {
         // Left 3 is greater than right 1. FillRect does not swap the sides as Rectangle does with
         // its corners; it takes the rectangle as empty.
         C.FillRect(Rect(3, 1, 1, 2));
         C.Brush.Style = bsClear;
         // This covers the whole surface, so a clear brush that painted anything would show.
         C.FillRect(Rect(0, 0, 4, 3));
     },
     "....\n"
     "....\n"
     "....\n"},
    // A hatch's cells start at the surface's origin, not the shape's; its gaps keep the white.
    {"HatchCrossAlignedToTheOrigin", 10, 10,
     [](TCanvas& C) { C.Brush.Style = bsCross, C.FillRect(Rect(1, 1, 10, 10)); },
     "..........\n"
     "........r.\n"
     "........r.\n"
     "........r.\n"
     "........r.\n"
     "........r.\n"
     "........r.\n"
     "........r.\n"
     ".rrrrrrrrr\n"
     "........r.\n"},
    {"HatchDiagCrossRepeatsEvery8", 9, 9,
     [](TCanvas& C) { C.Brush.Style = bsDiagCross, C.FillRect(Rect(0, 0, 9, 9)); },
     "r......rr\n"
     ".r....r..\n"
     "..r..r...\n"
     "...rr....\n"
     "...rr....\n"
     "..r..r...\n"
     ".r....r..\n"
     "r......rr\n"
     "r......rr\n"},
    {"HatchRectangleOutlinedAfterItsHatch", 5, 10,
     [](TCanvas& C) { C.Brush.Style = bsHorizontal, C.Rectangle(0, 0, 5, 10); },
     "#####\n"
     "#...#\n"
     "#...#\n"
     "#...#\n"
     "#...#\n"
     "#...#\n"
     "#...#\n"
     "#...#\n"
     "#rrr#\n"
     "#####\n"},
    {"HatchPolygonInsideItsOutline", 10, 10,
     [](TCanvas& C) {
         // The hatch lines lie at multiples of 8, counted from the surface's origin. Here only x =
         // 8 shows, in rows 1 to 7; at x = 0 the triangle has just its corner, which the outline
         // covers.
         C.Brush.Style = bsVertical, C.Pen.Color = clBlue;
         C.Polygon({{0, 0}, {9, 0}, {9, 9}});
     },
     "bbbbbbbbbb\n"
     ".b......rb\n"
     "..b.....rb\n"
     "...b....rb\n"
     "....b...rb\n"
     ".....b..rb\n"
     "......b.rb\n"
     ".......brb\n"
     "........bb\n"
     ".........b\n"},
    {"HugeHorizontalLine", 10, 3,
     [](TCanvas& C) { C.MoveTo(-2000000000, 1), C.LineTo(2000000000, 1); },
     "..........\n"
     "##########\n"
     "..........\n"},
    {"DiagonalFromIntMinToIntMax", 4, 4,
     [](TCanvas& C) { C.MoveTo(INT_MIN, INT_MIN), C.LineTo(INT_MAX, INT_MAX); },
     "#...\n"
     ".#..\n"
     "..#.\n"
     "...#\n"},
    {"HugeRectangleFillsAndOutlinesOffSurface", 4, 3,
     [](TCanvas& C) { C.Pen.Width = 5, C.Rectangle(INT_MIN, INT_MAX, INT_MAX, INT_MIN); },
     "rrrr\n"
     "rrrr\n"
     "rrrr\n"},
    {"HugePolygon", 4, 3,
     [](TCanvas& C) {
         // Each side is 2^32 - 1 long, more than an int holds, so edge lengths need a wider type.
         // The outline lies far outside and the surface shows only the fill.
         C.Polygon(
             {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}});
     },
     "rrrr\n"
     "rrrr\n"
     "rrrr\n"},
    {"HugePenWidth", 4, 3,
     [](TCanvas& C) { C.Pen.Width = INT_MAX, C.MoveTo(9, 9), C.LineTo(9, 10); },
     "####\n"
     "####\n"
     "####\n"},
};

// The instantiated suite is called Pictures/CanvasTest, so the plain TEST cases below can use the
// name CanvasTest without sharing this fixture.
class CanvasTest : public testing::TestWithParam<TPictureCase> {};

// The picture is compared as a whole, so a stray pixel fails a case just as a missing one does.
TEST_P(CanvasTest, DrawsExactPixels) {
    const TPictureCase& Case = GetParam();
    TBitmap B;
    PixelPicture::Prepare(B, Case.Width, Case.Height);
    Case.Draw(B.Canvas());
    EXPECT_EQ(PixelPicture::Of(B), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Pictures, CanvasTest, testing::ValuesIn(PictureCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(CanvasTest, LineToMovesPenAndPolylineDoesNot) {
    TBitmap B;
    PixelPicture::Prepare(B, 4, 4);
    B.Canvas().MoveTo(1, 1);
    B.Canvas().LineTo(3, 2);
    // The pen position is the end point that was asked for, although LineTo leaves that pixel
    // unpainted. A following LineTo starts there and paints it.
    EXPECT_EQ(B.Canvas().PenPos(), (TPoint{3, 2}));
    B.Canvas().Polyline({{0, 0}, {2, 0}});
    B.Canvas().Polygon({{0, 0}, {2, 0}, {2, 2}});
    EXPECT_EQ(B.Canvas().PenPos(), (TPoint{3, 2}));
}

// An axis-parallel rectangle takes a shortcut; with an extra vertex on an edge it does not.
TEST(CanvasTest, RectangularPolygonMatchesGeneralFill) {
    const TPoint Quad[] = {{1, 1}, {1, 4}, {6, 4}, {6, 1}};
    // The added point (1, 2) lies on the edge from (1, 1) to (1, 4), so the shape is the same and
    // only the number of points differs.
    const TPoint Five[] = {{1, 1}, {1, 2}, {1, 4}, {6, 4}, {6, 1}};
    // Both odd and even widths are needed: an odd pen is centred on the thin line, an even one
    // reaches one pixel further up and left than down and right.
    for (int Width : {1, 2, 3}) {
        TBitmap A, B;
        for (auto [Bitmap, Points] : {std::pair{&A, std::span<const TPoint>(Quad)}, {&B, Five}}) {
            PixelPicture::Prepare(*Bitmap, 8, 6);
            Bitmap->Canvas().Pen.Width = Width;
            Bitmap->Canvas().Pen.Color = clBlue;
            Bitmap->Canvas().Polygon(Points);
        }
        EXPECT_EQ(PixelPicture::Of(A), PixelPicture::Of(B)) << Width;
    }
}

TEST(CanvasTest, SystemColoursResolvedWhenDrawing) {
    TBitmap B;
    PixelPicture::Prepare(B, 2, 1);
    B.Canvas().Brush.Color = clBtnFace;
    B.Canvas().FillRect(Rect(0, 0, 1, 1));
    // The expected colour is resolved here too, so the test holds whatever colour the system name
    // stands for.
    EXPECT_EQ(B.PixelColor(0, 0), TColor(ColorToRGB(clBtnFace)));
    EXPECT_EQ(B.PixelColor(1, 0), clWhite);
}

// Every primitive on a view whose memory has a ring of sentinel pixels around it: none may be
// written, whatever the coordinates.
TEST(CanvasTest, NothingWrittenOutsideTheSurface) {
    constexpr int W = 7, H = 5;
    TSentinelSurface View(W, H, 2, 0x00123456);
    TCanvas C(View.Surface());
    C.Brush.Color = clWhite;
    // A fill of the whole surface may only be recorded as one uniform colour, with no pixel
    // written, so by itself it would not test the clipping.
    C.FillRect(Rect(0, 0, W, H));
    C.FillRect(Rect(-1, 1, W + 1, 2)); // a partial fill writes memory
    C.Brush.Color = clRed;
    // A pen of width 8 reaches 4 pixels up and left and 3 down and right, so lines that start
    // outside the surface can still reach into it.
    for (int Width : {1, 2, 3, 8}) {
        C.Pen.Width = Width;
        C.MoveTo(-3, -3), C.LineTo(W + 3, H + 3);
        C.MoveTo(W + 2, -2), C.LineTo(-2, H + 2);
        // The sides at x = -1, x = W and y = H run just outside the surface. With width 1 they
        // must paint nothing there; wider pens reach across the border and have to be cut.
        C.Polyline({{-1, 0}, {W, 0}, {W, H}, {-1, H}, {-1, -1}});
        C.Rectangle(-2, -2, W + 2, H + 2);
        // The swapped corners give exactly the surface's own rectangle. Its outline runs along the
        // border pixels, so each pen wider than 1 spills over.
        C.Rectangle(W, H, 0, 0);
        C.Polygon({{-3, 2}, {3, -4}, {W + 4, 2}, {3, H + 5}});
        // Both differences are 2^32 - 1 in size, one of them negative, so the stepping and the
        // clipping must not work them out in an int.
        C.MoveTo(INT_MIN, INT_MAX), C.LineTo(INT_MAX, INT_MIN);
    }
    C.FillRect(Rect(-5, -5, W + 5, 3));
    C.Font.Size = 20;
    // The first text starts above and to the left of the surface, the second in its last columns
    // and rows, so between them glyphs are cut on all four sides.
    C.TextOut(-4, -6, "Wqg|");
    C.TextOut(W - 3, H - 4, "Wqg|");
    TBitmap Source;
    // The source is 13x11 against a surface of 7x5. Drawn at (-3, -3) it spans x = -3 to 9 and y =
    // -3 to 7 and so overhangs every side.
    Source.SetSize(W + 6, H + 6);
    Source.Canvas().MoveTo(0, 0), Source.Canvas().LineTo(W, H); // not uniform
    for (TCopyMode Mode : {SRCCOPY, SRCINVERT, BLACKNESS}) {
        C.CopyMode = Mode;
        C.Draw(-3, -3, Source);
        C.CopyRect(Rect(-2, -2, W + 2, H + 2), Source.Canvas(), Rect(0, 0, W + 4, H + 4));
        // Source and target are the same surface, shifted by (3, 3), and both rectangles reach
        // outside it. Reads and writes must be clipped together and keep that shift: pixel (0, 0)
        // goes to (3, 3).
        C.CopyRect(Rect(2, 1, W + 9, H + 9), C, Rect(-1, -2, W + 6, H + 6));
    }
    // The ring is checked once, after all the drawing, so a failure tells where something was
    // written but not which primitive did it.
    if (const auto At = View.FirstWrittenOutside())
        FAIL() << "written at " << At->X << "," << At->Y;
}

// Random primitives with coordinates near the surface and at the ends of the int range: every
// one stays inside the surface. One that walked the whole int range would hang the test until
// the test's time limit (tests/platform/CMakeLists.txt) fails it.
TEST(CanvasTest, ExtremeCoordinatesStayInside) {
    constexpr int W = 9, H = 6;
    TSentinelSurface View(W, H, 1, 0x00ABCDEF);
    TCanvas C(View.Surface());
    // A fixed seed gives the same sequence in every run, so a failure can be repeated.
    std::mt19937 Random(3);
    // Values one step from the ends of the int range catch sums that overflow by adding or
    // subtracting 1; W - 1 and W are the last column inside and the first one outside.
    const int Extremes[] = {INT_MIN, INT_MIN + 1, -1000000000, -2,         -1,          0,      1,
                            W - 1,   W,           H,           1000000000, INT_MAX - 1, INT_MAX};
    // About half the coordinates are extremes and the rest run from -10 to 19, around the 9x6
    // surface, so one shape often mixes both. The cast to int comes before the subtraction because
    // the generator's numbers are unsigned and would wrap below zero.
    auto Coord = [&]() -> int {
        return Random() % 2 ? Extremes[Random() % std::size(Extremes)] : int(Random() % 30) - 10;
    };
    // The primitives take turns by I % 6, which gives 500 rounds to each.
    for (int I = 0; I < 3000; ++I) {
        C.Pen.Width = 1 + int(Random() % 4);
        C.Pen.Color = TColor(Random() & 0xFFFFFF);
        C.Brush.Color = TColor(Random() & 0xFFFFFF);
        const TPoint P[4] = {
            {Coord(), Coord()}, {Coord(), Coord()}, {Coord(), Coord()}, {Coord(), Coord()}};
        switch (I % 6) {
        case 0:
            C.MoveTo(P[0].X, P[0].Y), C.LineTo(P[1].X, P[1].Y);
            break;
        case 1:
            C.Rectangle(P[0].X, P[0].Y, P[1].X, P[1].Y);
            break;
        case 2:
            C.Polygon(std::span(P, 3 + I % 2));
            break;
        case 3:
            C.Polyline(P);
            break;
        case 4:
            C.FillRect(Rect(P[0].X, P[0].Y, P[1].X, P[1].Y));
            break;
        case 5: { // more vertices than the fill keeps off the heap
            // Random points make an outline that crosses itself, so a single row can meet many of
            // the 40 edges.
            std::vector<TPoint> Many(40);
            for (TPoint& Q : Many)
                Q = {Coord(), Coord()};
            C.Polygon(Many);
            break;
        }
        }
    }
    if (const auto At = View.FirstWrittenOutside())
        FAIL() << "written at " << At->X << "," << At->Y;
}

TEST(CanvasTest, EmptySurfacesDrawNothing) {
    // A bitmap with only one side of zero has no pixels either, but it must keep the other side,
    // as the size checks at the end of the loop confirm.
    for (auto [W, H] : {std::pair{0, 0}, {0, 4}, {4, 0}}) {
        TBitmap B;
        B.SetSize(W, H);
        TCanvas& C = B.Canvas();
        C.Pen.Width = 3;
        C.MoveTo(-5, -5), C.LineTo(5, 5);
        C.Rectangle(-1, -1, 3, 3);
        C.Polygon({{0, 0}, {3, 0}, {0, 3}});
        C.Polyline({{0, 0}, {3, 3}});
        C.FillRect(Rect(0, 0, 4, 4));
        C.TextOut(0, 0, "Text");
        // The bitmap is both source and target here, and both are empty.
        C.Draw(0, 0, B);
        EXPECT_EQ(B.Width(), W);
        EXPECT_EQ(B.Height(), H);
    }
    // A canvas made without a surface accepts the same calls and draws nothing; Surface() can
    // still be asked and reports width 0.
    TCanvas Nothing;
    Nothing.MoveTo(0, 0), Nothing.LineTo(10, 10);
    Nothing.Rectangle(0, 0, 10, 10);
    Nothing.TextOut(0, 0, "Text");
    EXPECT_EQ(Nothing.Surface().Width(), 0);
}

// Random shapes drawn on a large bitmap and, shifted, on a small one that clips them: the small
// one must show exactly the matching window of the large one.
TEST(CanvasTest, ClippedEqualsUnclipped) {
    // Large is 10 + 2 * 20 = 50, which leaves 20 pixels around the window on each side.
    constexpr int Small = 10, Margin = 20, Large = Small + 2 * Margin;
    std::mt19937 Random(7);
    // The range is -18 to 27. Shifted by Margin that is 2 to 47 on the 50-pixel bitmap, and the
    // widest pen, 4, adds at most 2 pixels up or left and 1 down or right. Nothing is therefore
    // clipped on the large bitmap, which makes it a valid reference.
    auto Coord = [&] { return int(Random() % (Small + 2 * Margin - 4)) - Margin + 2; };
    for (int Round = 0; Round < 300; ++Round) {
        TBitmap Big, Clipped;
        PixelPicture::Prepare(Big, Large, Large);
        PixelPicture::Prepare(Clipped, Small, Small);
        const int Width = 1 + Round % 4;
        const TPoint P[4] = {
            {Coord(), Coord()}, {Coord(), Coord()}, {Coord(), Coord()}, {Coord(), Coord()}};
        auto Shift = [&](TPoint Q, int D) { return TPoint{Q.X + D, Q.Y + D}; };
        // Both bitmaps get the same calls in the same order, so later shapes cover earlier ones
        // alike and only the shift D differs.
        for (auto [Bitmap, D] : {std::pair{&Big, Margin}, {&Clipped, 0}}) {
            TCanvas& C = Bitmap->Canvas();
            C.Pen.Width = Width;
            C.MoveTo(Shift(P[0], D).X, Shift(P[0], D).Y);
            C.LineTo(Shift(P[1], D).X, Shift(P[1], D).Y);
            C.Pen.Color = clBlue, C.Brush.Color = clLime;
            const TPoint Poly[3] = {Shift(P[1], D), Shift(P[2], D), Shift(P[3], D)};
            C.Polygon(Poly);
            C.Pen.Color = clYellow;
            C.Rectangle(Shift(P[3], D).X, Shift(P[3], D).Y, Shift(P[0], D).X, Shift(P[0], D).Y);
        }
        // Pixel (0, 0) of the small bitmap is compared with (20, 20) of the large one, and so on
        // through (9, 9) and (29, 29).
        for (int Y = 0; Y < Small; ++Y)
            for (int X = 0; X < Small; ++X)
                ASSERT_EQ(Clipped.PixelColor(X, Y), Big.PixelColor(X + Margin, Y + Margin))
                    << "round " << Round << " at " << X << "," << Y;
    }
}

// A wide pen paints exactly the squares around the pixels of the 1-pixel pen.
TEST(CanvasTest, WidePenIsThinPenDilated) {
    constexpr int N = 40;
    std::mt19937 Random(11);
    for (int Round = 0; Round < 200; ++Round) {
        const int Width = 2 + Round % 4;
        // The end points lie between 5 and 34 and the widest pen, 5, reaches 2 pixels each way, so
        // both lines stay inside the 40x40 bitmaps and clipping plays no part.
        const TPoint A{int(Random() % 30) + 5, int(Random() % 30) + 5};
        const TPoint B{int(Random() % 30) + 5, int(Random() % 30) + 5};
        TBitmap Thin, Wide;
        PixelPicture::Prepare(Thin, N, N);
        PixelPicture::Prepare(Wide, N, N);
        Thin.Canvas().MoveTo(A.X, A.Y), Thin.Canvas().LineTo(B.X, B.Y);
        Wide.Canvas().Pen.Width = Width;
        Wide.Canvas().MoveTo(A.X, A.Y), Wide.Canvas().LineTo(B.X, B.Y);
        // Lo is the pen's reach up and left, Hi its reach down and right. Width 2 gives 1 and 0,
        // width 3 gives 1 and 1, width 4 gives 2 and 1.
        const int Lo = Width / 2, Hi = Width - 1 - Lo;
        // Places outside the bitmap count as no ink, so the search below can run past the border.
        auto Ink = [&](int X, int Y) {
            return X >= 0 && Y >= 0 && X < N && Y < N && Thin.PixelColor(X, Y) == clBlack;
        };
        for (int Y = 0; Y < N; ++Y)
            for (int X = 0; X < N; ++X) {
                // The search goes from the wide pixel back to the thin ones, so the reaches change
                // sides: ink at T paints T - Lo to T + Hi, hence pixel X looks from X - Hi to X +
                // Lo. With width 2, ink at 5 paints 4 and 5, and pixel 4 finds it at Dx = 1.
                bool Covered = false;
                for (int Dy = -Hi; Dy <= Lo && !Covered; ++Dy)
                    for (int Dx = -Hi; Dx <= Lo && !Covered; ++Dx)
                        Covered = Ink(X + Dx, Y + Dy);
                // Both directions are checked: a covered pixel must be black and an uncovered one
                // must still be white. The thin line's unpainted end point gets no square of its
                // own.
                ASSERT_EQ(Wide.PixelColor(X, Y), Covered ? clBlack : clWhite)
                    << "width " << Width << " at " << X << "," << Y;
            }
    }
}

} // namespace
