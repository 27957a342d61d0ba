#include "qt/BuiltInPalette.h"
#include "qt/KarvoWidget_p.h"

#include <karvo/KarvoLayout.h>
#include <karvo/KarvoWidget.h>
#include <karvo/platform/Contrast.h>

#include <QApplication>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <map>

using namespace karvo;

namespace {

TColor ColorOf(QRgb Pixel) {
    return TColor(unsigned(qRed(Pixel)) | unsigned(qGreen(Pixel)) << 8 |
                  unsigned(qBlue(Pixel)) << 16);
}

// Within Area: the most frequent colour (what the text stands on) and the greatest contrast
// any pixel has against it (the core of the text's strokes).
struct TTextContrast {
    TColor Background = clBlack;
    double Best = 1;
};

TTextContrast MeasureText(const QImage& Picture, const QRect& Area) {
    std::map<QRgb, int> Counts;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X)
            ++Counts[Picture.pixel(X, Y)];
    TTextContrast Result;
    int Most = 0;
    for (const auto& [Pixel, Count] : Counts)
        if (Count > Most) Most = Count, Result.Background = ColorOf(Pixel);
    for (const auto& [Pixel, Count] : Counts)
        Result.Best = std::max(Result.Best, ContrastRatio(ColorOf(Pixel), Result.Background));
    return Result;
}

// A chart with the default (system) paper and every kind of text: title, caption, scale
// labels, bar numbers.
void FillChart(KarvoWidget& Widget) {
    Widget.setTitle("Phases at 1200 C");
    Widget.setCaption("mol %");
    Widget.setLegend(false);
    Widget.setBars(6);
    for (int Bar = 1; Bar <= 6; ++Bar)
        Widget.setBar(Bar, "Phase", Qt::darkCyan, 10.0f * float(Bar), 5);
    Widget.setCurrentBar(2);
}

class PaletteTest : public testing::Test {
protected:
    void TearDown() override { ResetSysColors(); }
};

// Under the dark palette, the widget's own, the paper turns dark; every text on it, and the
// value tip's, keeps 4.5:1 against what is behind it.
TEST_F(PaletteTest, EveryTextReadsUnderTheDarkPalette) {
    const QPalette Dark = *BuiltInPalette("dark");
    KarvoWidget Widget;
    Widget.setPalette(Dark);
    FillChart(Widget);
    const QImage Picture = Widget.grabChart();
    const int Height = Picture.height();
    const TKarvoLayout L = CalcKarvoLayout(Picture.width(), Height, false);
    const int PlotBottom = L.PlotTop + L.PlotHeight;

    const struct {
        const char* Text;
        QRect Area;
    } Texts[] = {
        {"title", QRect(L.PlotLeft, 2, L.PlotWidth, L.PlotTop - 4)},
        {"scale labels", QRect(2, L.PlotTop + 4, L.PlotLeft - 8, L.PlotHeight - 8)},
        {"bar numbers and caption",
         QRect(L.PlotLeft, PlotBottom + 2, L.PlotWidth, Height - PlotBottom - 4)},
    };
    for (const auto& T : Texts) {
        SCOPED_TRACE(T.Text);
        const TTextContrast C = MeasureText(Picture, T.Area);
        EXPECT_LT(RelativeLuminance(C.Background), 0.05); // the dark paper
        EXPECT_GE(C.Best, MinTextContrast);
    }

    // The tip: the pixels it changed, its own background the most frequent of them.
    ASSERT_TRUE(WidgetHost(Widget).Control());
    WidgetHost(Widget).Guarded([&] { ASSERT_TRUE(Widget.chart().ShowFocusedValueTip()); });
    const QImage WithTip = WidgetHost(Widget).ScreenImage();
    QRect Tip;
    for (int Y = 0; Y < WithTip.height(); ++Y)
        for (int X = 0; X < WithTip.width(); ++X)
            if (WithTip.pixel(X, Y) != Picture.pixel(X, Y)) Tip |= QRect(X, Y, 1, 1);
    ASSERT_FALSE(Tip.isEmpty());
    const TTextContrast C = MeasureText(WithTip, Tip);
    EXPECT_EQ(C.Background, ColorOf(Dark.color(QPalette::ToolTipBase).rgb()));
    EXPECT_GE(C.Best, MinTextContrast);
}

// The application's palette changing while the program runs repaints the charts in it,
// without the program asking for it; back to the first palette, the first picture.
TEST_F(PaletteTest, ChartsFollowTheApplicationPalette) {
    const QPalette Original = QApplication::palette();
    KarvoWidget Widget;
    FillChart(Widget);
    const QImage Before = Widget.grabChart();

    QApplication::setPalette(*BuiltInPalette("dark"));
    QCoreApplication::processEvents(); // Qt tells top-level widgets through the event loop
    EXPECT_TRUE(WidgetHost(Widget).RepaintPending());
    const QImage Dark = Widget.grabChart();
    EXPECT_EQ(Dark.pixel(3, 3), qRgb(0x3a, 0x3a, 0x3a)); // the paper is the dark button face

    QApplication::setPalette(Original);
    QCoreApplication::processEvents();
    EXPECT_EQ(Widget.grabChart(), Before);
}

TEST(BuiltInPaletteTest, KnowsDarkAndLightOnly) {
    EXPECT_TRUE(BuiltInPalette("dark"));
    EXPECT_TRUE(BuiltInPalette("light"));
    EXPECT_FALSE(BuiltInPalette("Dark"));
    EXPECT_FALSE(BuiltInPalette(""));
}

} // namespace
