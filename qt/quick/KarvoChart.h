// The bar chart as a Qt Quick item (QML: import Karvo; KarvoChart { }): it owns its chart,
// publishes the chart's properties with change signals as KarvoWidget does, and shows the
// chart's own pixels, painted at the window's device pixel ratio, as a texture.
#pragma once

#include <karvo/platform/Bitmap.h>
#include <karvo/platform/ExceptionReporter.h>
#include <karvo/platform/GraphicControl.h>

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace karvo {

class TKarvo;
class TBarPlayer;
class TBarItem;
struct TPublishedValues;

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

public:
    explicit KarvoChart(QQuickItem* parent = nullptr);
    ~KarvoChart() override;

    // Everything the chart can do; what is changed there is signalled as through the setters.
    TKarvo& chart() { return *FChart; }

    // As KarvoWidget's: each setter goes through the chart's writer, whose rules hold; an
    // integer beyond the chart's range is clamped to it, a number beyond float's range becomes
    // infinity; a colour that is not valid (a name QML could not parse) is ignored with a
    // warning.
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

    // Writes bar's record (1..16) and repaints; false, a warning and nothing changed for any
    // other bar or a colour that is not valid. A name is cut to the record's 50 characters.
    Q_INVOKABLE bool setBar(int bar, const QString& name, const QColor& color, double firstSerie,
                            double secondSerie);
    // What a left press on bar (1-based) does (KarvoWidget::pressBar).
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

Q_SIGNALS:
    // A bar was chosen (a left press, a key, or currentBar written): the chart's OnBarDown.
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
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    class TItemChart;

    // Runs Action; what escapes it goes to the default handler, never through Qt.
    template <typename F> void Guarded(F&& Action) {
        try {
            Action();
        } catch (const std::exception& E) {
            HandleException(E);
        }
    }
    // Gives the screen the chart's size at the window's device pixel ratio.
    void EnsureScreen();
    // Runs the chart's Paint now if a repaint is pending.
    void PaintPending();
    // Takes the screen's pixels for the next frame of the scene graph.
    void ShowScreen();
    void SignalChanges();
    void HandlePress(QMouseEvent* Event, TShiftState Extra);
    // Tells Qt Quick's accessibility what the last paint shows (KarvoChartAccessible.cpp).
    void UpdateAccessibility();

    std::unique_ptr<TKarvo> FChart;
    std::unique_ptr<TPublishedValues> FSeen;
    std::unique_ptr<TBarPlayer> FPlayer; // made when first asked to play
    TBitmap FScreen;
    double FScreenRatio = 0; // the ratio last asked of the screen
    QImage FFrame;           // the screen as the next frame shows it
    bool FFrameChanged = false;
    TExceptionReporter FReporter;
    bool FPending = true;
    // One child item per shown bar, for assistive tools.
    std::vector<std::unique_ptr<TBarItem>> FBarItems;
    // The accessible name and description as the item last set them; once the QML author
    // sets another, it stays.
    QString FAccessibleName, FAccessibleDescription;
    bool FAccessibleKnown = false;
};

} // namespace karvo
