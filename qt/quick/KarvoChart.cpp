/*
 * Runs a bar chart as a Qt Quick item and draws it with the chart's own painter instead of scene
 * graph primitives. Property writes go through the face core, and a refused value ends as a logged
 * warning. An accepted change invalidates the chart, which comes back through RequestRepaint to
 * schedule a polish and send the change signals. At polish the chart paints into FScreen, the
 * pixels are copied to FFrame, and updatePaintNode turns that copy into a texture. Size, device
 * pixel ratio and palette changes feed the same path, so painting has to come before copying, and
 * copying before the texture is made.
 */
#include "KarvoChart.h"

#include "../BarPlayer.h"
#include "../ChartValues.h"
#include "../FaceWrites.h"
#include "../PublishedChanges.h"
#include "KarvoChartBars_p.h"
#include "KarvoChartLog.h"

#include <karvo/Karvo.h>
#include <karvo/KarvoLabels.h>
#include <karvo/KarvoSound.h>

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <cmath>

namespace karvo {

namespace {

// An item's logical extent as the chart's pixels: NaN and what no screen holds are held.
int ToPixels(double Extent) {
    // Written as a negated comparison so that NaN, which compares false with everything, gives 0
    // just as zero and negative extents do.
    if (!(Extent > 0)) return 0;
    // The cap comes before the rounding so that the result fits an int: 120.5 gives 121, and 3e9
    // gives 1000000.
    return int(std::lround(std::min(Extent, 1'000'000.0)));
}

// The item's palette as Qt Quick resolves it (set on the item, or its window's, or the
// application's): its Q_PROPERTY palette, read through the meta-object as QML reads it.
QPalette PaletteOf(const QQuickItem& Item) {
    // In Qt Quick this property holds an object with one child object per colour group, not a
    // QPalette, so the active group is fetched in a second step. If either is absent, the
    // application's palette stands in.
    const auto* Palette = Item.property("palette").value<QObject*>();
    const auto* Active = Palette ? Palette->property("active").value<QObject*>() : nullptr;
    if (!Active) return QGuiApplication::palette();
    QPalette Result;
    // Only these six roles are copied; the others in Result stay as a default QPalette has them.
    const std::pair<QPalette::ColorRole, const char*> Roles[] = {
        {QPalette::Button, "button"},
        {QPalette::Light, "light"},
        {QPalette::Dark, "dark"},
        {QPalette::Shadow, "shadow"},
        {QPalette::WindowText, "windowText"},
        {QPalette::ToolTipBase, "toolTipBase"}};
    for (const auto& [Role, Name] : Roles)
        Result.setColor(Role, Active->property(Name).value<QColor>());
    return Result;
}

// The getters and setters cast between these enums and the chart's integers without a table, so a
// renumbering on either side has to stop the build here.
static_assert(int(KarvoChart::LabelsAuto) == int(vlAuto) &&
              int(KarvoChart::LabelsAtBase) == int(vlBase));
static_assert(int(KarvoChart::ColorBlindSafe) == int(bcColorBlindSafe));
static_assert(int(KarvoChart::Hatches) == int(bpHatches));

// A refused value is a warning in the category "karvo", named by the Qt property.
bool Taken(const char* Property, const TFaceResult& Result) {
    // The result is passed on, so callers such as bar() and setBarList can stop or cut their input
    // after a refusal.
    return Taken(lcKarvoQuick, Property, Result);
}

} // namespace

// The order matters: colours and implicit size are settled while the chart has no host, then the
// host is set, then the seen values are reset, and only then are the events connected. Setting up
// therefore sends no change signals.
KarvoChart::KarvoChart(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag the scene graph does not call updatePaintNode.
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        Guarded([this] { chart().TimerElapsed(); });
        polish(); // the hover tip is drawn on the screen without a paint of the chart
    });
    // Qt Quick signals a palette change of the item, its window or the application here.
    connect(this, &QQuickItem::paletteChanged, this, &KarvoChart::FollowPalette);
    FollowPalette();
    // An item given no width or height in QML takes the chart's own size.
    setImplicitSize(chart().Width(), chart().Height());
    chart().SetHost(this);
    // From here on the face's changes are the item's signals.
    FFace.ResetSeen();
    ConnectFace();
}

