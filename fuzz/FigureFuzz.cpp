// Makes a chart of any names, colours, values and options from the fuzzer's bytes, paints it
// on a raster and records it, and writes the recording as PDF, SVG and EPS. Checks: the
// recording and the raster fail or succeed together; the recording's fills, replayed, give
// the raster's pixels everywhere outside its text; every file reads back (SVG with an XML
// reader, PDF with poppler, EPS by its frame).
#include "FuzzFonts.h"
#include "FuzzInput.h"
#include <karvo/Karvo.h>
#include <karvo/KarvoFigure.h>
#include <karvo/platform/Figure.h>
#include <karvo/platform/HeadlessHost.h>
#include <karvo/platform/Numerics.h>

#include <QByteArray>
#include <QXmlStreamReader>

#include <poppler-document.h>
#include <poppler-page.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace karvo;

namespace {

[[noreturn]] void Fail(const char* What, const std::string& Detail = {}) {
    std::fprintf(stderr, "figure_fuzz: %s %s\n", What, Detail.c_str());
    std::abort();
}

// The chart's font; names in other scripts fall back from it.
const char* const FontNames[] = {"Arial"};

// A colour: mostly plain, sometimes a system colour or any bits.
TColor ColorFrom(TFuzzInput& In) {
    // One word gives both the choice and the colour: the low two bits choose, the higher ones
    // supply the value. 0x00000501 has low bits 01, so it becomes 0xFF000005, a system colour with
    // index 5; the other choices stay within 24 bits.
    const std::uint32_t Bits = In.U32();
    switch (Bits & 3) {
    case 0:
        return TColor(Bits >> 8);
    case 1:
        return TColor(0xFF000000u | (Bits >> 8) % 32);
    default:
        return TColor((Bits >> 2) & 0xFFFFFF);
    }
}

// Sizes start at 1 and reach 766 by 511, so there is always a pixel to compare.
void Decode(TKarvo& Chart, TFuzzInput& In) {
    Chart.SetWidth(1 + In.Byte() * 3);
    Chart.SetHeight(1 + In.Byte() * 2);
    Chart.SetTitle(In.Text());
    Chart.SetCaption(In.Text());
    Chart.SetBars(In.Byte() % 18);
    Chart.SetCurrentBar(In.Byte() % 18);
    Chart.SetValueMask(In.Byte() % 10);
    // Bits 8 and 16 let the upper limit and the first values through with any float bits, NaN and
    // infinities included; without them the numbers pass through Sane. The second values always
    // do.
    const std::uint8_t Flags = In.Byte();
    Chart.SetLegend(Flags & 1);
    Chart.SetBorder(Flags & 2);
    Chart.SetSecondSerieMarks(Flags & 4);
    Chart.SetBarPatterns(Flags & 32 ? bpHatches : bpNone);
    Chart.SetUpperLimit(Flags & 8 ? In.FloatBits() : TFuzzInput::Sane(In.FloatBits()));
    Chart.SetPaperColor(ColorFrom(In));
    Chart.SetEmptyBarColor(ColorFrom(In));
    Chart.SetValueSuffix(In.Text());
    // Bounded by the records as well as by Bars(), which may ask for more than there are. Input
    // that runs out leaves the remaining records as they were.
    for (int K = 0; K < std::min<int>(Chart.Bars(), TKarvo::BarRecordCount) && !In.Empty(); ++K) {
        TBarInfo& Bar = Chart.BarList()[K];
        Bar.Name = In.Text();
        Bar.Color = ColorFrom(In);
        Bar.FirstSerie = Flags & 16 ? In.FloatBits() : TFuzzInput::Sane(In.FloatBits());
        Bar.SecondSerie = TFuzzInput::Sane(In.FloatBits());
    }
    // The loop above writes into the records by reference, past any setter, so the repaint is
    // requested here.
    Chart.Invalidate();
}

// The only exceptions a recording may end in; the casts accept classes derived from them too.
// Anything else is a finding, even where the raster failed as well.
bool PaintFault(const std::exception& E) {
    return dynamic_cast<const EMathError*>(&E) || dynamic_cast<const EOutOfResources*>(&E);
}

// The recording's fills replayed in order must give the raster's pixels wherever no text is.
void CheckFillsMatchRaster(const TRecording& R, const TBitmap& Raster) {
    const int W = R.Width(), H = R.Height();
    if (W != Raster.Width() || H != Raster.Height()) Fail("the recording's size differs");
    // A pixel that no step covers stays 0, so the raster must hold 0 there too.
    std::vector<TPixel> Filled(std::size_t(W) * std::size_t(H), 0);
    // Marks pixels whose colour is unknown because text may have inked them. A later fill makes
    // them known again.
    std::vector<bool> Text(Filled.size(), false);
    for (const TRecordedStep& S : R.Steps()) {
        // Clips to the picture, right and bottom edges excluded: with Left -5 and Right 3 it
        // visits columns 0, 1 and 2. An inverted rectangle or one wholly outside visits nothing.
        const auto Cover = [&](const TRect& Rect, auto&& Do) {
            for (int Y = std::max(Rect.Top, 0); Y < std::min(Rect.Bottom, H); ++Y)
                for (int X = std::max(Rect.Left, 0); X < std::min(Rect.Right, W); ++X)
                    Do(std::size_t(Y) * std::size_t(W) + std::size_t(X));
        };
        // Whatever is neither a fill nor a hatch is taken for text, and std::get throws if it is
        // not, so a new kind of step needs its own branch.
        if (const auto* F = std::get_if<TRecordedFill>(&S))
            Cover(F->Rect, [&](std::size_t I) {
                Filled[I] = F->Color;
                Text[I] = false;
            });
        else if (const auto* H = std::get_if<TRecordedHatch>(&S))
            Cover(H->Rect, [&](std::size_t I) {
                // Turns the index back into column and row: 250 in a picture 100 wide is (50, 2).
                // Pixels between the hatch's lines keep both their colour and their text mark. H
                // is the hatch here, while Cover still clips by the height.
                if (!H->Inks(int(I % std::size_t(W)), int(I / std::size_t(W)))) return;
                Filled[I] = H->Color;
                Text[I] = false;
            });
        else
            Cover(std::get<TRecordedText>(S).Ink, [&](std::size_t I) { Text[I] = true; });
    }
    // The cast only reaches Surface(), which is not callable on a const bitmap; the pixels are
    // just read.
    const TConstPixmap Pixels = const_cast<TBitmap&>(Raster).Surface().PixelsToRead();
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const std::size_t I = std::size_t(Y) * std::size_t(W) + std::size_t(X);
            if (Text[I] || Pixels.Row(Y)[X] == Filled[I]) continue;
            char At[96];
            std::snprintf(At, sizeof At, "(%d, %d): raster %06X, recording %06X", X, Y,
                          unsigned(Pixels.Row(Y)[X]), unsigned(Filled[I]));
            Fail("a recorded fill differs from the raster at", At);
        }
}

