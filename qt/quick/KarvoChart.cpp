#include "KarvoChart.h"

#include "../BarPlayer.h"
#include "../BarRecords.h"
#include "../ChartValues.h"
#include "../PublishedChanges.h"
#include "KarvoChartBars_p.h"
#include "KarvoChartLog.h"

#include <karvo/Karvo.h>
#include <karvo/KarvoLabels.h>
#include <karvo/KarvoSound.h>

#include <QGuiApplication>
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
    if (!(Extent > 0)) return 0;
    return int(std::lround(std::min(Extent, 1'000'000.0)));
}

// The item's palette as Qt Quick resolves it (set on the item, or its window's, or the
// application's): its Q_PROPERTY palette, read through the meta-object as QML reads it.
QPalette PaletteOf(const QQuickItem& Item) {
    const auto* Palette = Item.property("palette").value<QObject*>();
    const auto* Active = Palette ? Palette->property("active").value<QObject*>() : nullptr;
    if (!Active) return QGuiApplication::palette();
    QPalette Result;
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

static_assert(int(KarvoChart::LabelsAuto) == int(vlAuto) &&
              int(KarvoChart::LabelsAtBase) == int(vlBase));

} // namespace

// The chart whose OnBarDown also reaches the item's barDown signal, and barActivated when the
// user chose the bar.
class KarvoChart::TItemChart : public TKarvo {
public:
    explicit TItemChart(KarvoChart& Item) : TKarvo(nullptr), FItem(&Item) {}

    void BarDown() override {
        // The handler may delete the item; the signal goes only to an item still there.
        const QPointer<KarvoChart> Item(FItem);
        const bool ByUser = FItem->FUserChoice;
        const int Bar = CurrentBar();
        TKarvo::BarDown();
        if (Item) emit Item->barDown(Bar);
        if (Item && ByUser) emit Item->barActivated(Bar);
    }

private:
    KarvoChart* FItem;
};

KarvoChart::KarvoChart(QQuickItem* parent)
    : QQuickItem(parent), FChart(std::make_unique<TItemChart>(*this)) {
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        Guarded([this] { FChart->TimerElapsed(); });
        polish(); // the hover tip is drawn on the screen without a paint of the chart
    });
    // Qt Quick signals a palette change of the item, its window or the application here.
    connect(this, &QQuickItem::paletteChanged, this, &KarvoChart::FollowPalette);
    FollowPalette();
    {
        const TColorScope Colors(FColors);
        FSeen = std::make_unique<TPublishedValues>(TPublishedValues::Of(*FChart));
    }
    setImplicitSize(FChart->Width(), FChart->Height());
    FChart->SetHost(this);
}

void KarvoChart::FollowPalette() {
    const auto Colors = FClassic ? std::nullopt : std::optional(SystemColorsOf(PaletteOf(*this)));
    if (Colors == FColors) return;
    FColors = Colors;
    FChart->Invalidate();
}

void KarvoChart::StartTimer(int Milliseconds) {
    FTimer.start(std::max(Milliseconds, 0));
}

void KarvoChart::StopTimer() {
    FTimer.stop();
}

KarvoChart::~KarvoChart() {
    if (FChart && FChart->Host() == this) FChart->SetHost(nullptr);
}

void KarvoChart::RequestRepaint() {
    FPending = true;
    polish();
    // Every writer that changes a value invalidates: this is where a change becomes a signal.
    SignalChanges();
}

void KarvoChart::SignalChanges() {
    if (!FSeen || FBatch) return; // still constructing, or within setBarList
    const TPublishedValues Old = *FSeen;
    {
        const TColorScope Colors(FColors);
        *FSeen = TPublishedValues::Of(*FChart);
    }
    const TPublishedValues& New = *FSeen;
    // Signals go out after the new values are stored, so a slot that writes again sees them.
    const QPointer<KarvoChart> Self(this);
    for (std::size_t I = 0; I < PublishedPropertyCount; ++I)
        if (Self && Old.Differs(New, I)) EmitPublishedChange(*this, I);
}