void KarvoChart::ConnectFace() {
    TFaceEvents& Events = FFace.Events();
    // A handler may delete the item: each event goes only to an item still there.
    Events.PropertyChanged = [this](std::size_t Index) {
        // The QPointer turns null if a handler deletes the item. The lambda then returns false,
        // which tells the face not to count on the item any more.
        const QPointer<KarvoChart> Self(this);
        EmitPublishedChange(*this, Index);
        return !Self.isNull();
    };
    Events.BarDown = [this](int Bar, bool ByUser) {
        const QPointer<KarvoChart> Self(this);
        emit barDown(Bar);
        // Self is tested again between the two signals because a barDown handler may already have
        // deleted the item. A change made by code sends barDown alone.
        if (Self && ByUser) emit barActivated(Bar);
        return !Self.isNull();
    };
    Events.FocusMoved = [this](int Bar) { AnnounceFocusedBar(Bar); };
}

void KarvoChart::FollowPalette() {
    // With classic colours on, this is empty, and SystemColors() then returns null to the chart.
    const auto Colors = FClassic ? std::nullopt : std::optional(SystemColorsOf(PaletteOf(*this)));
    // Equal colours end here, so a palette signal that alters none of the colours used costs no
    // repaint.
    if (Colors == FColors) return;
    FColors = Colors;
    chart().Invalidate();
}

void KarvoChart::StartTimer(int Milliseconds) {
    // A negative delay becomes 0, which fires on the next pass of the event loop. Starting a
    // running timer restarts it, so there is at most one timeout pending.
    FTimer.start(std::max(Milliseconds, 0));
}

void KarvoChart::StopTimer() {
    FTimer.stop();
}

// Members are destroyed in reverse order and FFace is declared first, so the chart goes last.
// ControlDestroyed would then touch FFrame and FTimer after their end; clearing the host prevents
// that call.
KarvoChart::~KarvoChart() {
    // The chart outlives the members it would tell of its end.
    if (chart().Host() == this) chart().SetHost(nullptr);
}

void KarvoChart::RequestRepaint() {
    FScreen.RequestRepaint();
    // Polish requests are merged by Qt Quick, so several changes before a frame lead to one
    // updatePolish.
    polish();
    // Every writer that changes a value invalidates: this is where a change becomes a signal.
    FFace.SignalChanges();
}

void KarvoChart::EnsureScreen() {
    // The window's ratio changes when it moves to another screen.
    const double Ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The size comes from the chart, not from the item, so callers write the chart's size first.
    if (FScreen.Follow(chart().Width(), chart().Height(), Ratio)) polish();
}

TCanvas& KarvoChart::ScreenCanvas() {
    EnsureScreen();
    return FScreen.Canvas();
}

void KarvoChart::HandleException(const std::exception& E) {
    FReporter.Report(E);
}

// Reached when the chart ends while this item is still its host. The timer has to stop, since its
// timeout would call into the chart.
void KarvoChart::ControlDestroyed(TGraphicControl&) {
    FFrame = QImage();
    FTimer.stop();
}

void KarvoChart::PaintPending() {
    // The screen is fitted first so that Paint meets a canvas of the current size and ratio.
    EnsureScreen();
    if (!FScreen.TakeRepaint()) return;
    Guarded([this] { chart().Paint(); });
}

void KarvoChart::ShowScreen() {
    // A colour still recorded is written out before the memory is read.
    TBitmap& Screen = FScreen.Bitmap();
    const TConstPixmap P = Screen.Surface().PixelsToRead();
    // This QImage constructor only wraps the memory, so copy() is needed to keep the frame intact
    // when the screen is painted again or resized. Stride counts pixels and QImage wants bytes: a
    // stride of 300 with 4-byte pixels is 1200.
    if (P.Bits)
        FFrame = QImage(reinterpret_cast<const uchar*>(P.Bits), P.Width, P.Height,
                        P.Stride * qsizetype(sizeof(TPixel)), QImage::Format_RGB32)
                     .copy();
    else
        FFrame = QImage();
    // The ratio lets updatePaintNode get back to logical units: 600 pixels at ratio 2 cover 300.
    FFrame.setDevicePixelRatio(Screen.DeviceRatio());
    FFrameChanged = true;
    update();
}

// Runs the same two steps as updatePolish at once, without waiting for a frame. It also works
// outside a window, where the ratio is 1.
QImage KarvoChart::grabChart() {
    PaintPending();
    ShowScreen();
    return FFrame;
}

void KarvoChart::updatePolish() {
    // On the GUI thread, before the scene graph takes the frame: the chart paints here.
    PaintPending();
    // Runs even when no paint was pending, because a hover tip changes the screen's pixels without
    // a paint of the chart.
    ShowScreen();
    // Comes after the paint because it reports what the last paint shows.
    UpdateAccessibility();
}

