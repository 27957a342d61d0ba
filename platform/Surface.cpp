#include "Surface.h"
#include "Raster_p.h"

#include <algorithm>

TSurface::TSurface(TPixmap View) : FView(View) {}

const TPixmap& TSurface::Pixels() {
    if (FUniform) {
        const TPixel P = *FUniform;
        FUniform.reset();
        if (!Empty()) {
            for (int Y = 0; Y < FView.Height; ++Y)
                Raster::FillPixels(FView.Row(Y), std::size_t(FView.Width), P);
        }
    }
    return FView;
}

void TSurface::Attach(TPixmap View, std::optional<TPixel> Uniform) {
    FView = View;
    FUniform = Uniform;
}