void KarvoChart::EnsureScreen() {
    // The window's ratio changes when it moves to another screen.
    const double Ratio = SaneDeviceRatio(window() ? window()->effectiveDevicePixelRatio() : 1.0);
    const int Width = std::max(FChart->Width(), 0), Height = std::max(FChart->Height(), 0);
    if (Ratio == FScreenRatio && FScreen.Width() == Width && FScreen.Height() == Height) return;
    FScreenRatio = Ratio;
    try {
        // Emptied first, so that the screen takes the ratio even where its size does not fit.
        if (Ratio != FScreen.DeviceRatio()) {
            FScreen.SetSize(0, 0);
            FScreen.SetDeviceRatio(Ratio);
        }
        FScreen.SetSize(Width, Height);
    } catch (const EOutOfResources&) {
        FScreen.SetSize(0, 0); // beyond any screen: nothing is shown
    }
    FPending = true;
    polish();
}

TCanvas& KarvoChart::ScreenCanvas() {
    EnsureScreen();
    return FScreen.Canvas();
}

void KarvoChart::HandleException(const std::exception& E) {
    FReporter.Report(E);
}

void KarvoChart::ControlDestroyed(TGraphicControl& Control) {
    if (&Control != FChart.get()) return;
    FFrame = QImage();
    FTimer.stop();
}

void KarvoChart::PaintPending() {
    EnsureScreen();
    if (!FPending) return;
    FPending = false;
    Guarded([this] { FChart->Paint(); });
}

void KarvoChart::ShowScreen() {
    // A colour still recorded is written out before the memory is read.
    const TConstPixmap P = FScreen.Surface().PixelsToRead();
    if (P.Bits)
        FFrame = QImage(reinterpret_cast<const uchar*>(P.Bits), P.Width, P.Height,
                        P.Stride * qsizetype(sizeof(TPixel)), QImage::Format_RGB32)
                     .copy();
    else
        FFrame = QImage();
    FFrame.setDevicePixelRatio(FScreen.DeviceRatio());
    FFrameChanged = true;
    update();
}

QImage KarvoChart::grabChart() {
    PaintPending();
    ShowScreen();
    return FFrame;
}

void KarvoChart::updatePolish() {
    // On the GUI thread, before the scene graph takes the frame: the chart paints here.
    PaintPending();
    ShowScreen();
    UpdateAccessibility();
}

QSGNode* KarvoChart::updatePaintNode(QSGNode* Old, UpdatePaintNodeData*) {
    auto* Node = static_cast<QSGImageNode*>(Old);
    if (FFrame.isNull()) {
        delete Node;
        return nullptr;
    }
    if (!Node) {
        Node = window()->createImageNode();
        Node->setOwnsTexture(true);
        // Device pixels go to device pixels: nothing to filter.
        Node->setFiltering(QSGTexture::Nearest);
    }
    if (FFrameChanged || !Node->texture()) {
        Node->setTexture(window()->createTextureFromImage(FFrame));
        FFrameChanged = false;
    }
    Node->setRect(QRectF(QPointF(0, 0), FFrame.deviceIndependentSize()));
    return Node;
}

void KarvoChart::geometryChange(const QRectF& NewGeometry, const QRectF& OldGeometry) {
    QQuickItem::geometryChange(NewGeometry, OldGeometry);
    if (NewGeometry.size() == OldGeometry.size()) return;
    Guarded([&] {
        FChart->SetWidth(ToPixels(NewGeometry.width()));
        FChart->SetHeight(ToPixels(NewGeometry.height()));
    });
    EnsureScreen();
}

void KarvoChart::itemChange(ItemChange Change, const ItemChangeData& Value) {
    QQuickItem::itemChange(Change, Value);
    if (Change == ItemDevicePixelRatioHasChanged || Change == ItemSceneChange) EnsureScreen();
    if (Change == ItemSceneChange || Change == ItemParentHasChanged) FollowPalette();
}

