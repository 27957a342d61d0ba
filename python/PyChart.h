// A chart as Python holds it: the face on a headless host and one lock, so that a chart used
// from several threads at once takes their calls one after the other. What paints or writes
// runs without the GIL, so that charts of several threads paint in parallel.
#pragma once

#include <karvo/HeadlessFace.h>

#include <pybind11/pybind11.h>

#include <memory>
#include <mutex>
#include <string>

namespace karvo::python {

namespace py = pybind11;

/// What a chart is written as.
enum class TOutput { Png, Svg, Pdf, Eps };

/// The size of one picture, checked: logical pixels and the device pixel ratio.
struct TPictureSize {
    int Width = 0;
    int Height = 0;
    double Scale = 1;
};

/// A picture's pixels as rows of R, G, B, A bytes.
struct TRgbaPixels {
    std::unique_ptr<unsigned char[]> Bytes;
    int Width = 0;
    int Height = 0;
};

class TPyChart {
public:
    TPyChart();
    TPyChart(const TPyChart&) = delete;
    TPyChart& operator=(const TPyChart&) = delete;

    /// The chart's lock, called with the GIL held: while another thread has the lock, waits
    /// without the GIL, since that thread may need it to finish.
    std::unique_lock<std::mutex> Lock();

    TChartFace& Face() { return FFace.Face(); }
    TKarvo& Chart() { return FFace.Chart(); }

    /// The size of a picture: each given side (None: the chart's own) and the scale checked,
    /// ValueError or TypeError naming the keyword otherwise. Called with the GIL.
    TPictureSize SizeOf(py::handle Width, py::handle Height, py::handle Scale, TOutput Output);

    /// @name Without the GIL
    /// Each takes the chart's lock; RuntimeError when the paint fails.
    ///@{
    std::string Picture(TOutput Output, const TPictureSize& Size);
    TRgbaPixels Rgba(const TPictureSize& Size);
    /// The render tool's --info object, after the paint the chart's own size asks for.
    std::string InfoJson();
    ///@}

private:
    /// Paints at Size on the host's screen and gives what Use makes of the pixels; the chart's
    /// own size and ratio come back afterwards.
    template <class F> auto OnScreen(const TPictureSize& Size, F&& Use);
    [[noreturn]] void PaintFailed();

    std::mutex FMutex;
    THeadlessFace FFace;
};

/// The file name's format by its suffix (.png, .svg, .pdf, .eps, any case).
TOutput OutputOfPath(const std::string& Path);

} // namespace karvo::python