// With the threaded render loop this runs on the render thread while the GUI thread is blocked,
// which is why FFrame and FFrameChanged need no lock. Scene graph objects are to be made and used
// here, not in the GUI methods.
QSGNode* KarvoChart::updatePaintNode(QSGNode* Old, UpdatePaintNodeData*) {
    auto* Node = static_cast<QSGImageNode*>(Old);
    if (FFrame.isNull()) {
        // Returning null does not free the old node; it has to be deleted here.
        delete Node;
        return nullptr;
    }
    if (!Node) {
        Node = window()->createImageNode();
        // createTextureFromImage hands the texture to the caller. With ownership the node deletes
        // the old texture when a new one is set; without it each changed frame would leak one.
        Node->setOwnsTexture(true);
        // Device pixels go to device pixels: nothing to filter.
        Node->setFiltering(QSGTexture::Nearest);
    }
    // A fresh node has no texture even when the frame is unchanged, for example after the scene
    // graph was rebuilt, so that case uploads too.
    if (FFrameChanged || !Node->texture()) {
        Node->setTexture(window()->createTextureFromImage(FFrame));
        FFrameChanged = false;
    }
    // The rectangle is in logical units: a 600 by 400 frame at ratio 2 fills 300 by 200.
    Node->setRect(QRectF(QPointF(0, 0), FFrame.deviceIndependentSize()));
    return Node;
}

void KarvoChart::geometryChange(const QRectF& NewGeometry, const QRectF& OldGeometry) {
    QQuickItem::geometryChange(NewGeometry, OldGeometry);
    // A mere move leaves the pixels valid, so only a change of size goes on.
    if (NewGeometry.size() == OldGeometry.size()) return;
    Guarded([&] {
        chart().SetWidth(ToPixels(NewGeometry.width()));
        chart().SetHeight(ToPixels(NewGeometry.height()));
    });
    // Called after both writes, so the screen is fitted once to the final width and height.
    EnsureScreen();
}

void KarvoChart::itemChange(ItemChange Change, const ItemChangeData& Value) {
    QQuickItem::itemChange(Change, Value);
    if (Change == ItemDevicePixelRatioHasChanged || Change == ItemSceneChange) EnsureScreen();
    // A new parent or window can bring another inherited palette.
    if (Change == ItemSceneChange || Change == ItemParentHasChanged) FollowPalette();
}

QString KarvoChart::title() const {
    return QString::fromStdString(FFace.Chart().Title());
}
// The pattern of the setters below: the property is found by its published name, the face core
// checks the value, and a refusal is logged under the QML name. No signal is emitted here; it
// comes from RequestRepaint once the chart has changed.
void KarvoChart::setTitle(const QString& title) {
    Taken("title", FFace.SetText(PublishedIndex("Title"), title.toStdString()));
}
QString KarvoChart::caption() const {
    return QString::fromStdString(FFace.Chart().Caption());
}
void KarvoChart::setCaption(const QString& caption) {
    Taken("caption", FFace.SetText(PublishedIndex("Caption"), caption.toStdString()));
}
bool KarvoChart::border() const {
    return FFace.Chart().Border();
}
void KarvoChart::setBorder(bool border) {
    Taken("border", FFace.SetBoolean(PublishedIndex("Border"), border));
}
bool KarvoChart::secondSerieMarks() const {
    return FFace.Chart().SecondSerieMarks();
}
void KarvoChart::setSecondSerieMarks(bool marks) {
    Taken("secondSerieMarks", FFace.SetBoolean(PublishedIndex("SecondSerieMarks"), marks));
}
QColor KarvoChart::paperColor() const {
    // A colour that stands for a system colour is resolved with the item's current ones, so the
    // result can differ after a palette change.
    return ToQColor(FFace.Chart().PaperColor(), SystemColors());
}
void KarvoChart::setPaperColor(const QColor& color) {
    Taken("paperColor", FFace.SetColor(PublishedIndex("PaperColor"), FaceColor(color)));
}
QColor KarvoChart::emptyBarColor() const {
    return ToQColor(FFace.Chart().EmptyBarColor(), SystemColors());
}
void KarvoChart::setEmptyBarColor(const QColor& color) {
    Taken("emptyBarColor", FFace.SetColor(PublishedIndex("EmptyBarColor"), FaceColor(color)));
}
int KarvoChart::bars() const {
    return FFace.Chart().Bars();
}
void KarvoChart::setBars(int bars) {
    Taken("bars", FFace.SetInteger(PublishedIndex("Bars"), bars));
}
int KarvoChart::currentBar() const {
    return FFace.Chart().CurrentBar();
}
void KarvoChart::setCurrentBar(int bar) {
    Taken("currentBar", FFace.SetInteger(PublishedIndex("CurrentBar"), bar));
}
int KarvoChart::valueMask() const {
    return FFace.Chart().ValueMask();
}
void KarvoChart::setValueMask(int mask) {
    Taken("valueMask", FFace.SetInteger(PublishedIndex("ValueMask"), mask));
}
double KarvoChart::upperLimit() const {
    return FFace.Chart().UpperLimit();
}
void KarvoChart::setUpperLimit(double limit) {
    Taken("upperLimit", FFace.SetNumber(PublishedIndex("UpperLimit"), limit));
}
bool KarvoChart::legend() const {
    return FFace.Chart().Legend();
}
void KarvoChart::setLegend(bool legend) {
    Taken("legend", FFace.SetBoolean(PublishedIndex("Legend"), legend));
}
bool KarvoChart::downBar() const {
    return FFace.Chart().DownBar();
}
void KarvoChart::setDownBar(bool downBar) {
    Taken("downBar", FFace.SetBoolean(PublishedIndex("DownBar"), downBar));
}
QString KarvoChart::valueSuffix() const {
    return QString::fromStdString(FFace.Chart().ValueSuffix());
}
void KarvoChart::setValueSuffix(const QString& suffix) {
    Taken("valueSuffix", FFace.SetText(PublishedIndex("ValueSuffix"), suffix.toStdString()));
}

