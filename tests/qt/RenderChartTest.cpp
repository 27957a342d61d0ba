// KarvoWidget::renderChart into a QPdfWriter: a vector page with the chart's real text.
#include <karvo/Karvo.h>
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

// Hatches reach the painter as patterns from the picture's origin: inside bar 2's body exactly
// the forward diagonal's pixels are its white lines, the rest its green fill (or a black grid
// line across it).
TEST(RenderChartTest, HatchesArePaintedWhereTheRasterPutsThem) {
    KarvoWidget Widget;
    Widget.setBars(2);
    Widget.setBar(2, "Cristobalite", Qt::darkGreen, 90, 0);
    Widget.setBarPatterns(KarvoWidget::Hatches);
    QImage Image(Widget.width(), Widget.height(), QImage::Format_RGB32);
    QPainter Painter(&Image);
    ASSERT_TRUE(Widget.renderChart(&Painter));
    Painter.end();
    const TRect D = Widget.chart().Slots().Drawn(2);
    int Lines = 0, Wrong = 0;
    for (int Y = D.Bottom - 40; Y < D.Bottom - 6; ++Y)
        for (int X = D.Left + 5; X < D.Right - 5; ++X) {
            const bool Ink = HatchInks(HatchCellOf(bsFDiagonal), X, Y);
            Lines += Ink;
            const QColor C = Image.pixelColor(X, Y);
            Wrong += C != Qt::black && C != (Ink ? QColor(Qt::white) : QColor(Qt::darkGreen));
        }
    EXPECT_GT(Lines, 0);
    EXPECT_EQ(Wrong, 0);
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