void CheckSvg(const std::string& Svg) {
    // fromRawData does not copy, so Svg has to outlive the reader.
    QXmlStreamReader Reader(QByteArray::fromRawData(Svg.data(), qsizetype(Svg.size())));
    // atEnd() is also true after an error, so malformed XML ends the loop and is reported below.
    while (!Reader.atEnd())
        Reader.readNext();
    if (Reader.hasError()) Fail("an SVG that is not XML:", Reader.errorString().toStdString());
}

void CheckPdf(const std::string& Pdf) {
    // A copy, because poppler takes the bytes out of the vector it is given.
    std::vector<char> Bytes(Pdf.begin(), Pdf.end());
    const std::unique_ptr<poppler::document> Document(poppler::document::load_from_data(&Bytes));
    if (!Document || Document->is_locked()) Fail("a PDF that poppler cannot read");
    if (Document->pages() != 1) Fail("a PDF without its one page");
    const std::unique_ptr<poppler::page> Page(Document->create_page(0));
    if (!Page) Fail("a PDF page that poppler cannot open");
    (void)Page->text(); // the text layer, fonts and ToUnicode maps, read through
}

void CheckEps(const std::string& Eps) {
    if (Eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0) != 0) Fail("an EPS without its header");
    if (Eps.find("%%BoundingBox: 0 0 ") == std::string::npos) Fail("an EPS without its box");
    // Looks in the last 8 bytes, so the 5-character mark may be followed by up to 3 more, such as
    // a line end. The header checked above is longer than 8, so the subtraction cannot wrap.
    if (Eps.size() < 6 || Eps.find("%%EOF", Eps.size() - 8) == std::string::npos)
        Fail("an EPS without its end");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LoadFontsUnwatched(FontNames);
    // Silences poppler's own messages; CheckPdf judges by what poppler returns.
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput In(Data, Size);
    TKarvo Chart(nullptr);
    // Without an error stream, a failed paint is not printed: for hostile values it is an accepted
    // outcome.
    THeadlessHost Host(Chart, nullptr, TRasterKind::Plain);
    Decode(Chart, In);
    // Paints before recording, from the same chart, so that the two outcomes can be held against
    // each other.
    const bool Painted = Host.ProcessPaint(true);
    TRecording Recording;
    try {
        Recording = RecordChart(Chart);
    } catch (const std::exception& E) {
        if (!PaintFault(E)) Fail("the recording raised", typeid(E).name());
        if (Painted) Fail("the recording failed where the raster painted:", E.what());
        // Both failed in an accepted way, so there is no picture to compare or write.
        return 0;
    }
    if (!Painted) Fail("the raster failed where the recording painted");
    CheckFillsMatchRaster(Recording, Host.Screen());
    // Once a chart has painted and been recorded, every format must succeed, so here even the
    // library's own error is a failure.
    try {
        CheckPdf(FigureBytes(Recording, TFigureFormat::Pdf));
        CheckSvg(FigureBytes(Recording, TFigureFormat::Svg));
        CheckSvg(FigureBytes(Recording, TFigureFormat::Svg, {.Outlines = true}));
        CheckEps(FigureBytes(Recording, TFigureFormat::Eps));
    } catch (const EFigureError& E) {
        Fail("a figure of a painted chart failed:", E.what());
    }
    return 0;
}
