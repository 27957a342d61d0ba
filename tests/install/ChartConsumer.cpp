// A user of Karvo::Chart alone (pkg-config karvo, or add_subdirectory): paints a chart on the
// headless host and prints the size of the screen it painted.
#include <karvo/Karvo.h>
#include <karvo/platform/HeadlessHost.h>

#include <cstdio>

int main() {
    karvo::TKarvo chart(nullptr);
    karvo::THeadlessHost host(chart);
    chart.SetBounds(0, 0, 200, 150);
    chart.SetBars(2);
    chart.BarList()[0].FirstSerie = 40;
    if (!host.ProcessPaint(true) || !chart.Painted()) return 1;
    const karvo::TConstPixmap pixels = host.Screen().Surface().PixelsToRead();
    std::printf("karvo consumer: painted %dx%d\n", pixels.Width, pixels.Height);
    return pixels.Width == 200 && pixels.Height == 150 ? 0 : 1;
}
