// Screens as PNG files.
#pragma once

#include <string>

// Declared only, so that the lone chart's path includes no Qt header.
class QImage;
namespace karvo {
class TBitmap;
}

// Writes the image as a PNG to the file, or to stdout for "-"; false, with the reason on
// stderr, when it cannot.
bool SavePng(const QImage& Image, const std::string& FileName);
// As SavePng, with the bitmap's pixels as an opaque RGB image.
bool SaveBitmapPng(karvo::TBitmap& Bitmap, const std::string& FileName);
