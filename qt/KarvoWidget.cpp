#include "KarvoWidget_p.h"

#include "BarPlayer.h"
#include "BarRecords.h"
#include "KarvoAccessible_p.h"
#include "KarvoLog_p.h"
#include "PublishedChanges.h"

#include <karvo/KarvoLayout.h>
#include <karvo/KarvoProperties.h>
#include <karvo/KarvoSound.h>

#include <QEvent>
#include <QPointer>

#include <string>

namespace karvo {

Q_LOGGING_CATEGORY(KarvoLog, "karvo")

// The chart whose OnBarDown also reaches the widget's barDown signal, and barActivated when
// the user chose the bar.
class KarvoWidgetPrivate::TWidgetChart : public TKarvo {
public:
    explicit TWidgetChart(KarvoWidget& Widget) : TKarvo(nullptr), FWidget(&Widget) {}

    void BarDown() override {
        // The handler may delete the widget; the signal goes only to a widget still there.
        const QPointer<KarvoWidget> Widget(FWidget);
        const bool ByUser = KarvoWidgetPrivate::Of(*FWidget).FUserChoice;
        const int Bar = CurrentBar();
        TKarvo::BarDown();
        if (Widget) emit Widget->barDown(Bar);
        if (Widget && ByUser) emit Widget->barActivated(Bar);
    }

private:
    KarvoWidget* FWidget;
};

KarvoWidgetPrivate::THost::THost(KarvoWidget& Widget, KarvoWidgetPrivate& Owner)
    : TWidgetHost(Widget), FOwner(Owner) {}

void KarvoWidgetPrivate::THost::RequestRepaint() {
    TWidgetHost::RequestRepaint();
    // Every writer that changes a value invalidates: this is where a change becomes a signal.
    FOwner.SignalChanges();
}

void KarvoWidgetPrivate::THost::Painted() {
    // After the repaint a change caused, so a screen reader reads what is shown.
    FOwner.FSpoken->Announce(FOwner.FWidget);
}

KarvoWidgetPrivate::KarvoWidgetPrivate(KarvoWidget& Widget)
    : FWidget(Widget), FHost(Widget, *this), FChart(std::make_unique<TWidgetChart>(Widget)),
      FSpoken(std::make_unique<TSpokenChart>()) {}

KarvoWidgetPrivate::~KarvoWidgetPrivate() {
    FHost.SetControl(nullptr);
}

void KarvoWidgetPrivate::FollowPalette() {
    FHost.SetSystemColors(FClassic ? std::nullopt
                                   : std::optional(SystemColorsOf(FWidget.palette())));
}

void KarvoWidgetPrivate::FollowFont() {
    // A family set on the widget or a parent; otherwise the chart's own.
    FHost.Guarded([&] { FChart->SetFontName(FontNameOf(FWidget.font())); });
}

KarvoWidget::KarvoWidget(QWidget* parent) : QWidget(parent), d(new KarvoWidgetPrivate(*this)) {
    PrepareHostWidget(*this);
    InstallKarvoAccessibility();
    d->FollowPalette();
    d->FollowFont();
    d->FSeen = std::make_unique<TPublishedValues>(TPublishedValues::Of(*d->FChart));
    d->FHost.SetControl(d->FChart.get());
    setFocusPolicy(Qt::StrongFocus);
}

KarvoWidget::~KarvoWidget() = default;

TKarvo& KarvoWidget::chart() {
    return *d->FChart;
}

const TKarvo& KarvoWidget::chart() const {
    return *d->FChart;
}

void KarvoWidgetPrivate::SignalChanges() {
    if (!FSeen || FBatch) return; // still constructing, or within setBarList
    const TPublishedValues Old = *FSeen;
    {
        const TWidgetHost::TColorScope Colors(FHost.SystemColors());
        *FSeen = TPublishedValues::Of(*FChart);
    }
    const TPublishedValues& New = *FSeen;
    // Signals go out after the new values are stored, so a slot that writes again sees them.
    const QPointer<KarvoWidget> Self(&FWidget);
    for (std::size_t I = 0; I < PublishedPropertyCount; ++I) {
        if (!Self || !Old.Differs(New, I)) continue;
        if (I == PublishedIndex("Bars")) ForgetHiddenBars(FWidget);
        if (I == PublishedIndex("CurrentBar"))
            AnnounceCurrentBar(FWidget, int(Old.Bits[I]), int(New.Bits[I]));
        EmitPublishedChange(FWidget, I);
    }
    // Not a property: the bar the keys read, announced as it moves.
    if (Self && FFocusedSeen != FChart->FocusedBar()) {
        FFocusedSeen = FChart->FocusedBar();
        AnnounceFocusedBar(FWidget);
    }
}

QString KarvoWidget::title() const {
    return QString::fromStdString(d->FChart->Title());
}
void KarvoWidget::setTitle(const QString& title) {
    d->FHost.Guarded([&] { d->FChart->SetTitle(title.toStdString()); });
}
QString KarvoWidget::caption() const {
    return QString::fromStdString(d->FChart->Caption());
}
void KarvoWidget::setCaption(const QString& caption) {
    d->FHost.Guarded([&] { d->FChart->SetCaption(caption.toStdString()); });
}
bool KarvoWidget::border() const {
    return d->FChart->Border();
}
void KarvoWidget::setBorder(bool border) {
    d->FHost.Guarded([&] { d->FChart->SetBorder(border); });
}
bool KarvoWidget::secondSerieMarks() const {
    return d->FChart->SecondSerieMarks();
}
void KarvoWidget::setSecondSerieMarks(bool marks) {
    d->FHost.Guarded([&] { d->FChart->SetSecondSerieMarks(marks); });
}
QColor KarvoWidget::paperColor() const {
    const TWidgetHost::TColorScope Colors(d->FHost.SystemColors());
    return ToQColor(d->FChart->PaperColor());
}
void KarvoWidget::setPaperColor(const QColor& color) {
    d->FHost.Guarded([&] { d->FChart->SetPaperColor(ToTColor(color)); });
}
QColor KarvoWidget::emptyBarColor() const {
    const TWidgetHost::TColorScope Colors(d->FHost.SystemColors());
    return ToQColor(d->FChart->EmptyBarColor());
}
void KarvoWidget::setEmptyBarColor(const QColor& color) {
    d->FHost.Guarded([&] { d->FChart->SetEmptyBarColor(ToTColor(color)); });
}
int KarvoWidget::bars() const {
    return d->FChart->Bars();
}
void KarvoWidget::setBars(int bars) {
    d->FHost.Guarded([&] { d->FChart->SetBars(ToByte(bars)); });
}
int KarvoWidget::currentBar() const {
    return d->FChart->CurrentBar();
}
void KarvoWidget::setCurrentBar(int bar) {
    if (bar < 0 || bar > bars()) {
        qCWarning(KarvoLog, "KarvoWidget::setCurrentBar: no bar %d (bars are 1 to %d; 0: none)",
                  bar, bars());
        return;
    }
    d->FHost.Guarded([&] { d->FChart->SetCurrentBar(ToByte(bar)); });
}
int KarvoWidget::valueMask() const {
    return d->FChart->ValueMask();
}
void KarvoWidget::setValueMask(int mask) {
    d->FHost.Guarded([&] { d->FChart->SetValueMask(mask); });
}
double KarvoWidget::upperLimit() const {
    return d->FChart->UpperLimit();
}
void KarvoWidget::setUpperLimit(double limit) {
    d->FHost.Guarded([&] { d->FChart->SetUpperLimit(ToSingle(limit)); });
}
bool KarvoWidget::legend() const {
    return d->FChart->Legend();
}
void KarvoWidget::setLegend(bool legend) {
    d->FHost.Guarded([&] { d->FChart->SetLegend(legend); });
}
bool KarvoWidget::downBar() const {
    return d->FChart->DownBar();
}
void KarvoWidget::setDownBar(bool downBar) {
    d->FHost.Guarded([&] { d->FChart->SetDownBar(downBar); });
}
QString KarvoWidget::valueSuffix() const {
    return QString::fromStdString(d->FChart->ValueSuffix());
}
void KarvoWidget::setValueSuffix(const QString& suffix) {
    d->FHost.Guarded([&] { d->FChart->SetValueSuffix(suffix.toStdString()); });
}
bool KarvoWidget::classicColors() const {
    return d->FClassic;
}
void KarvoWidget::setClassicColors(bool classic) {
    if (classic == d->FClassic) return;
    d->FClassic = classic;
    d->FollowPalette();
    emit classicColorsChanged(classic);
}

KarvoWidget::ValueLabels KarvoWidget::valueLabels() const {
    return ValueLabels(d->FChart->ValueLabels());
}
void KarvoWidget::setValueLabels(ValueLabels labels) {
    if (labels < NoValueLabels || labels > LabelsAuto) {
        qCWarning(KarvoLog, "KarvoWidget::setValueLabels: no such value %d", int(labels));
        return;
    }
    d->FChart->SetValueLabels(TValueLabels(labels));
}
bool KarvoWidget::hoverTips() const {
    return d->FChart->HoverTips();
}
void KarvoWidget::setHoverTips(bool on) {
    d->FChart->SetHoverTips(on);
}
int KarvoWidget::hoverDelay() const {
    return d->FChart->HoverDelay();
}
void KarvoWidget::setHoverDelay(int milliseconds) {
    d->FChart->SetHoverDelay(milliseconds);
}

KarvoBar KarvoWidget::bar(int bar) const {
    if (!IsBarRecord(bar)) {
        qCWarning(KarvoLog, "KarvoWidget::bar: no bar %d (bars are 1 to %d)", bar,
                  TKarvo::BarRecordCount);
        return {};
    }
    return BarOf(d->FChart->BarList()[bar - 1]);
}

QList<KarvoBar> KarvoWidget::barList() const {
    QList<KarvoBar> List;
    for (int Bar = 1; Bar <= d->FChart->ShownBars(); ++Bar)
        List.push_back(bar(Bar));
    return List;
}

bool KarvoWidget::setBar(int bar, const QString& name, const QColor& color, double firstSerie,
                         double secondSerie) {
    if (!IsBarRecord(bar)) {
        qCWarning(KarvoLog, "KarvoWidget::setBar: no bar %d (bars are 1 to %d)", bar,
                  TKarvo::BarRecordCount);
        return false;
    }
    StoreBar(d->FChart->BarList()[bar - 1], {name, color, firstSerie, secondSerie});
    d->FChart->Invalidate();
    return true;
}

void KarvoWidget::setBarList(const QList<KarvoBar>& bars) {
    qsizetype Count = bars.size();
    if (Count > TKarvo::BarRecordCount) {
        qCWarning(KarvoLog, "KarvoWidget::setBarList: %lld bars, the first %d kept",
                  static_cast<long long>(Count), TKarvo::BarRecordCount);
        Count = TKarvo::BarRecordCount;
    }
    {
        // The writers' invalidations signal nothing until the whole list is in.
        d->FBatch = true;
        d->FHost.Guarded([&] {
            for (int I = 0; I < int(Count); ++I) {
                StoreBar(d->FChart->BarList()[I], bars[I]);
            }
            d->FChart->SetBars(ToByte(int(Count)));
        });
        d->FBatch = false;
    }
    d->FChart->Invalidate();
}

void KarvoWidget::pressBar(int bar) {
    d->AsUser([&] { d->FChart->PressBar(bar); });
}

void KarvoWidget::playBars() {
    d->FHost.Guarded([&] {
        if (!d->FPlayer) d->FPlayer = std::make_unique<TBarPlayer>();
        d->FPlayer->Play(SynthesizeTones(BarPitches(*d->FChart)));
    });
}

QSize KarvoWidget::sizeHint() const {
    return {385, 260};
}

QSize KarvoWidget::minimumSizeHint() const {
    // The plot is drawn from this width on (the chart asks to be enlarged below it).
    constexpr int DrawnPlotWidth = 121;
    constexpr int Large = 100000;
    const bool Legend = legend();
    const auto Drawn = [&](int W, int H) {
        return CalcKarvoLayout(W, H, Legend).PlotWidth >= DrawnPlotWidth;
    };
    int W = 1, H = 1;
    while (!Drawn(W, Large))
        ++W;
    while (!Drawn(Large, H))
        ++H;
    // Each found with the other unbounded; together they may still need a step more.
    while (!Drawn(W, H))
        ++W, ++H;
    return {W, H};
}

QImage KarvoWidget::grabChart() {
    d->FHost.PaintPending();
    return d->FHost.ScreenImage();
}

bool KarvoWidget::event(QEvent* event) {
    const QEvent::Type Type = event->type();
    if (Type == QEvent::ScreenChangeInternal) d->FHost.ScreenChanged();
    const bool Handled = QWidget::event(event);
    // After Qt resolved the new palette: an application's change is resolved here too.
    if (Type == QEvent::PaletteChange || Type == QEvent::ApplicationPaletteChange)
        d->FollowPalette();
    if (Type == QEvent::FontChange) d->FollowFont();
    return Handled;
}

void KarvoWidget::paintEvent(QPaintEvent*) {
    d->FHost.Paint();
}

void KarvoWidget::resizeEvent(QResizeEvent*) {
    d->FHost.Resized();
}

void KarvoWidget::mousePressEvent(QMouseEvent* event) {
    d->AsUser([&] { d->FHost.MousePress(event, false); });
}

void KarvoWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    d->AsUser([&] { d->FHost.MousePress(event, true); });
}

void KarvoWidget::mouseMoveEvent(QMouseEvent* event) {
    d->FHost.MouseMove(event);
}

void KarvoWidget::mouseReleaseEvent(QMouseEvent* event) {
    d->FHost.MouseRelease(event);
}

void KarvoWidget::leaveEvent(QEvent* event) {
    d->FHost.MouseLeave();
    QWidget::leaveEvent(event);
}

} // namespace karvo
