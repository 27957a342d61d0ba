// A user of karvo-widgets through pkg-config: one KarvoWidget, shown and grabbed.
#include <karvo/KarvoWidget.h>

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    karvo::KarvoWidget chart;
    chart.setTitle("pkg-config");
    chart.show();
    const QImage picture = chart.grabChart();
    std::printf("karvo widgets consumer: painted %dx%d\n", picture.width(), picture.height());
    return picture.isNull() ? 1 : 0;
}
