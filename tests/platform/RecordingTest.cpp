// Recorded bitmaps: what the canvas draws kept as the rectangles of its pixels, copies composed,
// what a recording cannot hold refused, and the SVG text escaped.
#include "platform/vector/SvgFigure_p.h"
#include "tests/support/Printers.h"
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/Figure.h>
#include <karvo/platform/Recording.h>

#include <gtest/gtest.h>

#include <vector>

using namespace karvo;

namespace {

// The pixels a recording paints, black where nothing is: its steps' fills replayed in order.
std::vector<TPixel> Replayed(const TRecording& R) {
    std::vector<TPixel> P(std::size_t(R.Width()) * std::size_t(R.Height()), 0);
    for (const TRecordedStep& S : R.Steps())
        if (const auto* F = std::get_if<TRecordedFill>(&S))
            for (int Y = F->Rect.Top; Y < F->Rect.Bottom; ++Y)
                for (int X = F->Rect.Left; X < F->Rect.Right; ++X)
                    P[std::size_t(Y) * std::size_t(R.Width()) + std::size_t(X)] = F->Color;
        else if (const auto* H = std::get_if<TRecordedHatch>(&S))
            for (int Y = H->Rect.Top; Y < H->Rect.Bottom; ++Y)
                for (int X = H->Rect.Left; X < H->Rect.Right; ++X)
                    if (H->Inks(X, Y))
                        P[std::size_t(Y) * std::size_t(R.Width()) + std::size_t(X)] = H->Color;
    return P;
}

std::vector<TPixel> Pixels(TBitmap& B) {
    std::vector<TPixel> P;
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X)
            P.push_back(PixelOf(B.PixelColor(X, Y)));
    return P;
}

// Every shape the canvas draws, on a bitmap of the kind given.
void DrawShapes(TBitmap& B) {
    B.SetSize(40, 30);
    TCanvas& C = B.Canvas();
    C.Brush.Color = clSilver;
    C.FillRect({1, 1, 39, 29});
    C.Pen.Width = 1;
    C.MoveTo(2, 3);
    C.LineTo(37, 20); // a slanted thin line
    C.Pen.Width = 3;
    C.Pen.Color = clRed;
    C.MoveTo(5, 25);
    C.LineTo(30, 8); // a slanted wide line
    C.Pen.Width = 2;
    C.Brush.Color = clBlue;
    C.Rectangle(20, 2, 35, 12);
    C.Pen.Width = 1;
    C.Polygon({{3, 10}, {15, 5}, {12, 22}});
    C.Polyline({{0, 29}, {39, 0}});
    // Hatches over what is there, cells from the surface's origin.
    C.Brush.Color = clLime;
    C.Brush.Style = bsDiagCross;
    C.FillRect({3, 13, 26, 27});
    C.Brush.Style = bsHorizontal;
    C.Polygon({{22, 14}, {38, 16}, {30, 28}});
    C.Brush.Style = bsSolid;
}

TEST(RecordingTest, RecordsExactlyThePixelsTheRasterPaints) {
    TBitmap Raster(TRasterKind::Plain), Recorded(TRasterKind::Recorded);
    DrawShapes(Raster);
    DrawShapes(Recorded);
    EXPECT_EQ(Replayed(*RecordingOf(Recorded.Surface())), Pixels(Raster));
}

TEST(RecordingTest, APartCopiedLandsWhereTheRasterPutsIt) {
    const auto CopiedPart = [](TBitmap& Source, TBitmap& Dest) {
        DrawShapes(Source);
        Dest.SetSize(40, 30);
        Dest.Canvas().Brush.Color = clWhite;
        Dest.Canvas().FillRect({0, 0, 40, 30});
        Dest.Canvas().CopyRect({5, 7, 45, 20}, Source.Canvas(), {10, 3, 30, 26});
    };
    TBitmap RasterSource(TRasterKind::Plain), Raster(TRasterKind::Plain);
    TBitmap RecordedSource(TRasterKind::Recorded), Recorded(TRasterKind::Recorded);
    CopiedPart(RasterSource, Raster);
    CopiedPart(RecordedSource, Recorded);
    EXPECT_EQ(Replayed(*RecordingOf(Recorded.Surface())), Pixels(Raster));
}

TEST(RecordingTest, CopiesComposeAndWhatCannotBeRecordedIsRefused) {
    TBitmap Drawing(TRasterKind::Recorded), Screen(TRasterKind::Recorded);
    DrawShapes(Drawing);
    Screen.SetSize(40, 30);
    // Onto black an exclusive-or is a copy, as the chart's paint makes it.
    Screen.Canvas().CopyMode = SRCINVERT;
    Screen.Canvas().Draw(0, 0, Drawing);
    EXPECT_EQ(Replayed(*RecordingOf(Screen.Surface())), Replayed(*RecordingOf(Drawing.Surface())));
    // Onto a drawn picture it has no steps; nor have raster pixels.
    EXPECT_THROW(Screen.Canvas().Draw(0, 0, Drawing), ENotRecordable);
    TBitmap Raster;
    Raster.SetSize(4, 4);
    Screen.Canvas().CopyMode = SRCCOPY;
    EXPECT_THROW(Screen.Canvas().Draw(0, 0, Raster), ENotRecordable);
    EXPECT_THROW(Screen.Surface().Pixels(), ENotRecordable);
    // The focus rectangle is the screen's alone.
    const std::size_t Steps = RecordingOf(Screen.Surface())->Steps().size();
    Screen.Canvas().DrawFocusRect({2, 2, 20, 20});
    EXPECT_EQ(RecordingOf(Screen.Surface())->Steps().size(), Steps);
}

