// A chart drawn by KarvoWidget::renderChart: as a vector PDF page (karvo-print OUT.pdf), or,
// with --print and Qt's print support, on a printer chosen in the print dialog. The chart
// fills the page's width, its text real text.
#include <karvo/KarvoWidget.h>

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#ifdef KARVO_PRINT_SUPPORT
#include <QPrintDialog>
#include <QPrinter>
#endif

#include <cstdio>

namespace {

// The chart across the device's page, at its own proportions.
bool DrawOnPage(karvo::KarvoWidget& chart, QPaintDevice& device) {
    QPainter painter(&device);
    const qreal width = device.width();
    const qreal height = width * chart.height() / chart.width();
    return chart.renderChart(&painter, QRectF(0, 0, width, height));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    karvo::KarvoWidget chart;
    chart.resize(chart.sizeHint());
    chart.setTitle("Phases at 1600 °C");
    chart.setCaption("Mole fraction in %");
    chart.setBars(3);
    chart.setBar(1, "Liquid", Qt::red, 53.7f, 20.1f);
    chart.setBar(2, "Spinel", Qt::blue, 31.2f, 12.0f);
    chart.setBar(3, "Olivine", Qt::darkGreen, 15.1f, 4.5f);

#ifdef KARVO_PRINT_SUPPORT
    if (app.arguments().contains("--print")) {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        if (dialog.exec() != QDialog::Accepted) return 0;
        return DrawOnPage(chart, printer) ? 0 : 1;
    }
#endif
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "chart.pdf";
    QPdfWriter writer(file);
    writer.setTitle("Phases");
    if (!DrawOnPage(chart, writer)) return 1;
    std::printf("karvo-print: wrote %s\n", qPrintable(file));
    return 0;
}
