#include "KarvoChart.h"

#include "../BarPlayer.h"
#include "../ChartValues.h"
#include "../PublishedChanges.h"
#include "KarvoChartBars_p.h"
#include "KarvoChartLog.h"

#include <karvo/Karvo.h>
#include <karvo/KarvoSound.h>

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

} // namespace

// The chart whose OnBarDown also reaches the item's barDown signal.
class KarvoChart::TItemChart : public TKarvo {
public:
    explicit TItemChart(KarvoChart& Item) : TKarvo(nullptr), FItem(&Item) {}

    void BarDown() override {
        // The handler may delete the item; the signal goes only to an item still there.
        const QPointer<KarvoChart> Item(FItem);
        const int Bar = CurrentBar();
        TKarvo::BarDown();
        if (Item) emit Item->barDown(Bar);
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
    FSeen = std::make_unique<TPublishedValues>(TPublishedValues::Of(*FChart));
    setImplicitSize(FChart->Width(), FChart->Height());
    FChart->SetHost(this);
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
    if (!FSeen) return; // still constructing
    const TPublishedValues Old = *FSeen;
    const TPublishedValues& New = *FSeen = TPublishedValues::Of(*FChart);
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
    if (&Control == FChart.get()) FFrame = QImage();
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
}

QString KarvoChart::title() const {
    return QString::fromStdString(FChart->Title());
}
void KarvoChart::setTitle(const QString& title) {
    FChart->SetTitle(title.toStdString());
}
QString KarvoChart::caption() const {
    return QString::fromStdString(FChart->Caption());
}
void KarvoChart::setCaption(const QString& caption) {
    FChart->SetCaption(caption.toStdString());
}
bool KarvoChart::border() const {
    return FChart->Border();
}
void KarvoChart::setBorder(bool border) {
    FChart->SetBorder(border);
}
bool KarvoChart::secondSerieMarks() const {
    return FChart->SecondSerieMarks();
}
void KarvoChart::setSecondSerieMarks(bool marks) {
    FChart->SetSecondSerieMarks(marks);
}
QColor KarvoChart::paperColor() const {
    return ToQColor(FChart->PaperColor());
}
void KarvoChart::setPaperColor(const QColor& color) {
    if (!color.isValid()) {
        qCWarning(lcKarvoQuick, "KarvoChart: paperColor: not a colour; ignored");
        return;
    }
    FChart->SetPaperColor(ToTColor(color));
}
QColor KarvoChart::emptyBarColor() const {
    return ToQColor(FChart->EmptyBarColor());
}
void KarvoChart::setEmptyBarColor(const QColor& color) {
    if (!color.isValid()) {
        qCWarning(lcKarvoQuick, "KarvoChart: emptyBarColor: not a colour; ignored");
        return;
    }
    FChart->SetEmptyBarColor(ToTColor(color));
}
int KarvoChart::bars() const {
    return FChart->Bars();
}
void KarvoChart::setBars(int bars) {
    FChart->SetBars(ToByte(bars));
}
int KarvoChart::currentBar() const {
    return FChart->CurrentBar();
}
void KarvoChart::setCurrentBar(int bar) {
    FChart->SetCurrentBar(ToByte(bar));
}
int KarvoChart::valueMask() const {
    return FChart->ValueMask();
}
void KarvoChart::setValueMask(int mask) {
    FChart->SetValueMask(mask);
}
double KarvoChart::upperLimit() const {
    return FChart->UpperLimit();
}
void KarvoChart::setUpperLimit(double limit) {
    FChart->SetUpperLimit(ToSingle(limit));
}
bool KarvoChart::legend() const {
    return FChart->Legend();
}
void KarvoChart::setLegend(bool legend) {
    FChart->SetLegend(legend);
}
bool KarvoChart::downBar() const {
    return FChart->DownBar();
}
void KarvoChart::setDownBar(bool downBar) {
    FChart->SetDownBar(downBar);
}
QString KarvoChart::valueSuffix() const {
    return QString::fromStdString(FChart->ValueSuffix());
}
void KarvoChart::setValueSuffix(const QString& suffix) {
    FChart->SetValueSuffix(suffix.toStdString());
}

bool KarvoChart::setBar(int bar, const QString& name, const QColor& color, double firstSerie,
                        double secondSerie) {
    if (bar < 1 || bar > TKarvo::BarRecordCount) {
        qCWarning(lcKarvoQuick, "KarvoChart: setBar: no bar %d (bars are 1 to %d); ignored", bar,
                  TKarvo::BarRecordCount);
        return false;
    }
    if (!color.isValid()) {
        qCWarning(lcKarvoQuick, "KarvoChart: setBar: bar %d: not a colour; ignored", bar);
        return false;
    }
    TBarInfo& Record = FChart->BarList()[bar - 1];
    Record.Name = name.toStdString();
    Record.Color = ToTColor(color);
    Record.FirstSerie = ToSingle(firstSerie);
    Record.SecondSerie = ToSingle(secondSerie);
    FChart->Invalidate();
    return true;
}

void KarvoChart::pressBar(int bar) {
    Guarded([&] { FChart->PressBar(bar); });
}

void KarvoChart::playBars() {
    if (!FPlayer) FPlayer = std::make_unique<TBarPlayer>();
    FPlayer->Play(SynthesizeTones(BarPitches(*FChart)));
}

} // namespace karvo
