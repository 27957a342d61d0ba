// KarvoWidget::renderChart into a QPdfWriter: a vector page with the chart's real text.
#include <karvo/KarvoWidget.h>

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

QString PdfText(const QString& File) {
    QProcess P;
    P.start("pdftotext", {File, "-"});
    P.waitForFinished();
    return QString::fromUtf8(P.readAllStandardOutput());
}

TEST(RenderChartTest, APdfWriterGetsTheChartWithItsText) {
    KarvoWidget Widget;
    Widget.setTitle("Phases");
    Widget.setCaption("Mole Fraction");
    Widget.setBar(1, "Liquid", Qt::blue, 40, 60);
    QTemporaryDir Dir;
    const QString File = Dir.filePath("chart.pdf");
    {
        QPdfWriter Writer(File);
        QPainter Painter(&Writer);
        // Scaled onto the page, as a report places it.
        EXPECT_TRUE(Widget.renderChart(&Painter, QRectF(0, 0, Writer.width(), Writer.width() / 2)));
    }
    const QString Text = PdfText(File);
    for (const char* Expected : {"Phases", "Mole Fraction", "Liquid", "90"})
        EXPECT_TRUE(Text.contains(Expected)) << Expected << " missing from:\n"
                                             << Text.toStdString();
}

TEST(RenderChartTest, AFailingPaintDrawsNothing) {
    KarvoWidget Widget;
    Widget.setUpperLimit(0); // the paint divides by it
    QImage Image(400, 300, QImage::Format_RGB32);
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    EXPECT_FALSE(Widget.renderChart(&Painter));
    Painter.end();
    EXPECT_EQ(Image.pixel(10, 10), QColor(Qt::white).rgb());
}

} // namespace
