#include <karvo/platform/Bitmap.h>
#include <karvo/platform/Canvas.h>

#include <algorithm>
#include <cmath>

namespace karvo {

bool ValidDeviceRatio(double Ratio) {
    return std::isfinite(Ratio) && Ratio > 0 && Ratio <= MaxDeviceRatio;
}

double SaneDeviceRatio(double Ratio) {
    if (ValidDeviceRatio(Ratio)) return Ratio;
    return Ratio > MaxDeviceRatio ? MaxDeviceRatio : 1;
}

std::int64_t DeviceCoordinate(std::int64_t V, double Ratio) {
    // |V r| stays below 2^44, so the double is exact enough and its floor fits 64 bits.
    constexpr std::int64_t Limit = std::int64_t(1) << 40;
    const double Held = double(std::clamp(V, -Limit, Limit));
    return static_cast<std::int64_t>(std::floor(Held * SaneDeviceRatio(Ratio) + 0.5));
}

TCanvas::TCanvas() : FNullSurface(std::make_unique<TSurface>()) {
    FSurface = FNullSurface.get();
}

TCanvas::TCanvas(TSurface& Surface, TBitmap* Owner) : FSurface(&Surface), FOwner(Owner) {}

TCanvas::~TCanvas() = default;

TRasterKind TCanvas::BitmapKind() const {
    return FOwner ? FOwner->Kind() : FBitmapKind;
}

void TCanvas::SetDeviceRatio(double Ratio) {
    Ratio = SaneDeviceRatio(Ratio);
    if (Ratio == FRatio) return;
    FRatio = Ratio;
    FScaled = Ratio != 1;
    FFace = nullptr; // the device face changes with the ratio
}

} // namespace karvo
