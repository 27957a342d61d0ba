/*
 * Turns a chart into picture bytes, raw pixels or JSON. OutputOfPath and SizeOf first settle
 * format and size from what Python gave; Picture and Rgba then work from plain C++ values. PNG and
 * RGBA go through OnScreen, which resizes the headless chart, paints it and puts the size back,
 * while SVG, PDF and EPS resize the chart and take their bytes from ChartFigure. One mutex guards
 * the chart: Lock takes it with the GIL held, and the picture methods block on it directly, so
 * they are called without the GIL.
 */
#include "PyChart.h"
#include "PyConvert.h"

#include "tools/ChartInfo.h"
#include "tools/PngFile.h"

#include <karvo/KarvoFigure.h>
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/Canvas.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace karvo::python {

namespace {

// The render tool's bounds: a bitmap's side and area; a figure's side.
constexpr long long MaxSide = 32767;
constexpr long long MaxFigureSide = TBitmap::MaxRecordedSide;

// The range is tested on the long long, before the cast: 4294967297 is refused instead of becoming
// 1 as an int.
int SideOf(std::string_view Name, py::handle Value, int Own, long long Max) {
    if (Value.is_none()) return Own;
    const long long Side = IntegerOf(Name, Value);
    if (Side < 1 || Side > Max)
        RaiseValue(Name, "no size " + std::to_string(Side) + "; a side is 1 to " +
                             std::to_string(Max) + " pixels");
    return int(Side);
}

} // namespace

// The host keeps what a paint raises (no stream): a picture raises it as RuntimeError.
TPyChart::TPyChart() = default;

// Tries first, so an uncontended call keeps the GIL. When it must wait, the GIL is released before
// blocking and taken back, by Release's destructor, with the mutex already held. Another thread in
// that position needs the GIL while it owns the mutex, so waiting here with the GIL would deadlock
// both.
std::unique_lock<std::mutex> TPyChart::Lock() {
    std::unique_lock<std::mutex> Held(FMutex, std::try_to_lock);
    if (!Held) {
        py::gil_scoped_release Release;
        Held.lock();
    }
    return Held;
}

TPictureSize TPyChart::SizeOf(py::handle Width, py::handle Height, py::handle Scale,
                              TOutput Output) {
    const long long Max = Output == TOutput::Png ? MaxSide : MaxFigureSide;
    TPictureSize Size;
    {
        const auto Held = Lock();
        Size.Width = SideOf("width", Width, Chart().Width(), Max);
        Size.Height = SideOf("height", Height, Chart().Height(), Max);
    }
    Size.Scale = Scale.is_none() ? 1.0 : NumberOf("scale", Scale);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(Size.Scale > 0 && Size.Scale <= MaxDeviceRatio))
        RaiseValue("scale", "not a device pixel ratio; give a number above 0 and at most 8");
    if (Output == TOutput::Png) {
        // Each side is rounded up to whole device pixels before multiplying: 801 by 600 at 1.5 is
        // 1202 by 900, or 1081800 pixels. The product is a double because large sides at a high
        // scale exceed an int. The longer side has its own limit, so 20000 by 1 at 2 is refused
        // for its 40000 pixels of width.
        const double Area =
            std::ceil(Size.Width * Size.Scale) * std::ceil(Size.Height * Size.Scale);
        if (Area > double(TBitmap::MaxBitmapPixels) ||
            std::ceil(std::max(Size.Width, Size.Height) * Size.Scale) > double(MaxSide))
            RaiseValue("width", "a picture of " + std::to_string(Size.Width) + " by " +
                                    std::to_string(Size.Height) +
                                    " pixels at this scale is larger than a bitmap holds (" +
                                    std::to_string(TBitmap::MaxBitmapPixels) + " pixels)");
    }
    return Size;
}

void TPyChart::PaintFailed() {
    const auto& Reported = FFace.Host().Errors().Reported();
    throw std::runtime_error("the paint failed: " +
                             (Reported.empty() ? std::string("unknown error") : Reported.back()));
}

