#include <karvo/KarvoWidget.h>

#include "BarPlayer.h"
#include "KarvoAccessible_p.h"

#include <karvo/KarvoProperties.h>
#include <karvo/KarvoSound.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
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

// The published values as last signalled, one per entry of the chart's table: colours as they
// resolve now, floats by their bits (so NaN is unchanged by NaN).
struct KarvoWidget::TPublished {
    std::array<std::uint64_t, PublishedPropertyCount> Bits{};
    std::array<std::string, PublishedPropertyCount> Texts{};

    static TPublished Of(const TKarvo& Chart) {
        TPublished Seen;
        ForEachPublished([&](const auto& P, std::size_t I) {
            constexpr TPropertyKind Kind = std::remove_cvref_t<decltype(P)>::Kind;
            const auto& Value = (Chart.*P.Reader)();
            if constexpr (Kind == pkText)
                Seen.Texts[I] = Value;
            else if constexpr (Kind == pkColor)
                Seen.Bits[I] = ColorToRGB(Value);
            else if constexpr (Kind == pkSingle)
                Seen.Bits[I] = std::bit_cast<std::uint32_t>(Value);
            else
                Seen.Bits[I] = std::uint64_t(std::int64_t(Value));
        });
        return Seen;
    }

    bool Differs(const TPublished& Other, std::size_t I) const {
        return Bits[I] != Other.Bits[I] || Texts[I] != Other.Texts[I];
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

namespace {

int PublishedQtProperty(std::size_t Index) {
    // The Qt property of each table entry: its name with a lower-case first letter.
    static const std::array<int, PublishedPropertyCount> Indices = [] {
        std::array<int, PublishedPropertyCount> Found{};
        for (std::size_t I = 0; I < PublishedPropertyCount; ++I) {
            QByteArray Name(PublishedProperties[I].data(),
                            qsizetype(PublishedProperties[I].size()));
            Name[0] = char(std::tolower(static_cast<unsigned char>(Name[0])));
            Found[I] = KarvoWidget::staticMetaObject.indexOfProperty(Name.constData());
        }
        return Found;
    }();
    return Indices[Index];
}

} // namespace

void KarvoWidget::EmitChanged(std::size_t Index) {
    const QMetaProperty Property = staticMetaObject.property(PublishedQtProperty(Index));
    const QVariant Value = Property.read(this);
    Property.notifySignal().invoke(this, Qt::DirectConnection,
                                   QGenericArgument(Value.typeName(), Value.constData()));
}

void KarvoWidget::SignalChanges() {
    if (!FSeen) return; // still constructing
    const TPublished Old = *FSeen;
    const TPublished& New = *FSeen = TPublished::Of(*FChart);
    // Signals go out after the new values are stored, so a slot that writes again sees them.
    const QPointer<KarvoWidget> Self(this);
    for (std::size_t I = 0; I < PublishedPropertyCount; ++I) {
        if (!Self || !Old.Differs(New, I)) continue;
        if (I == PublishedIndex("Bars")) ForgetHiddenBars(*this);
        if (I == PublishedIndex("CurrentBar"))
            AnnounceCurrentBar(*this, int(Old.Bits[I]), int(New.Bits[I]));
        EmitChanged(I);
    }
    // Not a property: the bar the keys read, announced as it moves.
    if (Self && FFocusedSeen != FChart->FocusedBar()) {
        FFocusedSeen = FChart->FocusedBar();
        AnnounceFocusedBar(*this);
    }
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

KarvoWidget::ValueLabels KarvoWidget::valueLabels() const {
    return ValueLabels(FChart->ValueLabels());
}
void KarvoWidget::setValueLabels(ValueLabels labels) {
    FChart->SetValueLabels(TValueLabels(labels));
}
bool KarvoWidget::hoverTips() const {
    return FChart->HoverTips();
}
void KarvoWidget::setHoverTips(bool on) {
    FChart->SetHoverTips(on);
}
int KarvoWidget::hoverDelay() const {
    return FChart->HoverDelay();
}
void KarvoWidget::setHoverDelay(int milliseconds) {
    FChart->SetHoverDelay(milliseconds);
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
