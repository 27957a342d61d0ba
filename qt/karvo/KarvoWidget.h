// The bar chart as a Qt widget.
#pragma once

#include <karvo/KarvoBar.h>

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QScopedPointer>
#include <QSize>
#include <QString>
#include <QWidget>

class QPainter;

namespace karvo {

class TKarvo;
class KarvoWidgetPrivate;

/// A bar chart of up to 16 bars with two series, as a Qt widget.
///
/// The widget owns its chart and publishes the chart's properties as Qt properties with
/// change signals. Each setter goes through the chart's own writer, so the writer's rules
/// hold: a value it refuses changes and signals nothing. Integers beyond the chart's range are
/// clamped to it first; a number beyond float's range becomes infinity. Bars are numbered from
/// 1. Refused input is logged in the logging category "karvo"; no exception leaves the widget.
///
/// The chart's system colours (paper, edges, text, value tip) follow the widget's palette(),
/// so a dark application gets a dark chart; classicColors keeps the chart's classic colours.
/// A font set with setFont() (on the widget or a parent) gives the chart's texts its family;
/// their sizes stay the chart's, scaled to the plot. Without one the chart draws in Arial.
class KarvoWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(bool border READ border WRITE setBorder NOTIFY borderChanged)
    Q_PROPERTY(bool secondSerieMarks READ secondSerieMarks WRITE setSecondSerieMarks NOTIFY
                   secondSerieMarksChanged)
    Q_PROPERTY(QColor paperColor READ paperColor WRITE setPaperColor NOTIFY paperColorChanged)
    Q_PROPERTY(
        QColor emptyBarColor READ emptyBarColor WRITE setEmptyBarColor NOTIFY emptyBarColorChanged)
    Q_PROPERTY(int bars READ bars WRITE setBars NOTIFY barsChanged)
    Q_PROPERTY(int currentBar READ currentBar WRITE setCurrentBar NOTIFY currentBarChanged)
    Q_PROPERTY(int valueMask READ valueMask WRITE setValueMask NOTIFY valueMaskChanged)
    Q_PROPERTY(double upperLimit READ upperLimit WRITE setUpperLimit NOTIFY upperLimitChanged)
    Q_PROPERTY(bool legend READ legend WRITE setLegend NOTIFY legendChanged)
    Q_PROPERTY(bool downBar READ downBar WRITE setDownBar NOTIFY downBarChanged)
    Q_PROPERTY(QString valueSuffix READ valueSuffix WRITE setValueSuffix NOTIFY valueSuffixChanged)
    Q_PROPERTY(
        ValueLabels valueLabels READ valueLabels WRITE setValueLabels NOTIFY valueLabelsChanged)
    Q_PROPERTY(bool hoverTips READ hoverTips WRITE setHoverTips NOTIFY hoverTipsChanged)
    Q_PROPERTY(int hoverDelay READ hoverDelay WRITE setHoverDelay NOTIFY hoverDelayChanged)
    Q_PROPERTY(bool logScale READ logScale WRITE setLogScale NOTIFY logScaleChanged)
    Q_PROPERTY(double lowerLimit READ lowerLimit WRITE setLowerLimit NOTIFY lowerLimitChanged)
    Q_PROPERTY(bool decimalComma READ decimalComma WRITE setDecimalComma NOTIFY decimalCommaChanged)
    Q_PROPERTY(BarColors barColors READ barColors WRITE setBarColors NOTIFY barColorsChanged)
    Q_PROPERTY(
        BarPatterns barPatterns READ barPatterns WRITE setBarPatterns NOTIFY barPatternsChanged)
    Q_PROPERTY(
        bool classicColors READ classicColors WRITE setClassicColors NOTIFY classicColorsChanged)

public:
    /// Where each bar's value is written on it.
    enum ValueLabels : int {
        NoValueLabels, ///< no labels (the default)
        LabelsInside,  ///< in the bar, under its top
        LabelsOutside, ///< above the bar
        LabelsAtBase,  ///< at the bar's foot
        LabelsAuto,    ///< inside where it fits, else above, else at the foot, else none
    };
    Q_ENUM(ValueLabels)

    /// Where the bars' fills and the legend's swatches take their colours from.
    enum BarColors : int {
        RecordColors,   ///< each bar's own colour (the default)
        ColorBlindSafe, ///< eight colours every eye tells apart, cycled
    };
    Q_ENUM(BarColors)

    /// Whether each bar and its legend swatch carry a hatch of their own over the fill.
    enum BarPatterns : int {
        NoPatterns, ///< plain fills (the default)
        Hatches,    ///< a hatch each, neighbours always different
    };
    Q_ENUM(BarPatterns)

