// The bar chart as a Qt Quick item (QML: import Karvo; KarvoChart { }): it owns its chart,
// publishes the chart's properties with change signals as KarvoWidget does, and shows the
// chart's own pixels, painted at the window's device pixel ratio, as a texture.
#pragma once

#include <karvo/ChartFace.h>
#include <karvo/platform/ExceptionReporter.h>
#include <karvo/platform/GraphicControl.h>
#include <karvo/platform/Screen.h>

#include "../SystemColors.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace karvo {

class TBarPlayer;
class TBarItem;

class KarvoChart : public QQuickItem, public TControlHost {
    Q_OBJECT
    QML_ELEMENT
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
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)

public:
    // KarvoWidget's names and values, so QML reads KarvoChart.LabelsAuto.
    // Typed, so that any integer QML writes is a value of it (and refused when unnamed).
    enum ValueLabels : int { NoValueLabels, LabelsInside, LabelsOutside, LabelsAtBase, LabelsAuto };
    Q_ENUM(ValueLabels)

    explicit KarvoChart(QQuickItem* parent = nullptr);
    ~KarvoChart() override;

    // Everything the chart can do; what is changed there is signalled as through the setters.
    TKarvo& chart() { return FFace.Chart(); }

    // As KarvoWidget's: each setter goes through the face core's rules and then the chart's
    // writer, whose rules hold; what the core refuses (a colour that is not valid, a number
    // that is not finite, a current bar beyond bars) is ignored with a warning.
    QString title() const;
    QString caption() const;
    bool border() const;
    bool secondSerieMarks() const;
    QColor paperColor() const;
    QColor emptyBarColor() const;
    int bars() const;
    int currentBar() const; // 1-based; 0 when no bar is current
    int valueMask() const;
    double upperLimit() const;
    bool legend() const;
    bool downBar() const;
    QString valueSuffix() const;
    ValueLabels valueLabels() const;
    bool hoverTips() const;
    int hoverDelay() const; // ms, clamped to 0..10000
    bool logScale() const;
    double lowerLimit() const;
    bool decimalComma() const;
    enum BarColors : int { RecordColors, ColorBlindSafe };
    Q_ENUM(BarColors)
    BarColors barColors() const;
    enum BarPatterns : int { NoPatterns, Hatches };
    Q_ENUM(BarPatterns)
    BarPatterns barPatterns() const;
    // The system colours follow the item's palette (its window's, the application's) unless
    // classicColors is on.
    bool classicColors() const;
    // Its family, where set (font.family), is the chart's; the sizes stay the chart's.
    QFont font() const { return FFont; }

    // Bar's record (1..16) as a JavaScript object {name, color, firstSerie, secondSerie}; an
    // empty one, with a warning, for any other bar.
    Q_INVOKABLE QVariantMap bar(int bar) const;
    // The shown bars' records (bars, at most 16), bar 1 first, as bar() gives them.
    Q_INVOKABLE QVariantList barList() const;
    // Writes records 1..n from a list of such objects (a member left out keeps KarvoBar's
    // default) and sets bars to n, with one round of change signals; a list beyond 16 is cut
    // with a warning. False, a warning and nothing changed where an entry is not an object or
    // its colour or a value does not parse.
    Q_INVOKABLE bool setBarList(const QVariantList& bars);

    // Writes bar's record (1..16) and repaints; false, a warning and nothing changed for any
    // other bar or a colour that is not valid. A name is cut to the record's 50 characters.
    Q_INVOKABLE bool setBar(int bar, const QString& name, const QColor& color, double firstSerie,
                            double secondSerie);
    // What a left press on bar (1-based) does, as an assistive tool's press
    // (KarvoWidget::pressBar).
    Q_INVOKABLE void pressBar(int bar);
    // Plays the shown bars left to right as tones; nothing where there is no audio output.
    Q_INVOKABLE void playBars();
    // The chart's pixels as shown, after any repaint still pending, at the window's ratio.
    Q_INVOKABLE QImage grabChart();

    void RequestRepaint() override;
    TCanvas& ScreenCanvas() override;
    void HandleException(const std::exception& E) override;
    void ControlDestroyed(TGraphicControl& Control) override;
    bool Focused() const override { return hasActiveFocus(); }
    const TSystemColors* SystemColors() const override { return FColors ? &*FColors : nullptr; }
    // A single-shot QTimer; its timeout calls the chart's TimerElapsed (hover tips).
    void StartTimer(int Milliseconds) override;
    void StopTimer() override;
    const TExceptionReporter& Errors() const { return FReporter; }

