#include "KarvoAccessible_p.h"

#include <QWidget>
#include <QWindow>

#include <mutex>

namespace karvo {

namespace {

QAccessibleInterface* Factory(const QString& ClassName, QObject* Object) {
    if (ClassName != QLatin1String("karvo::KarvoWidget") || !Object || !Object->isWidgetType())
        return nullptr;
    return new TKarvoAccessible(static_cast<KarvoWidget*>(Object));
}

QString Text(const std::string& Utf8) {
    return QString::fromStdString(Utf8);
}

// The slot of bar Bar (1-based) in widget coordinates; empty before the chart is laid out.
QRect SlotRect(const TKarvo& Chart, int Bar) {
    const int N = Chart.ShownBars();
    if (!Chart.Painted() || Bar < 1 || Bar > N) return {};
    try {
        const TRect R = Chart.Slots().Slot(Bar);
        return QRect(QPoint(R.Left, R.Top), QPoint(R.Right - 1, R.Bottom - 1));
    } catch (const std::exception&) {
        return {}; // a layout whose arithmetic has no result has no slots to show
    }
}

TAccessibilitySink& Sink() {
    static TAccessibilitySink Instance;
    return Instance;
}

// Whether anybody hears events: an assistive tool through the platform, or a test's sink.
bool Heard() {
    return Sink() || QAccessible::isActive();
}

void Send(QAccessibleEvent& Event) {
    if (Sink())
        Sink()(&Event);
    else
        QAccessible::updateAccessibility(&Event);
}

} // namespace

void SetAccessibilitySink(TAccessibilitySink NewSink) {
    Sink() = std::move(NewSink);
}

void InstallKarvoAccessibility() {
    static std::once_flag Once;
    std::call_once(Once, [] { QAccessible::installFactory(Factory); });
}

void AnnounceCurrentBar(KarvoWidget& Widget, int Bar) {
    if (!Heard() || Bar < 1 || Bar > Widget.chart().ShownBars()) return;
    QAccessibleEvent Selection(&Widget, QAccessible::Selection);
    Selection.setChild(Bar - 1);
    Send(Selection);
    if (Widget.hasFocus()) {
        QAccessibleEvent Focus(&Widget, QAccessible::Focus);
        Focus.setChild(Bar - 1);
        Send(Focus);
    }
}

void TSpokenChart::Announce(KarvoWidget& Widget) {
    // The texts are made only for a listener; a new one first hears every text as changed.
    if (!Heard()) return;
    const TKarvo& Chart = Widget.chart();
    if (Chart.Title() != FTitle) {
        QAccessibleEvent Event(&Widget, QAccessible::NameChanged);
        Send(Event);
    }
    if (Chart.Caption() != FCaption) {
        QAccessibleEvent Event(&Widget, QAccessible::DescriptionChanged);
        Send(Event);
    }
    FTitle = Chart.Title();
    FCaption = Chart.Caption();

    const int N = Chart.ShownBars();
    if (std::size_t(N) != FNames.size()) {
        QAccessibleEvent Event(&Widget, QAccessible::ObjectReorder);
        Send(Event);
    }
    FNames.resize(std::size_t(N));
    FValues.resize(std::size_t(N));
    for (int I = 0; I < N; ++I) {
        const std::string Name = Chart.BarList()[I].Name.str();
        const std::string Value = Chart.ValueTipText(I + 1);
        if (Name != FNames[std::size_t(I)]) {
            QAccessibleEvent Event(&Widget, QAccessible::NameChanged);
            Event.setChild(I);
            Send(Event);
        }
        if (Value != FValues[std::size_t(I)]) {
            for (auto Kind : {QAccessible::DescriptionChanged, QAccessible::ValueChanged}) {
                QAccessibleEvent Event(&Widget, Kind);
                Event.setChild(I);
                Send(Event);
            }
        }
        FNames[std::size_t(I)] = Name;
        FValues[std::size_t(I)] = Value;
    }
}

TKarvoAccessible::TKarvoAccessible(KarvoWidget* Widget)
    : QAccessibleWidget(Widget, QAccessible::Chart) {}

TKarvoAccessible::~TKarvoAccessible() {
    for (QAccessible::Id Id : FBars)
        if (Id) QAccessible::deleteAccessibleInterface(Id);
}

KarvoWidget* TKarvoAccessible::Widget() const {
    return static_cast<KarvoWidget*>(widget());
}

QString TKarvoAccessible::text(QAccessible::Text Kind) const {
    switch (Kind) {
    case QAccessible::Name:
        return Text(Widget()->chart().Title());
    case QAccessible::Description:
        return Text(Widget()->chart().Caption());
    default:
        return QAccessibleWidget::text(Kind);
    }
}

int TKarvoAccessible::childCount() const {
    return Widget()->chart().ShownBars();
}

QAccessibleInterface* TKarvoAccessible::child(int Index) const {
    if (Index < 0 || Index >= childCount()) return nullptr;
    if (FBars.size() <= std::size_t(Index)) FBars.resize(std::size_t(Index) + 1, 0);
    QAccessible::Id& Id = FBars[std::size_t(Index)];
    if (!Id) Id = QAccessible::registerAccessibleInterface(new TBarAccessible(Widget(), Index));
    return QAccessible::accessibleInterface(Id);
}

int TKarvoAccessible::indexOfChild(const QAccessibleInterface* Child) const {
    if (!Child || Child->role() != QAccessible::ListItem || Child->parent() != this) return -1;
    const int Index = static_cast<const TBarAccessible*>(Child)->Index();
    return Index < childCount() ? Index : -1;
}

QAccessibleInterface* TKarvoAccessible::childAt(int X, int Y) const {
    const QPoint P = Widget()->mapFromGlobal(QPoint(X, Y));
    for (int I = 0; I < childCount(); ++I)
        if (SlotRect(Widget()->chart(), I + 1).contains(P)) return child(I);
    return nullptr;
}

QAccessibleInterface* TKarvoAccessible::focusChild() const {
    const int Current = Widget()->chart().CurrentBar();
    if (!Widget()->hasFocus() || Current < 1) return nullptr;
    return child(Current - 1);
}

TBarAccessible::TBarAccessible(KarvoWidget* Widget, int Index) : FWidget(Widget), FIndex(Index) {}

bool TBarAccessible::isValid() const {
    return FWidget && FIndex < FWidget->chart().ShownBars();
}

QWindow* TBarAccessible::window() const {
    return FWidget ? FWidget->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TBarAccessible::parent() const {
    return FWidget ? QAccessible::queryAccessibleInterface(FWidget.data()) : nullptr;
}

QString TBarAccessible::text(QAccessible::Text Kind) const {
    if (!isValid()) return {};
    const TKarvo& Chart = FWidget->chart();
    switch (Kind) {
    case QAccessible::Name:
        return Text(Chart.BarList()[FIndex].Name.str());
    case QAccessible::Value:
    case QAccessible::Description:
        return Text(Chart.ValueTipText(FIndex + 1));
    default:
        return {};
    }
}

QRect TBarAccessible::rect() const {
    if (!isValid()) return {};
    const QRect Slot = SlotRect(FWidget->chart(), FIndex + 1);
    return Slot.isEmpty() ? QRect() : Slot.translated(FWidget->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State TBarAccessible::state() const {
    QAccessible::State State;
    if (!isValid()) {
        State.invalid = true;
        return State;
    }
    const bool Current = FWidget->chart().CurrentBar() == FIndex + 1;
    State.selectable = true;
    State.focusable = true;
    State.selected = Current;
    State.focused = Current && FWidget->hasFocus();
    State.invisible = !FWidget->isVisible();
    return State;
}

void* TBarAccessible::interface_cast(QAccessible::InterfaceType Type) {
    return Type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList TBarAccessible::actionNames() const {
    return {pressAction()};
}

void TBarAccessible::doAction(const QString& Name) {
    if (Name != pressAction() || !isValid()) return;
    FWidget->pressBar(FIndex + 1);
}

} // namespace karvo