// The caller holds FMutex. Use must return something that owns its data, since the pixels belong
// to the host's screen, which is resized back on return. The return type is deduced, so this
// definition has to stay above Picture and Rgba.
template <class F> auto TPyChart::OnScreen(const TPictureSize& Size, F&& Use) {
    THeadlessHost& Host = FFace.Host();
    TKarvo& Chart = FFace.Chart();
    const int Width = Chart.Width(), Height = Chart.Height();
    // A destructor puts size and ratio back on each way out, including a failed paint or a throw
    // from Use. It is set up before the first change, and the ratio returns to 1, not to a saved
    // value.
    struct TRestore {
        THeadlessHost& Host;
        TKarvo& Chart;
        int Width, Height;
        ~TRestore() {
            Host.SetDeviceRatio(1);
            Chart.SetBounds(0, 0, Width, Height);
        }
    } Restore{Host, Chart, Width, Height};
    Host.SetDeviceRatio(Size.Scale);
    Chart.SetBounds(0, 0, Size.Width, Size.Height);
    if (!Host.ProcessPaint(true)) PaintFailed();
    return Use(Host.Screen().Surface().PixelsToRead());
}

std::string TPyChart::Picture(TOutput Output, const TPictureSize& Size) {
    const std::lock_guard<std::mutex> Held(FMutex);
    if (Output == TOutput::Png) {
        return OnScreen(Size, [](const TConstPixmap& Pixels) {
            std::string Error;
            // An empty result is the sign of failure; Error then carries the reason.
            const std::vector<unsigned char> Png = EncodePixelsPng(Pixels, Error);
            if (Png.empty()) throw std::runtime_error("cannot encode the PNG: " + Error);
            return std::string(Png.begin(), Png.end());
        });
    }
    // Png has returned above, so the last case can only be Eps. Size.Scale plays no part in a
    // figure.
    const TFigureFormat Format = Output == TOutput::Svg   ? TFigureFormat::Svg
                                 : Output == TOutput::Pdf ? TFigureFormat::Pdf
                                                          : TFigureFormat::Eps;
    TKarvo& Chart = FFace.Chart();
    const int Width = Chart.Width(), Height = Chart.Height();
    Chart.SetBounds(0, 0, Size.Width, Size.Height);
    std::string Bytes;
    // The chart's own size is put back on both paths, before the error goes on to the caller.
    try {
        Bytes = ChartFigure(Chart, Format);
    } catch (...) {
        Chart.SetBounds(0, 0, Width, Height);
        throw;
    }
    Chart.SetBounds(0, 0, Width, Height);
    return Bytes;
}

TRgbaPixels TPyChart::Rgba(const TPictureSize& Size) {
    const std::lock_guard<std::mutex> Held(FMutex);
    return OnScreen(Size, [](const TConstPixmap& Pixels) {
        // Every byte is written below: no zeros first.
        TRgbaPixels Rgba{std::make_unique_for_overwrite<unsigned char[]>(
                             std::size_t(Pixels.Width) * std::size_t(Pixels.Height) * 4),
                         Pixels.Width, Pixels.Height};
        unsigned char* Out = Rgba.Bytes.get();
        for (int Y = 0; Y < Pixels.Height; ++Y) {
            const TPixel* Row = Pixels.Row(Y);
            for (int X = 0; X < Pixels.Width; ++X, Out += 4) {
                // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x336699 is
                // written as 0x33, 0x66, 0x99. The top byte is dropped and alpha is set to opaque.
                const std::uint32_t P = Row[X];
                Out[0] = static_cast<unsigned char>(P >> 16);
                Out[1] = static_cast<unsigned char>(P >> 8);
                Out[2] = static_cast<unsigned char>(P);
                Out[3] = 255;
            }
        }
        return Rgba;
    });
}

std::string TPyChart::InfoJson() {
    const std::lock_guard<std::mutex> Held(FMutex);
    THeadlessHost& Host = FFace.Host();
    // The paint comes first, so that the paint and error counts are read after it.
    Host.ProcessPaint();
    return ChartInfoJson(FFace.Chart(), Host.Paints(), Host.Errors().Count());
}

// Only what follows the last dot counts, in any case: "a.b.PDF" is a PDF. A name without a dot has
// an empty suffix and is refused.
TOutput OutputOfPath(const std::string& Path) {
    const std::size_t Dot = Path.rfind('.');
    std::string Suffix = Dot == std::string::npos ? std::string() : Path.substr(Dot + 1);
    std::transform(Suffix.begin(), Suffix.end(), Suffix.begin(),
                   [](unsigned char C) { return char(std::tolower(C)); });
    if (Suffix == "png") return TOutput::Png;
    if (Suffix == "svg") return TOutput::Svg;
    if (Suffix == "pdf") return TOutput::Pdf;
    if (Suffix == "eps") return TOutput::Eps;
    RaiseValue("path",
               "no format for \"" + Path + "\"; give a name ending in .png, .svg, .pdf or .eps");
}

} // namespace karvo::python
