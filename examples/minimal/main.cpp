// A Qt window with one karvo::KarvoWidget: a title, three bars, and a slot on barDown that
// shows the chosen bar (click a bar). With --quit-after-paint it chooses bar 2 itself, paints
// once, prints what it did and exits.
#include <karvo/KarvoWidget.h>

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    karvo::KarvoWidget chart;
    chart.setWindowTitle("Karvo");
    chart.setTitle("Phases at 1600 °C");
    chart.setBars(3);
    chart.setBar(1, "Liquid", Qt::red, 53.7f, 20.1f);
    chart.setBar(2, "Spinel", Qt::blue, 31.2f, 12.0f);
    chart.setBar(3, "Olivine", Qt::darkGreen, 15.1f, 4.5f);

    QObject::connect(&chart, &karvo::KarvoWidget::barDown, [&chart](int bar) {
        chart.setCaption(QString("Bar %1 chosen").arg(bar));
        std::printf("karvo-minimal: bar %d chosen\n", bar);
    });
    chart.show();

    if (app.arguments().contains("--quit-after-paint")) {
        QTimer::singleShot(0, &chart, [&] {
            chart.setCurrentBar(2); // as a left click on bar 2 does
            const QImage picture = chart.grabChart();
            std::printf("karvo-minimal: painted %dx%d\n", picture.width(), picture.height());
            app.exit(picture.isNull() ? 1 : 0);
        });
    }
    return app.exec();
}
