// A chart on a headless screen, and the measures the pixel tests need.
#pragma once

#include <karvo/Karvo.h>
#include <karvo/KarvoFont.h>
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/HeadlessHost.h>

#include <string_view>

using namespace karvo;

// A paper colour that nothing else in the picture uses.
constexpr TColor TestPaper = 0x00D0E0F0;

struct TChartOnScreen {
    TChartOnScreen(int Width, int Height) : Host(Chart, nullptr) {
        Chart.SetWidth(Width);
        Chart.SetHeight(Height);
        Chart.SetPaperColor(TestPaper);
        Chart.SetEmptyBarColor(clSilver);
    }
    bool Paint() { return Host.ProcessPaint(true); }
    TColor Pixel(int X, int Y) { return Host.Screen().PixelColor(X, Y); }
    // Whether any pixel of R (right and bottom exclusive) has a colour other than Color.
    bool AnyPixelBut(const TRect& R, TColor Color) {
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                if (Pixel(X, Y) != Color) return true;
        return false;
    }

    TKarvo Chart{nullptr};
    THeadlessHost Host;
};

// Text measures in the chart's "Arial" at the given size and style.
inline TPoint ArialTextSize(std::string_view Text, int Size, TFontStyles Style = 0) {
    TBitmap Scratch;
    TCanvas& C = Scratch.Canvas();
    C.Font = ChartFont(Size, Style);
    return {C.TextWidth(Text), C.TextHeight(Text)};
}

inline TColor Rgb(TColor Color) {
    return TColor(ColorToRGB(Color));
}
