#include "ScreenImage.h"

#include <karvo/platform/Bitmap.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstdio>

using namespace karvo;

namespace {

// An opaque RGB image of a bitmap's pixels (0x00RRGGBB).
QImage ImageOfBitmap(TBitmap& Bitmap) {
    const TConstPixmap Pixels = Bitmap.Surface().PixelsToRead();
    QImage Image(Pixels.Width, Pixels.Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Pixels.Height && !Image.isNull(); ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        const TPixel* Row = Pixels.Row(Y);
        for (int X = 0; X < Pixels.Width; ++X)
            Line[X] = 0xFF000000u | Row[X];
    }
    return Image;
}

// Encoded whole before the first byte goes out, so a failed encoding leaves stdout empty.
bool WritePngToStdout(const QImage& Image) {
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, "png");
    if (!Writer.write(Image)) {
        std::fprintf(stderr, "karvo-render: cannot encode the PNG: %s\n",
                     Writer.errorString().toLocal8Bit().constData());
        return false;
    }
    if (std::fwrite(Png.constData(), 1, Png.size(), stdout) != std::size_t(Png.size()) ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "karvo-render: cannot write the PNG to stdout\n");
        return false;
    }
    return true;
}

} // namespace

bool SavePng(const QImage& Image, const std::string& FileName) {
    const std::string Shown = FileName == "-" ? "stdout" : FileName;
    if (Image.isNull()) {
        std::fprintf(stderr, "karvo-render: nothing to write to %s (empty image)\n", Shown.c_str());
        return false;
    }
    if (FileName == "-") return WritePngToStdout(Image);
    QImageWriter Writer(QString::fromStdString(FileName), "png");
    if (!Writer.write(Image)) {
        std::fprintf(stderr, "karvo-render: cannot write %s: %s\n", FileName.c_str(),
                     Writer.errorString().toLocal8Bit().constData());
        return false;
    }
    return true;
}

bool SaveBitmapPng(TBitmap& Bitmap, const std::string& FileName) {
    return SavePng(ImageOfBitmap(Bitmap), FileName);
}
