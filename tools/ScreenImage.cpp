#include "ScreenImage.h"

#include "PngFile.h"

#include <QImage>

using namespace karvo;

bool SavePng(const QImage& Image, const std::string& FileName) {
    // Format_RGB32 holds 0xFFRRGGBB: the layout of our pixels, whose top byte is not written.
    const QImage Rgb = Image.convertToFormat(QImage::Format_RGB32);
    const TConstPixmap View{reinterpret_cast<const TPixel*>(Rgb.constBits()), Rgb.width(),
                            Rgb.height(), Rgb.bytesPerLine() / std::ptrdiff_t(sizeof(TPixel))};
    return SavePixelsPng(View, FileName);
}
