// What memory alone costs at the chart's size: one memset, and the six whole-surface passes
// that a paint carrying out every step literally would make.
#include "BenchCase.h"
#include "ChartPictures.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace karvo;

namespace {

using TBuffer = std::vector<std::uint32_t>;

QImage ImageOf(const TBuffer& B, int W, int H) {
    QImage Image(W, H, QImage::Format_RGB32);
    for (int Y = 0; Y < H; ++Y) {
        auto* Line = reinterpret_cast<std::uint32_t*>(Image.scanLine(Y));
        for (int X = 0; X < W; ++X)
            Line[X] = 0xFF000000u | B[std::size_t(Y) * W + X];
    }
    return Image;
}

class TMemsetCase : public TBenchCase {
public:
    TMemsetCase(int W, int H) : FW(W), FH(H), FPixels(std::size_t(W) * H, 1) {}
    void Render() override {
        std::memset(FPixels.data(), 0, FPixels.size() * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
    }
    QImage Picture() override { return ImageOf(FPixels, FW, FH); }

private:
    int FW, FH;
    TBuffer FPixels;
};

// Clear the screen bitmap; fill, clear and fill the drawing bitmap; exclusive-or it onto the
// screen bitmap; copy that to the screen.
class TSixPassCase : public TBenchCase {
public:
    TSixPassCase(int W, int H)
        : FW(W), FH(H), FScreenBitmap(std::size_t(W) * H), FDrawing(FScreenBitmap.size()),
          FScreen(FScreenBitmap.size()) {}
    void Render() override {
        const std::size_t N = FDrawing.size();
        std::memset(FScreenBitmap.data(), 0, N * sizeof(std::uint32_t));
        std::fill(FDrawing.begin(), FDrawing.end(), 0x00646464u);
        benchmark::ClobberMemory();
        std::memset(FDrawing.data(), 0, N * sizeof(std::uint32_t));
        std::fill(FDrawing.begin(), FDrawing.end(), 0x00C0C0C0u);
        benchmark::ClobberMemory();
        for (std::size_t I = 0; I < N; ++I)
            FScreenBitmap[I] ^= FDrawing[I];
        std::memcpy(FScreen.data(), FScreenBitmap.data(), N * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
    }
    QImage Picture() override { return ImageOf(FScreen, FW, FH); }

private:
    int FW, FH;
    TBuffer FScreenBitmap, FDrawing, FScreen;
};

} // namespace

void AddFloorCases(std::vector<TCaseInfo>& Cases) {
    const TChartPicture P = UpperPicture();
    const long long Pixels = static_cast<long long>(P.Width) * P.Height;
    Cases.push_back({"floor_memset", TCaseKind::ckFloor, Pixels,
                     [P] { return std::make_unique<TMemsetCase>(P.Width, P.Height); }});
    Cases.push_back({"floor_six_passes", TCaseKind::ckFloor, Pixels,
                     [P] { return std::make_unique<TSixPassCase>(P.Width, P.Height); }});
    // One memset at the largest scaling size: what memory alone costs per pixel once the
    // surface no longer fits the caches.
    Cases.push_back({"floor_memset_3840x2160", TCaseKind::ckFloor, 3840LL * 2160,
                     [] { return std::make_unique<TMemsetCase>(3840, 2160); }});
}
