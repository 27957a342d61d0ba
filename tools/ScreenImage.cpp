#include "ScreenImage.h"

#include <karvo/platform/Bitmap.h>

#include <QImageWriter>

#include <cstdio>

using namespace karvo;

QImage ImageOfBitmap(TBitmap& Bitmap) {
    const TPixmap& Pixels = Bitmap.Surface().Pixels();
    QImage Image(Pixels.Width, Pixels.Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Pixels.Height && !Image.isNull(); ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        const TPixel* Row = Pixels.Row(Y);
        for (int X = 0; X < Pixels.Width; ++X)
            Line[X] = 0xFF000000u | Row[X];
    }
    return Image;
}

bool SavePng(const QImage& Image, const std::string& FileName) {
    if (Image.isNull()) {
        std::fprintf(stderr, "karvo-render: nothing to write to %s (empty image)\n",
                     FileName.c_str());
        return false;
    }
    QImageWriter Writer(QString::fromStdString(FileName), "png");
    if (!Writer.write(Image)) {
        std::fprintf(stderr, "karvo-render: cannot write %s: %s\n", FileName.c_str(),
                     Writer.errorString().toLocal8Bit().constData());
        return false;
    }
    return true;
}
