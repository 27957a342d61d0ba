// Pixels as PNG files, with zlib alone: the lone chart's path loads no toolkit.
#pragma once

#include <karvo/platform/Surface.h>

#include <string>
#include <vector>

namespace karvo {
class TBitmap;
}

// Writes the pixels (0x00RRGGBB; the top byte is ignored) as an opaque RGB PNG to the file, or
// to stdout for "-"; false, with the reason on stderr, when it cannot. Compressed for speed.
bool SavePixelsPng(const karvo::TConstPixmap& Pixels, const std::string& FileName);
// As SavePixelsPng, with the bitmap's pixels.
bool SaveBitmapPng(karvo::TBitmap& Bitmap, const std::string& FileName);
// The PNG that SavePixelsPng writes, as bytes; empty, with the reason in Error, when the pixels
// cannot be encoded (none, or out of memory).
std::vector<unsigned char> EncodePixelsPng(const karvo::TConstPixmap& Pixels, std::string& Error);