    /// An empty chart of the constructor's size, 385 x 260.
    explicit KarvoWidget(QWidget* parent = nullptr);
    ~KarvoWidget() override;

    /// The chart itself (<karvo/Karvo.h>), for everything it can do; what is changed through
    /// it is signalled as through the setters.
    TKarvo& chart();
    /// The chart itself, read only.
    const TKarvo& chart() const;

    /// The title drawn above the plot.
    QString title() const;
    /// The caption drawn below the plot.
    QString caption() const;
    /// Whether a frame is drawn around the chart.
    bool border() const;
    /// Whether the second series is marked on the bars.
    bool secondSerieMarks() const;
    /// The paper's colour; a system colour reads back as the colour it resolves to now.
    QColor paperColor() const;
    /// The colour of a bar slot without a value.
    QColor emptyBarColor() const;
    /// How many bars are shown (at most 16 are drawn).
    int bars() const;
    /// The current bar, 1-based; 0 when no bar is current. Dropped while downBar is false.
    int currentBar() const;
    /// Which values the bars show in words (the chart's value mask).
    int valueMask() const;
    /// The top of the scale.
    double upperLimit() const;
    /// Whether the legend is drawn right of the plot.
    bool legend() const;
    /// Whether a press on a bar makes it the current bar.
    bool downBar() const;
    /// Written after every value the chart shows in words.
    QString valueSuffix() const;
    /// Where each bar's value is written on the chart; a label never crosses anything else
    /// drawn and is left out where it fits nowhere legibly.
    ValueLabels valueLabels() const;
    /// Whether the value tip also shows when the pointer rests on a bar.
    bool hoverTips() const;
    /// How long, in milliseconds, the pointer rests on a bar before its hover tip shows.
    int hoverDelay() const;
    /// Whether the scale is logarithmic, by decades from lowerLimit to upperLimit.
    bool logScale() const;
    /// The value at the foot of a logarithmic scale (0.01 by default).
    double lowerLimit() const;
    /// Whether values are written with a decimal comma.
    bool decimalComma() const;
    /// Where the bars' fills and the legend's swatches take their colours from.
    BarColors barColors() const;
    /// Whether each bar and its legend swatch carry a hatch of their own over the fill.
    BarPatterns barPatterns() const;
    /// Whether the chart keeps its classic system colours instead of following palette().
    bool classicColors() const;

    /// Bar bar's record (1..16) as stored; a default KarvoBar, with a warning, for any other.
    KarvoBar bar(int bar) const;
    /// The records of the shown bars (bars(), at most 16), bar 1 first.
    QList<KarvoBar> barList() const;

    /// The constructor's size, 385 x 260.
    QSize sizeHint() const override;
    /// The smallest size at which the plot is drawn (below it the chart asks to be enlarged),
    /// with or without the legend as legend() is now.
    QSize minimumSizeHint() const override;
    /// The picture as shown, after any repaint still pending.
    QImage grabChart();
    /// Draws the chart as a figure (what only a screen shows left out: focus rectangle, value
    /// tip) into painter, scaled into target or, when target is empty, at its own size at the
    /// painter's origin. A vector device (QPdfWriter, QSvgGenerator, a QPrinter) gets
    /// rectangles and real text at any size. False, drawing nothing, when painter is not
    /// active or the chart's paint fails.
    bool renderChart(QPainter* painter, const QRectF& target = {});

public Q_SLOTS:
    /// Sets the title.
    void setTitle(const QString& title);
    /// Sets the caption.
    void setCaption(const QString& caption);
    /// Sets whether a frame is drawn.
    void setBorder(bool border);
    /// Sets whether the second series is marked.
    void setSecondSerieMarks(bool marks);
    /// Sets the paper's colour.
    void setPaperColor(const QColor& color);
    /// Sets the colour of a slot without a value.
    void setEmptyBarColor(const QColor& color);
    /// Sets how many bars are shown (clamped to 0..255; at most 16 are drawn).
    void setBars(int bars);
    /// Makes bar the current bar (0: none). A bar beyond bars() is refused with a warning.
    void setCurrentBar(int bar);
    /// Sets the value mask.
    void setValueMask(int mask);
    /// Sets the top of the scale.
    void setUpperLimit(double limit);
    /// Sets whether the legend is drawn.
    void setLegend(bool legend);
    /// Sets whether a press on a bar makes it current.
    void setDownBar(bool downBar);
    /// Sets the text written after every value shown in words.
    void setValueSuffix(const QString& suffix);
    /// Sets where the values are written; a value outside the enumeration is refused.
    void setValueLabels(ValueLabels labels);
    /// Sets whether a resting pointer shows the value tip.
    void setHoverTips(bool on);
    /// Sets the hover delay (clamped to 0..10000 ms).
    void setHoverDelay(int milliseconds);
    /// Sets a logarithmic scale (true) or the linear one.
    void setLogScale(bool on);
    /// Sets the foot of the logarithmic scale; a value not finite and above 0 is refused.
    void setLowerLimit(double limit);
    /// Values written with a decimal comma (53,73) in tips, labels and accessible texts.
    void setDecimalComma(bool on);
    /// The bars' colours: the records' own, or a colour-blind-safe set.
    void setBarColors(BarColors colors);
    /// The bars' hatches: none, or one each so that bars differ without colour.
    void setBarPatterns(BarPatterns patterns);
    /// Sets decimalComma from the locale: on where its decimal point is a comma.
    void followLocaleDecimalMark();
    /// Keeps the classic system colours (true) or follows palette() (false, the default).
    void setClassicColors(bool classic);