KarvoChart::ValueLabels KarvoChart::valueLabels() const {
    return ValueLabels(FFace.Chart().ValueLabels());
}
void KarvoChart::setValueLabels(ValueLabels labels) {
    // The enum travels as a plain integer, so a number without a name reaches the core and is
    // refused there.
    Taken("valueLabels", FFace.SetInteger(PublishedIndex("ValueLabels"), labels));
}
bool KarvoChart::hoverTips() const {
    return FFace.Chart().HoverTips();
}
void KarvoChart::setHoverTips(bool on) {
    Taken("hoverTips", FFace.SetBoolean(PublishedIndex("HoverTips"), on));
}
int KarvoChart::hoverDelay() const {
    return FFace.Chart().HoverDelay();
}
void KarvoChart::setHoverDelay(int milliseconds) {
    Taken("hoverDelay", FFace.SetInteger(PublishedIndex("HoverDelay"), milliseconds));
}
bool KarvoChart::logScale() const {
    return FFace.Chart().LogScale();
}
void KarvoChart::setLogScale(bool on) {
    Taken("logScale", FFace.SetBoolean(PublishedIndex("LogScale"), on));
}
double KarvoChart::lowerLimit() const {
    return FFace.Chart().LowerLimit();
}
void KarvoChart::setLowerLimit(double limit) {
    Taken("lowerLimit", FFace.SetNumber(PublishedIndex("LowerLimit"), limit));
}
bool KarvoChart::decimalComma() const {
    return FFace.Chart().DecimalComma();
}
void KarvoChart::setDecimalComma(bool on) {
    Taken("decimalComma", FFace.SetBoolean(PublishedIndex("DecimalComma"), on));
}
KarvoChart::BarColors KarvoChart::barColors() const {
    return BarColors(FFace.Chart().BarColors());
}
void KarvoChart::setBarColors(BarColors colors) {
    Taken("barColors", FFace.SetInteger(PublishedIndex("BarColors"), colors));
}

KarvoChart::BarPatterns KarvoChart::barPatterns() const {
    return BarPatterns(FFace.Chart().BarPatterns());
}
void KarvoChart::setBarPatterns(BarPatterns patterns) {
    Taken("barPatterns", FFace.SetInteger(PublishedIndex("BarPatterns"), patterns));
}
void KarvoChart::followLocaleDecimalMark() {
    // Reads the default locale once, at the call, and also switches the comma off where the mark
    // is a point. A later change of locale needs another call.
    setDecimalComma(QLocale().decimalPoint() == QStringLiteral(","));
}
bool KarvoChart::classicColors() const {
    return FClassic;
}
void KarvoChart::setClassicColors(bool classic) {
    if (classic == FClassic) return;
    // Set before FollowPalette, which reads it. The signal comes last, so a handler already sees
    // the new colours.
    FClassic = classic;
    FollowPalette();
    emit classicColorsChanged(classic);
}

void KarvoChart::setFont(const QFont& font) {
    // Comparing fonts leaves out which attributes were set explicitly, so the resolve mask is
    // compared as well: a family set to the inherited one still counts as a change.
    if (font == FFont && font.resolveMask() == FFont.resolveMask()) return;
    FFont = font;
    Guarded([&] { chart().SetFontName(FontNameOf(font)); });
    emit fontChanged(font);
}

