#include "Canvas.h"

TCanvas::TCanvas() : FNullSurface(std::make_unique<TSurface>()) {
    FSurface = FNullSurface.get();
}

TCanvas::TCanvas(TSurface& Surface) : FSurface(&Surface) {}

TCanvas::~TCanvas() = default;
