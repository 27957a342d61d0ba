#include <karvo/KarvoWidget.h>

#include "BarPlayer.h"
#include "KarvoAccessible_p.h"

#include <karvo/KarvoSound.h>

#include <QPointer>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace karvo {

namespace {

QColor ToQColor(TColor Color) {
    const std::uint32_t RGB = ColorToRGB(Color); // 0x00BBGGRR
    return QColor(int(RGB & 0xFF), int((RGB >> 8) & 0xFF), int((RGB >> 16) & 0xFF));
}

TColor ToTColor(const QColor& Color) {
    const QRgb RGB = Color.rgb();
    return TColor(std::uint32_t(qRed(RGB)) | std::uint32_t(qGreen(RGB)) << 8 |
                  std::uint32_t(qBlue(RGB)) << 16);
}

unsigned char ToByte(int Value) {
    return static_cast<unsigned char>(std::clamp(Value, 0, 255));
}

// A double beyond float's range becomes the infinity of its sign instead of undefined.
float ToSingle(double Value) {
    constexpr double Max = std::numeric_limits<float>::max();
    if (std::isnan(Value)) return std::numeric_limits<float>::quiet_NaN();
    if (Value > Max) return std::numeric_limits<float>::infinity();
    if (Value < -Max) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(Value);
}

} // namespace

// The chart whose OnBarDown also reaches the widget's barDown signal.
class KarvoWidget::TWidgetChart : public TKarvo {
public:
    explicit TWidgetChart(KarvoWidget& Widget) : TKarvo(nullptr), FWidget(&Widget) {}

    void BarDown() override {
        // The handler may delete the widget; the signal goes only to a widget still there.
        const QPointer<KarvoWidget> Widget(FWidget);
        const int Bar = CurrentBar();
        TKarvo::BarDown();
        if (Widget) emit Widget->barDown(Bar);
    }

private:
    KarvoWidget* FWidget;
};

// The published values as last signalled; floats compared by their bits, so NaN is unchanged
// by NaN.
struct KarvoWidget::TPublished {
    std::string Title, Caption;
    bool Border = false, SecondSerieMarks = false, Legend = false, DownBar = false;
    std::uint32_t PaperColor = 0, EmptyBarColor = 0, UpperLimitBits = 0;
    int Bars = 0, CurrentBar = 0, ValueMask = 0;
    std::string ValueSuffix;

    static TPublished Of(const TKarvo& Chart) {
        return {Chart.Title(),
                Chart.Caption(),
                Chart.Border(),
                Chart.SecondSerieMarks(),
                Chart.Legend(),
                Chart.DownBar(),
                ColorToRGB(Chart.PaperColor()),
                ColorToRGB(Chart.EmptyBarColor()),
                std::bit_cast<std::uint32_t>(Chart.UpperLimit()),
                Chart.Bars(),
                Chart.CurrentBar(),
                Chart.ValueMask(),
                Chart.ValueSuffix()};
    }
};

KarvoWidget::KarvoWidget(QWidget* parent)
    : TControlWidget(parent), FChart(std::make_unique<TWidgetChart>(*this)) {
    InstallKarvoAccessibility();
    FSeen = std::make_unique<TPublished>(TPublished::Of(*FChart));
    FSpoken = std::make_unique<TSpokenChart>();
    SetControl(FChart.get());
    setFocusPolicy(Qt::StrongFocus);
}

KarvoWidget::~KarvoWidget() {
    SetControl(nullptr);
}

void KarvoWidget::RequestRepaint() {
    TControlWidget::RequestRepaint();
    // Every writer that changes a value invalidates: this is where a change becomes a signal.
    SignalChanges();
}

void KarvoWidget::SignalChanges() {
    if (!FSeen) return; // still constructing
    const TPublished Old = *FSeen;
    const TPublished& New = *FSeen = TPublished::Of(*FChart);
    // Signals go out after the new values are stored, so a slot that writes again sees them.
    const QPointer<KarvoWidget> Self(this);
    auto Emit = [&](bool Changed, auto Signal) {
        if (Self && Changed) Signal();
    };
    Emit(Old.Title != New.Title, [&] { emit titleChanged(title()); });
    Emit(Old.Caption != New.Caption, [&] { emit captionChanged(caption()); });
    Emit(Old.Border != New.Border, [&] { emit borderChanged(border()); });
    Emit(Old.SecondSerieMarks != New.SecondSerieMarks,
         [&] { emit secondSerieMarksChanged(secondSerieMarks()); });
    Emit(Old.PaperColor != New.PaperColor, [&] { emit paperColorChanged(paperColor()); });
    Emit(Old.EmptyBarColor != New.EmptyBarColor,
         [&] { emit emptyBarColorChanged(emptyBarColor()); });
    Emit(Old.Bars != New.Bars, [&] {
        ForgetHiddenBars(*this);
        emit barsChanged(bars());
    });
    Emit(Old.CurrentBar != New.CurrentBar, [&] {
        AnnounceCurrentBar(*this, Old.CurrentBar, New.CurrentBar);
        emit currentBarChanged(currentBar());
    });
    Emit(Self && FFocusedSeen != FChart->FocusedBar(), [&] {
        FFocusedSeen = FChart->FocusedBar();
        AnnounceFocusedBar(*this);
    });
    Emit(Old.ValueMask != New.ValueMask, [&] { emit valueMaskChanged(valueMask()); });
    Emit(Old.UpperLimitBits != New.UpperLimitBits, [&] { emit upperLimitChanged(upperLimit()); });
    Emit(Old.Legend != New.Legend, [&] { emit legendChanged(legend()); });
    Emit(Old.DownBar != New.DownBar, [&] { emit downBarChanged(downBar()); });
    Emit(Old.ValueSuffix != New.ValueSuffix, [&] { emit valueSuffixChanged(valueSuffix()); });
}