namespace {

QVariantMap ToMap(const KarvoBar& Bar) {
    QVariantMap Map{{"name", Bar.name},
                    {"color", Bar.color},
                    {"firstSerie", Bar.firstSerie},
                    {"secondSerie", Bar.secondSerie}};
    // The range keys are written only for a bar that has a range. FromVariant takes their presence
    // as the sign of one, so a list from barList() can be given back to setBarList unchanged.
    if (Bar.hasRange) {
        Map["firstLow"] = Bar.firstLow;
        Map["firstHigh"] = Bar.firstHigh;
    }
    return Map;
}

// Entry as a KarvoBar, members left out at their defaults; nothing where it does not parse.
std::optional<KarvoBar> FromVariant(const QVariant& Entry) {
    if (!Entry.canConvert<QVariantMap>()) return std::nullopt;
    const QVariantMap Map = Entry.toMap();
    KarvoBar Bar;
    if (const auto Name = Map.find("name"); Name != Map.end()) Bar.name = Name->toString();
    if (const auto Color = Map.find("color"); Color != Map.end()) {
        // canConvert only tells that the type can be converted. An unsuitable type and an
        // unreadable colour name both end as an invalid QColor, left for the face core to refuse.
        Bar.color = Color->canConvert<QColor>() ? Color->value<QColor>() : QColor();
    }
    // A range is both its ends; one alone does not parse.
    Bar.hasRange = Map.contains("firstLow") || Map.contains("firstHigh");
    if (Bar.hasRange && !(Map.contains("firstLow") && Map.contains("firstHigh")))
        return std::nullopt;
    // Each key is paired with a pointer into Bar, so one loop fills all four numbers. An absent
    // key keeps the default, while a text such as "abc" fails the whole entry.
    for (auto [Key, Value] :
         {std::pair{"firstSerie", &Bar.firstSerie}, std::pair{"secondSerie", &Bar.secondSerie},
          std::pair{"firstLow", &Bar.firstLow}, std::pair{"firstHigh", &Bar.firstHigh}}) {
        const auto At = Map.find(Key);
        if (At == Map.end()) continue;
        bool Ok = false;
        *Value = At->toDouble(&Ok);
        if (!Ok) return std::nullopt;
    }
    return Bar;
}

} // namespace

QVariantMap KarvoChart::bar(int bar) const {
    if (!Taken("bar", CheckBarRecord(bar))) return {};
    return ToMap(QtBar(FFace.Bar(bar), SystemColors()));
}

QVariantList KarvoChart::barList() const {
    QVariantList List;
    // Bars count from 1 and list entries from 0, so bar 3 is entry 2.
    for (int Bar = 1; Bar <= FFace.Chart().ShownBars(); ++Bar)
        List.push_back(bar(Bar));
    return List;
}

// All entries are parsed before anything is written, so one bad entry leaves the chart as it was.
// That holds for entries beyond the limit too, since the cut comes after the parsing.
bool KarvoChart::setBarList(const QVariantList& bars) {
    std::vector<TFaceBar> Records;
    for (const QVariant& Entry : bars) {
        const auto Bar = FromVariant(Entry);
        if (!Bar) {
            // Each earlier entry added one record, so the count is also the zero-based index of
            // the failing entry.
            qCWarning(lcKarvoQuick, "setBarList: entry %lld is not a bar; ignored",
                      static_cast<long long>(Records.size()));
            return false;
        }
        Records.push_back(FaceBar(*Bar));
    }
    // More than the chart holds: the first ones are kept, with the core's warning.
    if (!Taken("setBarList", CheckBarCount(Records.size())))
        Records.resize(std::size_t(TKarvo::BarRecordCount));
    return Taken("setBarList", FFace.SetBarList(Records));
}

bool KarvoChart::setBar(int bar, const QString& name, const QColor& color, double firstSerie,
                        double secondSerie) {
    // The braces fill KarvoBar by position, so the order name, colour, first and second serie must
    // match its declaration.
    return Taken("setBar", FFace.SetBar(bar, FaceBar({name, color, firstSerie, secondSerie})));
}

void KarvoChart::pressBar(int bar) {
    // Acting as the user makes BarDown arrive with ByUser set, so barActivated follows barDown as
    // it does for a mouse press.
    FFace.AsUser([&] { chart().PressBar(bar); });
}

void KarvoChart::playBars() {
    Guarded([&] {
        // The player is a member, made once and kept, so it lives on after this call returns. The
        // tones come from the bars as they are now; later changes need another call.
        if (!FPlayer) FPlayer = std::make_unique<TBarPlayer>();
        FPlayer->Play(SynthesizeTones(BarPitches(chart())));
    });
}

} // namespace karvo
