// Screens as PNG files.
#pragma once

#include <QImage>

#include <string>

namespace karvo {
class TBitmap;
}

// An opaque RGB image of a bitmap's pixels (0x00RRGGBB).
QImage ImageOfBitmap(karvo::TBitmap& Bitmap);
// Writes a PNG to the file, or to stdout for "-"; false, with the reason on stderr, when it
// cannot.
bool SavePng(const QImage& Image, const std::string& FileName);
