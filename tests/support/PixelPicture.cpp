/*
 * Turns a bitmap's pixels into text or a flat list of colours, and sets up a blank bitmap to draw
 * on. Both readers take their size from the surface and go row by row, so pixel (X, Y) of the list
 * is at Y * Width + X.
 */
#include "tests/support/PixelPicture.h"

using namespace karvo;

namespace PixelPicture {

namespace {

char Symbol(TColor C) {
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

} // namespace

std::string Of(TBitmap& B) {
    std::string S;
    for (int Y = 0; Y < B.Surface().Height(); ++Y) {
        for (int X = 0; X < B.Surface().Width(); ++X)
            S += Symbol(B.PixelColor(X, Y));
        S += '\n';
    }
    return S;
}

std::vector<TColor> Colours(TBitmap& B) {
    std::vector<TColor> P;
    for (int Y = 0; Y < B.Surface().Height(); ++Y)
        for (int X = 0; X < B.Surface().Width(); ++X)
            P.push_back(B.PixelColor(X, Y));
    return P;
}

void Prepare(TBitmap& B, int W, int H) {
    B.SetSize(W, H);
    // White serves the fill alone; the red brush has to come after it, or the background would be
    // red.
    B.Canvas().Brush.Color = clWhite;
    B.Canvas().FillRect(Rect(0, 0, W, H));
    B.Canvas().Pen = TPen{};
    B.Canvas().Brush = TBrush{clRed, bsSolid};
}

} // namespace PixelPicture
