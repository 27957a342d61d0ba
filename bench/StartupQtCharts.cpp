// The smallest Qt Charts program that writes the benchmark's upper chart (578 x 279) to a PNG
// file: what karvo-render's start-up is timed against.
//   karvo_startup_qtcharts FILE.png
#include "ChartPictures.h"
#include "QtChart.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: karvo_startup_qtcharts FILE.png\n");
        return 2;
    }
    QApplication App(argc, argv);
    const TChartPicture P = UpperPicture();
    TQtChart Chart(P);
    QImage Image(P.Width, P.Height, QImage::Format_RGB32);
    Chart.RenderInto(Image);
    return Image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
