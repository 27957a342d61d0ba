// Bitmaps as text pictures, one character a pixel, so that a failing test shows the image.
#pragma once

#include <karvo/platform/Bitmap.h>

#include <string>
#include <vector>

namespace PixelPicture {

// The picture of the device pixels: '.' white, '#' black, 'r' red, 'b' blue, 'g' lime, 'y' yellow,
// '?' any other colour; rows end with '\n'.
std::string Of(karvo::TBitmap& B);

// Every device pixel's colour, row by row, to compare whole pictures.
std::vector<karvo::TColor> Colours(karvo::TBitmap& B);

// A W x H bitmap filled white, its canvas with a black pen and a red brush.
void Prepare(karvo::TBitmap& B, int W, int H);

} // namespace PixelPicture