QString KarvoChart::title() const {
    return QString::fromStdString(FChart->Title());
}
void KarvoChart::setTitle(const QString& title) {
    Guarded([&] { FChart->SetTitle(title.toStdString()); });
}
QString KarvoChart::caption() const {
    return QString::fromStdString(FChart->Caption());
}
void KarvoChart::setCaption(const QString& caption) {
    Guarded([&] { FChart->SetCaption(caption.toStdString()); });
}
bool KarvoChart::border() const {
    return FChart->Border();
}
void KarvoChart::setBorder(bool border) {
    Guarded([&] { FChart->SetBorder(border); });
}
bool KarvoChart::secondSerieMarks() const {
    return FChart->SecondSerieMarks();
}
void KarvoChart::setSecondSerieMarks(bool marks) {
    Guarded([&] { FChart->SetSecondSerieMarks(marks); });
}
QColor KarvoChart::paperColor() const {
    const TColorScope Colors(FColors);
    return ToQColor(FChart->PaperColor());
}
void KarvoChart::setPaperColor(const QColor& color) {
    if (!color.isValid()) {
        qCWarning(lcKarvoQuick, "KarvoChart: paperColor: not a colour; ignored");
        return;
    }
    Guarded([&] { FChart->SetPaperColor(ToTColor(color)); });
}
QColor KarvoChart::emptyBarColor() const {
    const TColorScope Colors(FColors);
    return ToQColor(FChart->EmptyBarColor());
}
void KarvoChart::setEmptyBarColor(const QColor& color) {
    if (!color.isValid()) {
        qCWarning(lcKarvoQuick, "KarvoChart: emptyBarColor: not a colour; ignored");
        return;
    }
    Guarded([&] { FChart->SetEmptyBarColor(ToTColor(color)); });
}
int KarvoChart::bars() const {
    return FChart->Bars();
}
void KarvoChart::setBars(int bars) {
    Guarded([&] { FChart->SetBars(ToByte(bars)); });
}
int KarvoChart::currentBar() const {
    return FChart->CurrentBar();
}
void KarvoChart::setCurrentBar(int bar) {
    if (bar < 0 || bar > bars()) {
        qCWarning(lcKarvoQuick, "KarvoChart: currentBar: no bar %d (bars are 1 to %d; 0: none)",
                  bar, bars());
        return;
    }
    Guarded([&] { FChart->SetCurrentBar(ToByte(bar)); });
}
int KarvoChart::valueMask() const {
    return FChart->ValueMask();
}
void KarvoChart::setValueMask(int mask) {
    Guarded([&] { FChart->SetValueMask(mask); });
}
double KarvoChart::upperLimit() const {
    return FChart->UpperLimit();
}
void KarvoChart::setUpperLimit(double limit) {
    Guarded([&] { FChart->SetUpperLimit(ToSingle(limit)); });
}
bool KarvoChart::legend() const {
    return FChart->Legend();
}
void KarvoChart::setLegend(bool legend) {
    Guarded([&] { FChart->SetLegend(legend); });
}
bool KarvoChart::downBar() const {
    return FChart->DownBar();
}
void KarvoChart::setDownBar(bool downBar) {
    Guarded([&] { FChart->SetDownBar(downBar); });
}
QString KarvoChart::valueSuffix() const {
    return QString::fromStdString(FChart->ValueSuffix());
}
void KarvoChart::setValueSuffix(const QString& suffix) {
    Guarded([&] { FChart->SetValueSuffix(suffix.toStdString()); });
}

KarvoChart::ValueLabels KarvoChart::valueLabels() const {
    return ValueLabels(FChart->ValueLabels());
}
void KarvoChart::setValueLabels(ValueLabels labels) {
    if (labels < NoValueLabels || labels > LabelsAuto) {
        qCWarning(lcKarvoQuick, "KarvoChart: valueLabels: no such value %d; ignored", int(labels));
        return;
    }
    Guarded([&] { FChart->SetValueLabels(TValueLabels(labels)); });
}
bool KarvoChart::hoverTips() const {
    return FChart->HoverTips();
}
void KarvoChart::setHoverTips(bool on) {
    Guarded([&] { FChart->SetHoverTips(on); });
}
int KarvoChart::hoverDelay() const {
    return FChart->HoverDelay();
}
void KarvoChart::setHoverDelay(int milliseconds) {
    Guarded([&] { FChart->SetHoverDelay(milliseconds); });
}
bool KarvoChart::classicColors() const {
    return FClassic;
}
void KarvoChart::setClassicColors(bool classic) {
    if (classic == FClassic) return;
    FClassic = classic;
    FollowPalette();
    emit classicColorsChanged(classic);
}

