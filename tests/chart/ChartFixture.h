// A chart on a headless screen, and the measures the pixel tests need.
#pragma once

#include <karvo/Karvo.h>
#include <karvo/KarvoFont.h>
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/HeadlessHost.h>

#include <string_view>

// A paper colour that nothing else in the picture uses.
constexpr karvo::TColor TestPaper = 0x00D0E0F0;

struct TChartOnScreen {
    TChartOnScreen(int Width, int Height) : Host(Chart, nullptr) {
        Chart.SetWidth(Width);
        Chart.SetHeight(Height);
        Chart.SetPaperColor(TestPaper);
        Chart.SetEmptyBarColor(karvo::clSilver);
    }
    bool Paint() { return Host.ProcessPaint(true); }
    karvo::TColor Pixel(int X, int Y) { return Host.Screen().PixelColor(X, Y); }
    // Whether any pixel of R (right and bottom exclusive) has a colour other than Color.
    bool AnyPixelBut(const karvo::TRect& R, karvo::TColor Color) {
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                if (Pixel(X, Y) != Color) return true;
        return false;
    }

    karvo::TKarvo Chart{nullptr};
    karvo::THeadlessHost Host;
};

// Text measures in the chart's "Arial" at the given size and style.
inline karvo::TPoint ArialTextSize(std::string_view Text, int Size, karvo::TFontStyles Style = 0) {
    karvo::TBitmap Scratch;
    karvo::TCanvas& C = Scratch.Canvas();
    C.Font = karvo::ChartFont(Size, Style);
    return {C.TextWidth(Text), C.TextHeight(Text)};
}

inline karvo::TColor Rgb(karvo::TColor Color) {
    return karvo::TColor(karvo::ColorToRGB(Color));
}
