// A chart painted to a PNG file without Qt or a display: TKarvo on the platform layer's
// headless host, whose screen is a bitmap, and the screen's pixels written with libpng.
//   karvo-headless OUTPUT.png
#include <karvo/Karvo.h>
#include <karvo/platform/HeadlessHost.h>

#include <png.h>

#include <cstdio>
#include <vector>

using namespace karvo;

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }

    TKarvo chart(nullptr);
    THeadlessHost host(chart);
    chart.SetBounds(0, 0, 578, 279);
    chart.SetTitle("Phases at 1600 °C");
    chart.SetCaption("Mole Fraction in %");
    chart.SetBars(3);
    struct Bar { const char* name; TColor color; float first, second; };
    const Bar bars[] = {{"Liquid", clRed, 53.7f, 20.1f},
                        {"Spinel", clBlue, 31.2f, 12.0f},
                        {"Olivine", clGreen, 15.1f, 4.5f}};
    for (int i = 0; i < 3; ++i) {
        TBarInfo& record = chart.BarList()[i]; // bar i + 1
        record.Name = bars[i].name;
        record.Color = bars[i].color;
        record.FirstSerie = bars[i].first;
        record.SecondSerie = bars[i].second;
    }
    if (!host.ProcessPaint(true)) return 3; // the reason went to stderr

    // The screen's pixels are 0x00RRGGBB; libpng takes rows of R, G, B bytes.
    const TConstPixmap pixels = host.Screen().Surface().PixelsToRead();
    std::vector<png_byte> rgb;
    rgb.reserve(std::size_t(pixels.Width) * pixels.Height * 3);
    for (int y = 0; y < pixels.Height; ++y)
        for (int x = 0; x < pixels.Width; ++x) {
            const TPixel p = pixels.Row(y)[x];
            rgb.insert(rgb.end(), {png_byte(p >> 16), png_byte(p >> 8), png_byte(p)});
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(pixels.Width);
    image.height = png_uint_32(pixels.Height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, argv[1], 0, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], image.message);
        return 1;
    }
    std::printf("karvo-headless: wrote %s (%dx%d)\n", argv[1], pixels.Width, pixels.Height);
    return 0;
}