void KarvoChart::setFont(const QFont& font) {
    if (font == FFont && font.resolveMask() == FFont.resolveMask()) return;
    FFont = font;
    Guarded([&] { FChart->SetFontName(FontNameOf(font)); });
    emit fontChanged(font);
}

namespace {

QVariantMap ToMap(const KarvoBar& Bar) {
    return {{"name", Bar.name},
            {"color", Bar.color},
            {"firstSerie", Bar.firstSerie},
            {"secondSerie", Bar.secondSerie}};
}

// Entry as a KarvoBar, members left out at their defaults; nothing where it does not parse.
std::optional<KarvoBar> FromVariant(const QVariant& Entry) {
    if (!Entry.canConvert<QVariantMap>()) return std::nullopt;
    const QVariantMap Map = Entry.toMap();
    KarvoBar Bar;
    if (const auto Name = Map.find("name"); Name != Map.end()) Bar.name = Name->toString();
    if (const auto Color = Map.find("color"); Color != Map.end()) {
        Bar.color = Color->canConvert<QColor>() ? Color->value<QColor>() : QColor();
        if (!Bar.color.isValid()) return std::nullopt;
    }
    for (auto [Key, Value] :
         {std::pair{"firstSerie", &Bar.firstSerie}, std::pair{"secondSerie", &Bar.secondSerie}}) {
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
    if (!IsBarRecord(bar)) {
        qCWarning(lcKarvoQuick, "KarvoChart: bar: no bar %d (bars are 1 to %d)", bar,
                  TKarvo::BarRecordCount);
        return {};
    }
    return ToMap(BarOf(FChart->BarList()[bar - 1]));
}

QVariantList KarvoChart::barList() const {
    QVariantList List;
    for (int Bar = 1; Bar <= FChart->ShownBars(); ++Bar)
        List.push_back(bar(Bar));
    return List;
}

bool KarvoChart::setBarList(const QVariantList& bars) {
    std::vector<KarvoBar> Records;
    for (const QVariant& Entry : bars) {
        const auto Bar = FromVariant(Entry);
        if (!Bar) {
            qCWarning(lcKarvoQuick, "KarvoChart: setBarList: entry %lld is not a bar; ignored",
                      static_cast<long long>(Records.size()));
            return false;
        }
        Records.push_back(*Bar);
    }
    if (Records.size() > std::size_t(TKarvo::BarRecordCount)) {
        qCWarning(lcKarvoQuick, "KarvoChart: setBarList: %lld bars, the first %d kept",
                  static_cast<long long>(Records.size()), TKarvo::BarRecordCount);
        Records.resize(TKarvo::BarRecordCount);
    }
    // The writers' invalidations signal nothing until the whole list is in.
    FBatch = true;
    Guarded([&] {
        for (int I = 0; I < int(Records.size()); ++I)
            StoreBar(FChart->BarList()[I], Records[std::size_t(I)]);
        FChart->SetBars(ToByte(int(Records.size())));
    });
    FBatch = false;
    FChart->Invalidate();
    return true;
}

bool KarvoChart::setBar(int bar, const QString& name, const QColor& color, double firstSerie,
                        double secondSerie) {
    if (!IsBarRecord(bar)) {
        qCWarning(lcKarvoQuick, "KarvoChart: setBar: no bar %d (bars are 1 to %d); ignored", bar,
                  TKarvo::BarRecordCount);
        return false;
    }
    if (!color.isValid()) {
        qCWarning(lcKarvoQuick, "KarvoChart: setBar: bar %d: not a colour; ignored", bar);
        return false;
    }
    StoreBar(FChart->BarList()[bar - 1], {name, color, firstSerie, secondSerie});
    FChart->Invalidate();
    return true;
}

void KarvoChart::pressBar(int bar) {
    AsUser([&] { FChart->PressBar(bar); });
}

void KarvoChart::playBars() {
    Guarded([&] {
        if (!FPlayer) FPlayer = std::make_unique<TBarPlayer>();
        FPlayer->Play(SynthesizeTones(BarPitches(*FChart)));
    });
}

} // namespace karvo