public Q_SLOTS:
    void setTitle(const QString& title);
    void setCaption(const QString& caption);
    void setBorder(bool border);
    void setSecondSerieMarks(bool marks);
    void setPaperColor(const QColor& color);
    void setEmptyBarColor(const QColor& color);
    void setBars(int bars);
    void setCurrentBar(int bar);
    void setValueMask(int mask);
    void setUpperLimit(double limit);
    void setLegend(bool legend);
    void setDownBar(bool downBar);
    void setValueSuffix(const QString& suffix);
    // A value outside the enumeration is refused with a warning.
    void setValueLabels(ValueLabels labels);
    void setHoverTips(bool on);
    void setHoverDelay(int milliseconds);
    void setLogScale(bool on);
    void setLowerLimit(double limit);
    /// Values written with a decimal comma (53,73) in tips, labels and accessible texts.
    void setDecimalComma(bool on);
    /// The bars' colours: the records' own, or a colour-blind-safe set.
    void setBarColors(BarColors colors);
    /// The bars' hatches: none, or one each so that bars differ without colour.
    void setBarPatterns(BarPatterns patterns);
    /// Sets decimalComma from the locale: on where its decimal point is a comma.
    void followLocaleDecimalMark();
    void setClassicColors(bool classic);
    void setFont(const QFont& font);

Q_SIGNALS:
    // The current bar changed, whoever changed it: the chart's OnBarDown.
    void barDown(int bar);
    // The user chose bar: a press, a key, an assistive tool's press (after barDown).
    void barActivated(int bar);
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
    void valueLabelsChanged(ValueLabels labels);
    void hoverTipsChanged(bool on);
    void hoverDelayChanged(int milliseconds);
    void logScaleChanged(bool on);
    void lowerLimitChanged(double limit);
    void decimalCommaChanged(bool on);
    void barColorsChanged(BarColors colors);
    void barPatternsChanged(BarPatterns patterns);
    void classicColorsChanged(bool classic);
    void fontChanged(const QFont& font);

protected:
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* Old, UpdatePaintNodeData* Data) override;
    void geometryChange(const QRectF& NewGeometry, const QRectF& OldGeometry) override;
    void itemChange(ItemChange Change, const ItemChangeData& Value) override;

    // As KarvoWidget's (KarvoChartInput.cpp).
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void hoverMoveEvent(QHoverEvent* Event) override;
    void hoverLeaveEvent(QHoverEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    class TItemChart;

    // Runs Action; what escapes it goes to the default handler, never through Qt.
    template <typename F> void Guarded(F&& Action) { FFace.Guarded(Action); }
    // Gives the screen the chart's size at the window's device pixel ratio.
    void EnsureScreen();
    // Runs the chart's Paint now if a repaint is pending.
    void PaintPending();
    // Takes the screen's pixels for the next frame of the scene graph.
    void ShowScreen();
    // The face core's events as the item's signals and accessibility events.
    void ConnectFace();
    // The system colours from the item's palette, unless the classic ones are asked for.
    void FollowPalette();
    void HandlePress(QMouseEvent* Event, TShiftState Extra);
    // Tells Qt Quick's accessibility what the last paint shows (KarvoChartAccessible.cpp).
    void UpdateAccessibility();
    // Tells assistive tools that the keyboard moved to Bar, or that the focused bar's value
    // tip is shown (KarvoChartAccessible.cpp).
    void AnnounceFocusedBar(int Bar);
    void AnnounceValueTip();

    TChartFace FFace;
    std::unique_ptr<TBarPlayer> FPlayer; // made when first asked to play
    TScreen FScreen;
    QImage FFrame; // the screen as the next frame shows it
    bool FFrameChanged = false;
    TExceptionReporter FReporter;
    std::optional<TSystemColors> FColors; // nothing: the classic colours
    bool FClassic = false;
    QFont FFont;
    QTimer FTimer;
    // One child item per shown bar, for assistive tools, and the value tip's notification.
    std::vector<std::unique_ptr<TBarItem>> FBarItems;
    std::unique_ptr<QQuickItem> FTipItem;
    // The accessible name and description as the item last set them; once the QML author
    // sets another, it stays.
    QString FAccessibleName, FAccessibleDescription;
    bool FAccessibleKnown = false;
};

} // namespace karvo
