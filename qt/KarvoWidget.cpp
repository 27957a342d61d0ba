/*
 * Joins a Qt widget to the chart: getters read the chart, setters write through FFace and log what
 * it refuses, and painting and mouse input go to FHost. Most setters emit nothing themselves. A
 * change reaches the host as a repaint request, which makes the face compare and report, and the
 * handlers set in ConnectFace() turn that into Qt signals and screen reader events. Those handlers
 * run the application's slots, which may delete the widget, so code after them must check before
 * touching it.
 */
#include "KarvoWidget_p.h"

#include "BarPlayer.h"
#include "FaceWrites.h"
#include "KarvoAccessible_p.h"
#include "KarvoLog_p.h"
#include "PublishedChanges.h"

#include <karvo/KarvoLayout.h>
#include <karvo/KarvoProperties.h>
#include <karvo/KarvoSound.h>

#include <QEvent>
#include <QLocale>
#include <QPointer>

#include <string>
#include <utility>
#include <vector>

namespace karvo {

// Defines the category declared in KarvoLog_p.h, which the model mapper's warnings use too.
Q_LOGGING_CATEGORY(KarvoLog, "karvo")

KarvoWidgetPrivate::THost::THost(KarvoWidget& Widget, KarvoWidgetPrivate& Owner)
    : TWidgetHost(Widget), FOwner(Owner) {}

// SignalChanges() has to stay last: a slot it reaches may delete the widget, and this host with
// it.
void KarvoWidgetPrivate::THost::RequestRepaint() {
    TWidgetHost::RequestRepaint();
    // Every writer that changes a value invalidates: this is where a change becomes a signal.
    FOwner.FFace.SignalChanges();
}

void KarvoWidgetPrivate::THost::Painted() {
    // After the repaint a change caused, so a screen reader reads what is shown.
    AnnounceChanges(FOwner.FWidget, FOwner.FSpoken);
}

KarvoWidgetPrivate::KarvoWidgetPrivate(KarvoWidget& Widget)
    : FWidget(Widget), FHost(Widget, *this) {}

// The host holds a pointer to the chart inside FFace. Clearing it while both exist means the order
// in which the members are destroyed does not matter.
KarvoWidgetPrivate::~KarvoWidgetPrivate() {
    FHost.SetControl(nullptr);
}

void KarvoWidgetPrivate::ConnectFace() {
    TFaceEvents& Events = FFace.Events();
    // A handler may delete the widget: each event goes only to a widget still there.
    Events.PropertyChanged = [this](std::size_t Index) {
        const QPointer<KarvoWidget> Self(&FWidget);
        // Done before the signal, so slots and screen readers no longer find interfaces for bars
        // that are gone.
        if (Index == PublishedIndex("Bars")) ForgetHiddenBars(FWidget);
        if (Index == PublishedIndex("CurrentBar")) {
            // The event carries only an index, so the former bar has to be remembered here. Going
            // from bar 2 to bar 5, Old becomes 2, FSelectedSeen becomes 5, and both are announced.
            const int Old = std::exchange(FSelectedSeen, FFace.Chart().CurrentBar());
            AnnounceCurrentBar(FWidget, Old, FSelectedSeen);
        }
        // Application slots run in here; afterwards only Self may be looked at, and the result
        // tells the face whether the widget survived.
        EmitPublishedChange(FWidget, Index);
        return !Self.isNull();
    };
    Events.BarDown = [this](int Bar, bool ByUser) {
        const QPointer<KarvoWidget> Self(&FWidget);
        emit FWidget.barDown(Bar);
        // Self is tested again because a slot on barDown may already have deleted the widget.
        if (Self && ByUser) emit FWidget.barActivated(Bar);
        return !Self.isNull();
    };
    Events.FocusMoved = [this](int) { AnnounceFocusedBar(FWidget); };
}

// Classic colours mean the host gets no system colours at all; otherwise they are taken afresh
// from the widget's current palette.
void KarvoWidgetPrivate::FollowPalette() {
    FHost.SetSystemColors(FClassic ? std::nullopt
                                   : std::optional(SystemColorsOf(FWidget.palette())));
}

void KarvoWidgetPrivate::FollowFont() {
    // A family set on the widget or a parent; otherwise the chart's own.
    FFace.Guarded([&] { FFace.Chart().SetFontName(FontNameOf(FWidget.font())); });
}

// Palette and font are applied before ResetSeen() and ConnectFace(), so these first settings are
// the starting state and emit no change signals. Connecting earlier would report them as changes.
KarvoWidget::KarvoWidget(QWidget* parent) : QWidget(parent), d(new KarvoWidgetPrivate(*this)) {
    PrepareHostWidget(*this);
    InstallKarvoAccessibility();
    d->FollowPalette();
    d->FollowFont();
    d->FHost.SetControl(&d->FFace.Chart());
    // From here on the face's changes are the widget's signals.
    d->FFace.ResetSeen();
    d->ConnectFace();
    // Lets both Tab and a click give the chart focus, which its key handling depends on.
    setFocusPolicy(Qt::StrongFocus);
}

KarvoWidget::~KarvoWidget() = default;

TKarvo& KarvoWidget::chart() {
    return d->FFace.Chart();
}

const TKarvo& KarvoWidget::chart() const {
    return d->FFace.Chart();
}

// Bar colours and patterns cross between the Qt enums and the chart as plain integers, so both
// sides must number them alike. These two checks stop the build if the values named here drift
// apart.
static_assert(int(KarvoWidget::ColorBlindSafe) == int(bcColorBlindSafe));
static_assert(int(KarvoWidget::Hatches) == int(bpHatches));

namespace {

// A refused value is a warning in the category "karvo", named by the Qt property.
bool Taken(const char* Property, const TFaceResult& Result) {
    return Taken(KarvoLog, Property, Result);
}

} // namespace

QString KarvoWidget::title() const {
    return QString::fromStdString(chart().Title());
}
void KarvoWidget::setTitle(const QString& title) {
    // The first name is the Qt property shown in a warning, the second the chart's published name
    // from which the index is found. The other setters that write through FFace follow the same
    // pattern, and their signals come from the PropertyChanged handler.
    Taken("title", d->FFace.SetText(PublishedIndex("Title"), title.toStdString()));
}
QString KarvoWidget::caption() const {
    return QString::fromStdString(chart().Caption());
}
void KarvoWidget::setCaption(const QString& caption) {
    Taken("caption", d->FFace.SetText(PublishedIndex("Caption"), caption.toStdString()));
}
bool KarvoWidget::border() const {
    return chart().Border();
}
void KarvoWidget::setBorder(bool border) {
    Taken("border", d->FFace.SetBoolean(PublishedIndex("Border"), border));
}
bool KarvoWidget::secondSerieMarks() const {
    return chart().SecondSerieMarks();
}
void KarvoWidget::setSecondSerieMarks(bool marks) {
    Taken("secondSerieMarks", d->FFace.SetBoolean(PublishedIndex("SecondSerieMarks"), marks));
}
QColor KarvoWidget::paperColor() const {
    // Converted with the system colours the host has now, so the answer may differ after a palette
    // change even if the chart's own value did not.
    return ToQColor(chart().PaperColor(), d->FHost.SystemColors());
}
void KarvoWidget::setPaperColor(const QColor& color) {
    Taken("paperColor", d->FFace.SetColor(PublishedIndex("PaperColor"), FaceColor(color)));
}
QColor KarvoWidget::emptyBarColor() const {
    return ToQColor(chart().EmptyBarColor(), d->FHost.SystemColors());
}
void KarvoWidget::setEmptyBarColor(const QColor& color) {
    Taken("emptyBarColor", d->FFace.SetColor(PublishedIndex("EmptyBarColor"), FaceColor(color)));
}
int KarvoWidget::bars() const {
    return chart().Bars();
}
void KarvoWidget::setBars(int bars) {
    Taken("bars", d->FFace.SetInteger(PublishedIndex("Bars"), bars));
}
int KarvoWidget::currentBar() const {
    return chart().CurrentBar();
}
void KarvoWidget::setCurrentBar(int bar) {
    Taken("currentBar", d->FFace.SetInteger(PublishedIndex("CurrentBar"), bar));
}
int KarvoWidget::valueMask() const {
    return chart().ValueMask();
}
void KarvoWidget::setValueMask(int mask) {
    Taken("valueMask", d->FFace.SetInteger(PublishedIndex("ValueMask"), mask));
}
double KarvoWidget::upperLimit() const {
    return chart().UpperLimit();
}
void KarvoWidget::setUpperLimit(double limit) {
    Taken("upperLimit", d->FFace.SetNumber(PublishedIndex("UpperLimit"), limit));
}
bool KarvoWidget::legend() const {
    return chart().Legend();
}
void KarvoWidget::setLegend(bool legend) {
    Taken("legend", d->FFace.SetBoolean(PublishedIndex("Legend"), legend));
}
bool KarvoWidget::downBar() const {
    return chart().DownBar();
}
void KarvoWidget::setDownBar(bool downBar) {
    Taken("downBar", d->FFace.SetBoolean(PublishedIndex("DownBar"), downBar));
}
QString KarvoWidget::valueSuffix() const {
    return QString::fromStdString(chart().ValueSuffix());
}
void KarvoWidget::setValueSuffix(const QString& suffix) {
    Taken("valueSuffix", d->FFace.SetText(PublishedIndex("ValueSuffix"), suffix.toStdString()));
}
bool KarvoWidget::classicColors() const {
    return d->FClassic;
}
// This setting lives in the widget and not in the chart, so no published change reports it and the
// signal is emitted here.
void KarvoWidget::setClassicColors(bool classic) {
    if (classic == d->FClassic) return;
    d->FClassic = classic;
    d->FollowPalette();
    emit classicColorsChanged(classic);
}

KarvoWidget::ValueLabels KarvoWidget::valueLabels() const {
    return ValueLabels(chart().ValueLabels());
}
void KarvoWidget::setValueLabels(ValueLabels labels) {
    Taken("valueLabels", d->FFace.SetInteger(PublishedIndex("ValueLabels"), labels));
}
bool KarvoWidget::hoverTips() const {
    return chart().HoverTips();
}
void KarvoWidget::setHoverTips(bool on) {
    Taken("hoverTips", d->FFace.SetBoolean(PublishedIndex("HoverTips"), on));
}
int KarvoWidget::hoverDelay() const {
    return chart().HoverDelay();
}
void KarvoWidget::setHoverDelay(int milliseconds) {
    Taken("hoverDelay", d->FFace.SetInteger(PublishedIndex("HoverDelay"), milliseconds));
}

bool KarvoWidget::logScale() const {
    return chart().LogScale();
}
void KarvoWidget::setLogScale(bool on) {
    Taken("logScale", d->FFace.SetBoolean(PublishedIndex("LogScale"), on));
}
double KarvoWidget::lowerLimit() const {
    return chart().LowerLimit();
}
void KarvoWidget::setLowerLimit(double limit) {
    Taken("lowerLimit", d->FFace.SetNumber(PublishedIndex("LowerLimit"), limit));
}

bool KarvoWidget::decimalComma() const {
    return chart().DecimalComma();
}
void KarvoWidget::setDecimalComma(bool on) {
    Taken("decimalComma", d->FFace.SetBoolean(PublishedIndex("DecimalComma"), on));
}
KarvoWidget::BarColors KarvoWidget::barColors() const {
    return BarColors(chart().BarColors());
}
void KarvoWidget::setBarColors(BarColors colors) {
    Taken("barColors", d->FFace.SetInteger(PublishedIndex("BarColors"), colors));
}

KarvoWidget::BarPatterns KarvoWidget::barPatterns() const {
    return BarPatterns(chart().BarPatterns());
}
void KarvoWidget::setBarPatterns(BarPatterns patterns) {
    Taken("barPatterns", d->FFace.SetInteger(PublishedIndex("BarPatterns"), patterns));
}
// Reads the widget's locale once, at the call: a German locale with "," turns the comma on, and a
// mark other than "," turns it off. Call it again after changing the locale, as event() does not.
void KarvoWidget::followLocaleDecimalMark() {
    setDecimalComma(locale().decimalPoint() == QStringLiteral(","));
}

KarvoBar KarvoWidget::bar(int bar) const {
    // A number that fails the check is logged and answered with a default record.
    if (!Taken("bar", CheckBarRecord(bar))) return {};
    return QtBar(d->FFace.Bar(bar), d->FHost.SystemColors());
}

QList<KarvoBar> KarvoWidget::barList() const {
    QList<KarvoBar> List;
    // Bars count from 1 while the list counts from 0, so bar 1 is the list's first entry. Records
    // of bars not shown are left out.
    for (int Bar = 1; Bar <= chart().ShownBars(); ++Bar)
        List.push_back(bar(Bar));
    return List;
}

bool KarvoWidget::setBar(int bar, const QString& name, const QColor& color, double firstSerie,
                         double secondSerie) {
    return Taken("setBar", d->FFace.SetBar(bar, FaceBar({name, color, firstSerie, secondSerie})));
}

void KarvoWidget::setBarList(const QList<KarvoBar>& bars) {
    std::vector<TFaceBar> Records;
    for (const KarvoBar& Bar : bars)
        Records.push_back(FaceBar(Bar));
    // More than the chart holds: the first ones are kept, with the core's warning.
    if (!Taken("setBarList", CheckBarCount(Records.size())))
        Records.resize(std::size_t(TKarvo::BarRecordCount));
    Taken("setBarList", d->FFace.SetBarList(Records));
}

// Runs inside AsUser(), as the mouse presses do, so a press made by the program takes the same
// path as one by hand.
void KarvoWidget::pressBar(int bar) {
    d->FFace.AsUser([&] { chart().PressBar(bar); });
}

void KarvoWidget::playBars() {
    d->FFace.Guarded([&] {
        // The player is made at the first call and then kept for later ones, so a chart that is
        // never played has none.
        if (!d->FPlayer) d->FPlayer = std::make_unique<TBarPlayer>();
        d->FPlayer->Play(SynthesizeTones(BarPitches(chart())));
    });
}

QSize KarvoWidget::sizeHint() const {
    return {385, 260};
}

// Finds the size by trial: the least width with ample height, then the least height with ample
// width, then both together. The legend setting is read on each call, as it changes the layout.
QSize KarvoWidget::minimumSizeHint() const {
    // The plot is drawn from this width on (the chart asks to be enlarged below it).
    constexpr int DrawnPlotWidth = 121;
    // Stands for a side that sets no limit. The loops have no other bound, so they rely on the
    // layout reaching the needed plot width when given enough room.
    constexpr int Large = 100000;
    const bool Legend = legend();
    const auto Drawn = [&](int W, int H) {
        return CalcKarvoLayout(W, H, Legend).PlotWidth >= DrawnPlotWidth;
    };
    int W = 1, H = 1;
    while (!Drawn(W, Large))
        ++W;
    // The test is still on the plot's width, which is how the layout shows that the height is too
    // small.
    while (!Drawn(Large, H))
        ++H;
    // Each found with the other unbounded; together they may still need a step more.
    while (!Drawn(W, H))
        ++W, ++H;
    // If the two searches gave 150 and 90 but 150 by 90 failed, 151 by 91 would be tried next. As
    // both sides grow together, one may end up larger than strictly needed.
    return {W, H};
}

QImage KarvoWidget::grabChart() {
    // Changes still waiting for a paint are drawn first, or the image would show the chart as it
    // was before them.
    d->FHost.PaintPending();
    return d->FHost.ScreenImage();
}

bool KarvoWidget::event(QEvent* event) {
    const QEvent::Type Type = event->type();
    // The host learns of the new screen before the base class handles the event, unlike palette
    // and font, which are read after it.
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
    d->FFace.AsUser([&] { d->FHost.MousePress(event, false); });
}

// Qt delivers the second press of a double click as this event, so it must reach the host as a
// press too, or every other fast click would be lost.
void KarvoWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    d->FFace.AsUser([&] { d->FHost.MousePress(event, true); });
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
