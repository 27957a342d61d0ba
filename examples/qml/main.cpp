// Loads main.qml, a window with one KarvoChart. With --quit-after-paint it chooses bar 2
// itself once the window has shown a frame, prints what it did and exits.
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    if (engine.rootObjects().isEmpty()) {
        std::fprintf(stderr, "karvo-qml: main.qml did not load (is Karvo on QML_IMPORT_PATH?)\n");
        return 1;
    }
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    auto* chart = window ? window->findChild<QQuickItem*>("chart") : nullptr;
    if (!chart) return 1;

    if (app.arguments().contains("--quit-after-paint")) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [&] {
                chart->setProperty("currentBar", 2); // as a left click on bar 2 does
                QImage picture;
                QMetaObject::invokeMethod(chart, "grabChart", Q_RETURN_ARG(QImage, picture));
                std::printf("karvo-qml: painted %dx%d\n", picture.width(), picture.height());
                std::fflush(stdout);
                app.exit(picture.isNull() ? 1 : 0);
            },
            Qt::SingleShotConnection);
    }
    return app.exec();
}