    /// Writes bar's record (1..16) and repaints. For any other bar nothing changes, a
    /// warning is logged and the result is false. The record is stored as KarvoBar says.
    bool setBar(int bar, const QString& name, const QColor& color, double firstSerie,
                double secondSerie);
    /// Writes bars' records 1..n from the list and sets bars() to n (a list beyond 16 is
    /// cut to 16, with a warning): one repaint and one round of change signals for it all.
    void setBarList(const QList<KarvoBar>& bars);

    /// What a left press on bar (1-based) does, as an assistive tool's press: the bar
    /// becomes the current bar and barActivated is signalled, unless downBar is false, the
    /// chart has not been painted yet, or the bar is not shown.
    void pressBar(int bar);
    /// Plays the shown bars left to right as tones on the default audio output; nothing
    /// where there is none.
    void playBars();

Q_SIGNALS:
    /// The current bar changed to bar, whoever changed it: the chart's OnBarDown.
    void barDown(int bar);
    /// The user chose bar: a press, a key, an assistive tool's press (after barDown).
    void barActivated(int bar);
    /// currentBar changed.
    void currentBarChanged(int bar);
    /// title changed.
    void titleChanged(const QString& title);
    /// caption changed.
    void captionChanged(const QString& caption);
    /// border changed.
    void borderChanged(bool border);
    /// secondSerieMarks changed.
    void secondSerieMarksChanged(bool marks);
    /// paperColor changed.
    void paperColorChanged(const QColor& color);
    /// emptyBarColor changed.
    void emptyBarColorChanged(const QColor& color);
    /// bars changed.
    void barsChanged(int bars);
    /// valueMask changed.
    void valueMaskChanged(int mask);
    /// upperLimit changed.
    void upperLimitChanged(double limit);
    /// legend changed.
    void legendChanged(bool legend);
    /// downBar changed.
    void downBarChanged(bool downBar);
    /// valueSuffix changed.
    void valueSuffixChanged(const QString& suffix);
    /// valueLabels changed.
    void valueLabelsChanged(ValueLabels labels);
    /// hoverTips changed.
    void hoverTipsChanged(bool on);
    /// hoverDelay changed.
    void hoverDelayChanged(int milliseconds);
    /// logScale changed.
    void logScaleChanged(bool on);
    /// lowerLimit changed.
    void lowerLimitChanged(double limit);
    void decimalCommaChanged(bool on);
    void barColorsChanged(BarColors colors);
    void barPatternsChanged(BarPatterns patterns);
    /// classicColors changed.
    void classicColorsChanged(bool classic);

protected:
    /// Screen changes and palette and font changes reach the chart.
    bool event(QEvent* event) override;
    /// Shows the chart, painting it first when it asked to be.
    void paintEvent(QPaintEvent* event) override;
    /// The chart takes the widget's size.
    void resizeEvent(QResizeEvent* event) override;
    /// A press on a bar: left makes it current, right shows its value tip while held.
    void mousePressEvent(QMouseEvent* event) override;
    /// The second press of a double click, as a press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    /// Moves over the chart: hover and a held tip.
    void mouseMoveEvent(QMouseEvent* event) override;
    /// Releases a press (hides the value tip).
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// The pointer left the chart (hides a hover tip).
    void leaveEvent(QEvent* event) override;
    /// With focus: Left/Right, Home/End move the focused bar (the current bar with downBar);
    /// the context-menu key and Shift+F10 show its value tip until released or Escape, and a
    /// screen reader speaks the tip; S plays the shown bars as tones.
    void keyPressEvent(QKeyEvent* event) override;
    /// Releases the tip key.
    void keyReleaseEvent(QKeyEvent* event) override;
    /// Draws the focus indicator.
    void focusInEvent(QFocusEvent* event) override;
    /// Hides the value tip and the focus indicator.
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class KarvoWidgetPrivate;
    QScopedPointer<KarvoWidgetPrivate> d;
};

} // namespace karvo