// A recording placed into another moves every step by the place's X and Y: fills, a text's
// cell, clip, glyphs and its run's end (which once moved by Y, stretching each text of the lower
// chart of a page in SVG).
TEST(RecordingTest, PlacedStepsMoveByTheOffsetAlongEachAxis) {
    TRecording Chart;
    Chart.Reset(60, 30);
    Chart.Fill({2, 3, 20, 9}, clRed);
    TRecordedText Text;
    Text.Face = Chart.FaceNumber({"/fonts/Face.ttf", 0, "Face", false, false});
    Text.Ppem = 12;
    Text.Ink = {4, 10, 40, 24};
    Text.Clip = {4, 10, 40, 24};
    Text.End = 38;
    Text.Text = "Ab";
    Text.Glyphs = {{36, 5, 20, 0}, {69, 14, 21, 1}};
    Chart.AddText(Text);

    constexpr int X = 7, Y = 45;
    TRecording Page;
    Page.Reset(100, 50);
    const std::size_t Before = Page.Steps().size();
    Page.Place(Chart, X, Y);
    ASSERT_EQ(Page.Steps().size(), Before + 1 + Chart.Steps().size()); // + the grown page
    EXPECT_EQ(Page.Height(), Y + 30);
    const auto Moved = [](TRect R) {
        return TRect{R.Left + X, R.Top + Y, R.Right + X, R.Bottom + Y};
    };
    const auto& Fill = std::get<TRecordedFill>(Page.Steps()[Before + 1]);
    EXPECT_EQ(Fill.Rect, Moved({0, 0, 60, 30})); // the chart's own background
    EXPECT_EQ(std::get<TRecordedFill>(Page.Steps()[Before + 2]).Rect, Moved({2, 3, 20, 9}));
    const auto& Placed = std::get<TRecordedText>(Page.Steps()[Before + 3]);
    EXPECT_EQ(Placed.Ink, Moved(Text.Ink));
    EXPECT_EQ(Placed.Clip, Moved(Text.Clip));
    EXPECT_EQ(Placed.End, Text.End + X);
    ASSERT_EQ(Placed.Glyphs.size(), Text.Glyphs.size());
    for (std::size_t I = 0; I < Text.Glyphs.size(); ++I) {
        EXPECT_EQ(Placed.Glyphs[I].X, Text.Glyphs[I].X + X);
        EXPECT_EQ(Placed.Glyphs[I].Y, Text.Glyphs[I].Y + Y);
        EXPECT_EQ(Placed.Glyphs[I].Char, Text.Glyphs[I].Char);
    }
    EXPECT_EQ(Page.Faces().at(std::size_t(Placed.Face)), Chart.Faces().front());
}

TEST(RecordingTest, SizesBeyondBitmapsUpToThePageLimit) {
    TBitmap Big(TRasterKind::Recorded);
    Big.SetSize(TBitmap::MaxRecordedSide, 50000);
    EXPECT_EQ(RecordingOf(Big.Surface())->Width(), TBitmap::MaxRecordedSide);
    EXPECT_THROW(Big.SetSize(TBitmap::MaxRecordedSide + 1, 10), EOutOfResources);
    EXPECT_EQ(Big.Width(), TBitmap::MaxRecordedSide); // as it was
    EXPECT_THROW(FigureBytes(TRecording{}, TFigureFormat::Pdf), EFigureError);
    EXPECT_THROW(FigureBytes(*RecordingOf(Big.Surface()), TFigureFormat::Pdf, {0.5}), EFigureError);
}

TEST(RecordingTest, XmlTextEscapesMarkupAndReplacesWhatXmlCannotHold) {
    struct TCase {
        std::string In;
        std::string Out;
    } Cases[] = {
        {"</text><script>&\"'", "&lt;/text&gt;&lt;script&gt;&amp;&quot;&apos;"},
        {"]]>", "]]&gt;"},
        {std::string("a\x01") + '\0' + "\x1b\tb", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\tb"},
        {"\xff\xc3 \xef\xbf\xbe", "\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD"}, // U+FFFE too
        {"Caf\xc3\xa9 \xe7\x9b\xb8", "Caf\xc3\xa9 \xe7\x9b\xb8"},
    };
    for (const TCase& C : Cases) {
        std::string Out;
        AppendXmlText(Out, C.In);
        EXPECT_EQ(Out, C.Out);
    }
}

} // namespace
