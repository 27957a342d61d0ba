// The bar chart as a Qt widget: it owns its chart, publishes the chart's properties as Qt
// properties with change signals, and shows and repaints the chart as TControlWidget does.
#pragma once

#include <karvo/ControlWidget.h>
#include <karvo/Karvo.h>

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstddef>
#include <memory>

class QPainter;

namespace karvo {

class TSpokenChart;
class TBarPlayer;

class KarvoWidget : public TControlWidget {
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

public:
    // Where each bar's value is written on it, in the order of the chart's TValueLabels.
    enum ValueLabels { NoValueLabels, LabelsInside, LabelsOutside, LabelsAtBase, LabelsAuto };
    Q_ENUM(ValueLabels)

    explicit KarvoWidget(QWidget* parent = nullptr);
    ~KarvoWidget() override;

    // Everything the chart can do; what is changed here is signalled as through the setters.
    TKarvo& chart() { return *FChart; }
    const TKarvo& chart() const { return *FChart; }

    // Each setter goes through the chart's writer, so the writer's rules hold: a value it
    // refuses changes and signals nothing. Integers beyond the chart's range are clamped to it
    // first (bars and currentBar to 0..255); a number beyond float's range becomes infinity.
    QString title() const;
    void setTitle(const QString& title);
    QString caption() const;
    void setCaption(const QString& caption);
    bool border() const;
    void setBorder(bool border);
    bool secondSerieMarks() const;
    void setSecondSerieMarks(bool marks);
    // A system colour of the chart reads back as the colour it resolves to now.
    QColor paperColor() const;
    void setPaperColor(const QColor& color);
    QColor emptyBarColor() const;
    void setEmptyBarColor(const QColor& color);
    int bars() const;
    void setBars(int bars);
    // 1-based; 0 when no bar is current. Dropped while downBar is false.
    int currentBar() const;
    void setCurrentBar(int bar);
    int valueMask() const;
    void setValueMask(int mask);
    double upperLimit() const;
    void setUpperLimit(double limit);
    bool legend() const;
    void setLegend(bool legend);
    bool downBar() const;
    void setDownBar(bool downBar);
    QString valueSuffix() const;
    void setValueSuffix(const QString& suffix);
    // A value outside the enumeration is refused.
    ValueLabels valueLabels() const;
    void setValueLabels(ValueLabels labels);
    // The value tip after the pointer rests hoverDelay milliseconds (clamped to 0..10000) on a
    // bar.
    bool hoverTips() const;
    void setHoverTips(bool on);
    int hoverDelay() const;
    void setHoverDelay(int milliseconds);

    // Writes bar's record (1..16) and repaints; std::out_of_range, and nothing changed, for
    // any other bar. A name is cut to the record's 50 characters.
    void setBar(int bar, const QString& name, const QColor& color, float firstSerie,
                float secondSerie);

    // What a left press on bar (1-based) does: it becomes the current bar, unless downBar is
    // false, the chart has not been painted yet, or the bar is not shown.
    void pressBar(int bar);
    // Plays the shown bars left to right as tones (ChartSound.h) on the default audio output;
    // nothing where there is none.
    void playBars();

    // The constructor's size, 385 x 260.
    QSize sizeHint() const override;
    // The picture as shown, after any repaint still pending.
    QImage grabChart();
    // Draws the chart as a figure (what only a screen shows left out: focus rectangle, value
    // tip) into painter, scaled into target or, when target is empty, at its own size at the
    // painter's origin. A vector device (QPdfWriter, QSvgGenerator, a QPrinter) gets
    // rectangles and real text at any size. False, drawing nothing, when the chart's paint
    // fails (reported as a paint's failure is).
    bool renderChart(QPainter* painter, const QRectF& target = {});

    // Also signals what the chart's writers changed, whoever called them.
    void RequestRepaint() override;

signals:
    // A bar was chosen (a left press, or currentBar written): the chart's OnBarDown.
    void barDown(int bar);
    void currentBarChanged(int bar);
    void titleChanged(const QString& title);
    void captionChanged(const QString& caption);
    void borderChanged(bool border);
    void secondSerieMarksChanged(bool marks);
    void paperColorChanged(const QColor& color);
    void emptyBarColorChanged(const QColor& color);
    void barsChanged(int bars);
    void valueMaskChanged(int mask);
    void upperLimitChanged(double limit);
    void legendChanged(bool legend);
    void downBarChanged(bool downBar);
    void valueSuffixChanged(const QString& suffix);
    void valueLabelsChanged(karvo::KarvoWidget::ValueLabels labels);
    void hoverTipsChanged(bool on);
    void hoverDelayChanged(int milliseconds);

protected:
    // With focus: Left/Right, Home/End move the focused bar (the current bar with downBar);
    // the context-menu key and Shift+F10 show its value tip until released or Escape, and a
    // screen reader speaks the tip; S plays the shown bars as tones.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    void Painted() override;

private:
    class TWidgetChart;
    struct TPublished;
    // Emits the change signal of every property whose value differs from the last one seen.
    void SignalChanges();
    // Emits the change signal of the chart's published property Index (in its table's order)
    // through the Qt property of the same name, first letter in lower case.
    void EmitChanged(std::size_t Index);

    std::unique_ptr<TKarvo> FChart;
    std::unique_ptr<TPublished> FSeen;
    std::unique_ptr<TSpokenChart> FSpoken;
    std::unique_ptr<TBarPlayer> FPlayer; // made when first asked to play
    int FFocusedSeen = 0;                // the focused bar a screen reader was last told of
};

} // namespace karvo
