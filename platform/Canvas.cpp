/*
 * Gives a canvas its drawing target: a surface the caller supplies, or one it owns.
 */
#include <karvo/platform/Canvas.h>

namespace karvo {

TCanvas::TCanvas() : FNullSurface(std::make_unique<TSurface>()) {
    FSurface = FNullSurface.get();
}

TCanvas::TCanvas(TSurface& Surface, TBitmap* Owner) : FSurface(&Surface), FOwner(Owner) {}

TCanvas::~TCanvas() = default;

} // namespace karvo
