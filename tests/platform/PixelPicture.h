// Bitmaps as text pictures, one character a pixel, so that a failing test shows the image.
#pragma once

#include <karvo/platform/Bitmap.h>

#include <string>
#include <vector>

using namespace karvo;

namespace PixelPicture {

// '.' white, '#' black, 'r' red, 'b' blue, 'g' lime, 'y' yellow, '?' any other colour; rows
// end with '\n'.
inline char Symbol(TColor C) {
    switch (C) {
    case clWhite:
        return '.';
    case clBlack:
        return '#';
    case clRed:
        return 'r';
    case clBlue:
        return 'b';
    case clLime:
        return 'g';
    case clYellow:
        return 'y';
    default:
        return '?';
    }
}

inline std::string Of(TBitmap& B) {
    std::string S;
    for (int Y = 0; Y < B.Height(); ++Y) {
        for (int X = 0; X < B.Width(); ++X)
            S += Symbol(B.PixelColor(X, Y));
        S += '\n';
    }
    return S;
}

// Every pixel's colour, row by row, to compare whole pictures.
inline std::vector<TColor> Colours(TBitmap& B) {
    std::vector<TColor> P;
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X)
            P.push_back(B.PixelColor(X, Y));
    return P;
}

// A W x H bitmap filled white, its canvas with a black pen and a red brush.
inline void Prepare(TBitmap& B, int W, int H) {
    B.SetSize(W, H);
    B.Canvas().Brush.Color = clWhite;
    B.Canvas().FillRect(Rect(0, 0, W, H));
    B.Canvas().Pen = TPen{};
    B.Canvas().Brush = TBrush{clRed, bsSolid};
}

} // namespace PixelPicture