QString KarvoWidget::title() const {
    return QString::fromStdString(FChart->Title());
}
void KarvoWidget::setTitle(const QString& title) {
    FChart->SetTitle(title.toStdString());
}
QString KarvoWidget::caption() const {
    return QString::fromStdString(FChart->Caption());
}
void KarvoWidget::setCaption(const QString& caption) {
    FChart->SetCaption(caption.toStdString());
}
bool KarvoWidget::border() const {
    return FChart->Border();
}
void KarvoWidget::setBorder(bool border) {
    FChart->SetBorder(border);
}
bool KarvoWidget::secondSerieMarks() const {
    return FChart->SecondSerieMarks();
}
void KarvoWidget::setSecondSerieMarks(bool marks) {
    FChart->SetSecondSerieMarks(marks);
}
QColor KarvoWidget::paperColor() const {
    return ToQColor(FChart->PaperColor());
}
void KarvoWidget::setPaperColor(const QColor& color) {
    FChart->SetPaperColor(ToTColor(color));
}
QColor KarvoWidget::emptyBarColor() const {
    return ToQColor(FChart->EmptyBarColor());
}
void KarvoWidget::setEmptyBarColor(const QColor& color) {
    FChart->SetEmptyBarColor(ToTColor(color));
}
int KarvoWidget::bars() const {
    return FChart->Bars();
}
void KarvoWidget::setBars(int bars) {
    FChart->SetBars(ToByte(bars));
}
int KarvoWidget::currentBar() const {
    return FChart->CurrentBar();
}
void KarvoWidget::setCurrentBar(int bar) {
    FChart->SetCurrentBar(ToByte(bar));
}
int KarvoWidget::valueMask() const {
    return FChart->ValueMask();
}
void KarvoWidget::setValueMask(int mask) {
    FChart->SetValueMask(mask);
}
double KarvoWidget::upperLimit() const {
    return FChart->UpperLimit();
}
void KarvoWidget::setUpperLimit(double limit) {
    FChart->SetUpperLimit(ToSingle(limit));
}
bool KarvoWidget::legend() const {
    return FChart->Legend();
}
void KarvoWidget::setLegend(bool legend) {
    FChart->SetLegend(legend);
}
bool KarvoWidget::downBar() const {
    return FChart->DownBar();
}
void KarvoWidget::setDownBar(bool downBar) {
    FChart->SetDownBar(downBar);
}
QString KarvoWidget::valueSuffix() const {
    return QString::fromStdString(FChart->ValueSuffix());
}
void KarvoWidget::setValueSuffix(const QString& suffix) {
    FChart->SetValueSuffix(suffix.toStdString());
}

void KarvoWidget::setBar(int bar, const QString& name, const QColor& color, float firstSerie,
                         float secondSerie) {
    if (bar < 1 || bar > TKarvo::BarRecordCount)
        throw std::out_of_range("KarvoWidget::setBar: no bar " + std::to_string(bar) +
                                " (bars are 1 to " + std::to_string(TKarvo::BarRecordCount) + ")");
    TBarInfo& Record = FChart->BarList()[bar - 1];
    Record.Name = name.toStdString();
    Record.Color = ToTColor(color);
    Record.FirstSerie = firstSerie;
    Record.SecondSerie = secondSerie;
    FChart->Invalidate();
}

void KarvoWidget::pressBar(int bar) {
    Guarded([&] { FChart->PressBar(bar); });
}

void KarvoWidget::playBars() {
    if (!FPlayer) FPlayer = std::make_unique<TBarPlayer>();
    FPlayer->Play(SynthesizeTones(BarPitches(*FChart)));
}

void KarvoWidget::Painted() {
    // After the repaint a change caused, so a screen reader reads what is shown.
    FSpoken->Announce(*this);
}

QSize KarvoWidget::sizeHint() const {
    return {385, 260};
}

QImage KarvoWidget::grabChart() {
    PaintPending();
    return ScreenImage();
}

} // namespace karvo
