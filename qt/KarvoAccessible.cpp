/*
 * Presents the chart to assistive tools as a chart object with one child per shown bar, and tells
 * them of changes. The factory makes a TKarvoAccessible for the widget; that makes its bar and tip
 * interfaces when first asked and keeps only their ids, with 0 for one not made. The Announce
 * functions send events through Send, to the test sink if one is set and otherwise to the
 * platform. Bars are numbered from 1 in the chart and from 0 as children, so the code shifts by
 * one wherever the two meet.
 */
#include "KarvoAccessible_p.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <mutex>

namespace karvo {

namespace {

// Returning null leaves the object to Qt's other factories. The checks come before the cast, which
// verifies nothing itself.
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
    // TRect's right and bottom lie just outside, while a QRect made of two points includes both.
    // Left 10 and Right 20 thus become columns 10 to 19, ten wide.
    const std::optional<TRect> R = BarSlot(Chart, Bar);
    return R ? QRect(QPoint(R->Left, R->Top), QPoint(R->Right - 1, R->Bottom - 1)) : QRect();
}

// The chart's own interface; null where another factory made the widget's.
TKarvoAccessible* ChartInterface(KarvoWidget& Widget) {
    return dynamic_cast<TKarvoAccessible*>(QAccessible::queryAccessibleInterface(&Widget));
}

QString PlayAction() {
    return QStringLiteral("Play");
}

TAccessibilitySink& Sink() {
    static TAccessibilitySink Instance;
    return Instance;
}

// Whether anybody hears events: an assistive tool through the platform, or a test's sink.
bool Heard() {
    return Sink() || QAccessible::isActive();
}

// A sink takes the event in place of the platform, so with one set an assistive tool hears nothing
// from here.
void Send(QAccessibleEvent& Event) {
    if (Sink())
        Sink()(&Event);
    else
        QAccessible::updateAccessibility(&Event);
}

} // namespace

// An empty sink sends events to the platform again.
void SetAccessibilitySink(TAccessibilitySink NewSink) {
    Sink() = std::move(NewSink);
}

void InstallKarvoAccessibility() {
    static std::once_flag Once;
    std::call_once(Once, [] { QAccessible::installFactory(Factory); });
}

// Takes bar numbers from 1 and reports the old bar's deselection before the new one's selection. A
// number outside the shown bars is skipped: with 2 bars left, a move from 3 to 1 sends only the
// selection of child 0.
void AnnounceCurrentBar(KarvoWidget& Widget, int Old, int New) {
    const int N = Widget.chart().ShownBars();
    if (!Heard()) return;
    if (Old >= 1 && Old <= N) {
        QAccessibleEvent Removed(&Widget, QAccessible::SelectionRemove);
        Removed.setChild(Old - 1);
        Send(Removed);
    }
    if (New >= 1 && New <= N) {
        QAccessibleEvent Selection(&Widget, QAccessible::Selection);
        Selection.setChild(New - 1);
        Send(Selection);
    }
}

void ForgetHiddenBars(KarvoWidget& Widget) {
    if (!Heard()) return;
    if (TKarvoAccessible* Chart = ChartInterface(Widget))
        Chart->ForgetBarsFrom(Widget.chart().ShownBars());
}

void AnnounceFocusedBar(KarvoWidget& Widget) {
    const int Bar = Widget.chart().FocusedBar();
    // Unlike the selection, focus is told only while the widget itself has the keyboard.
    if (!Heard() || !Widget.hasFocus() || Bar < 1 || Bar > Widget.chart().ShownBars()) return;
    QAccessibleEvent Focus(&Widget, QAccessible::Focus);
    Focus.setChild(Bar - 1);
    Send(Focus);
}

void AnnounceValueTip(KarvoWidget& Widget) {
    const int Bar = Widget.chart().FocusedBar();
    if (!Heard() || Bar < 1 || Bar > Widget.chart().ShownBars()) return;
    // Qt's bridge passes no text with a name or description change, and Orca ignores name
    // changes of list items; a notification that appears is spoken whole.
    TKarvoAccessible* Chart = ChartInterface(Widget);
    if (!Chart) return;
    // The event carries no text: the listener asks the tip interface for its name, which is worked
    // out at that moment.
    QAccessibleEvent Event(Chart->Tip(), QAccessible::ObjectShow);
    Send(Event);
}

void AnnounceChanges(KarvoWidget& Widget, TAccessTracker& Spoken) {
    // The texts are made only for a listener; a new one first hears every text as changed.
    if (!Heard()) return;
    // Update is reached only when somebody listens, so changes made in silence are still found by
    // the next call that has a listener.
    const std::vector<TAccessChange> Changes = Spoken.Update(Widget.chart());
    // The bars no longer shown are forgotten before the new ones are told.
    TKarvoAccessible* Parent = ChartInterface(Widget);
    if (Parent) Parent->ForgetBarsFrom(Widget.chart().ShownBars());
    for (const TAccessChange& Change : Changes) {
        if (Change.Kind == TAccessChange::BarCreated) {
            // A creation event needs the new bar's own interface, which child() registers here.
            // Without the chart's interface there is nothing to send it for.
            if (!Parent) continue;
            QAccessibleEvent Event(Parent->child(Change.Bar - 1), QAccessible::ObjectCreated);
            Send(Event);
            continue;
        }
        // A bar has no value interface: its value is its description.
        QAccessibleEvent Event(&Widget, Change.Kind == TAccessChange::NameChanged
                                            ? QAccessible::NameChanged
                                            : QAccessible::DescriptionChanged);
        // Bar 0 stands for the chart itself, so the event then keeps the widget as its subject.
        if (Change.Bar) Event.setChild(Change.Bar - 1);
        Send(Event);
    }
}

TKarvoAccessible::TKarvoAccessible(KarvoWidget* Widget)
    : QAccessibleWidget(Widget, QAccessible::Chart) {}

// The registered interfaces belong to Qt's cache and are deleted through their ids.
TKarvoAccessible::~TKarvoAccessible() {
    for (QAccessible::Id Id : FBars)
        if (Id) QAccessible::deleteAccessibleInterface(Id);
    if (FTip) QAccessible::deleteAccessibleInterface(FTip);
}

void TKarvoAccessible::ForgetBarsFrom(int Count) {
    // The slots stay and only their ids return to 0, so child() can make a new interface if the
    // bar comes back. With 5 slots and a Count of 3, indexes 3 and 4 are cleared. A negative Count
    // is raised to 0, as it would otherwise turn into a huge index and end the loop at once.
    for (std::size_t I = std::size_t(std::max(Count, 0)); I < FBars.size(); ++I) {
        if (FBars[I]) QAccessible::deleteAccessibleInterface(FBars[I]);
        FBars[I] = 0;
    }
}

QAccessibleInterface* TKarvoAccessible::Tip() const {
    // Made on first use and kept, so later calls return the same interface.
    if (!FTip) FTip = QAccessible::registerAccessibleInterface(new TTipAccessible(Widget()));
    return QAccessible::accessibleInterface(FTip);
}

KarvoWidget* TKarvoAccessible::Widget() const {
    // The cast holds because the constructor accepts nothing but a KarvoWidget.
    return static_cast<KarvoWidget*>(widget());
}

QString TKarvoAccessible::text(QAccessible::Text Kind) const {
    switch (Kind) {
    case QAccessible::Name:
        return Text(Widget()->chart().Title());
    case QAccessible::Description:
        return Text(ChartDescription(Widget()->chart()));
    default:
        return QAccessibleWidget::text(Kind);
    }
}

int TKarvoAccessible::childCount() const {
    return Widget()->chart().ShownBars();
}

QAccessibleInterface* TKarvoAccessible::child(int Index) const {
    if (Index < 0 || Index >= childCount()) return nullptr;
    // The vector grows before the reference below is taken, since resizing could leave that
    // dangling. Asking an empty one for index 4 makes five slots, the other four still 0.
    if (FBars.size() <= std::size_t(Index)) FBars.resize(std::size_t(Index) + 1, 0);
    QAccessible::Id& Id = FBars[std::size_t(Index)];
    if (!Id) Id = QAccessible::registerAccessibleInterface(new TBarAccessible(Widget(), Index));
    return QAccessible::accessibleInterface(Id);
}

int TKarvoAccessible::indexOfChild(const QAccessibleInterface* Child) const {
    // The role and the parent are tested first because the static_cast after them checks nothing.
    // A bar that is no longer shown also gives -1.
    if (!Child || Child->role() != QAccessible::ListItem || Child->parent() != this) return -1;
    const int Index = static_cast<const TBarAccessible*>(Child)->Index();
    return Index < childCount() ? Index : -1;
}

QAccessibleInterface* TKarvoAccessible::childAt(int X, int Y) const {
    // Tools ask in screen coordinates, while the slots are in the widget's. Before layout the
    // slots are empty, so no bar is found.
    const QPoint P = Widget()->mapFromGlobal(QPoint(X, Y));
    for (int I = 0; I < childCount(); ++I)
        if (SlotRect(Widget()->chart(), I + 1).contains(P)) return child(I);
    return nullptr;
}

QAccessibleInterface* TKarvoAccessible::focusChild() const {
    const int Bar = Widget()->chart().FocusedBar();
    if (!Widget()->hasFocus() || Bar < 1) return nullptr;
    // child() checks the upper bound, so a focused bar beyond those shown gives null.
    return child(Bar - 1);
}

QStringList TKarvoAccessible::actionNames() const {
    return QAccessibleWidget::actionNames() << PlayAction();
}

void TKarvoAccessible::doAction(const QString& Name) {
    if (Name == PlayAction())
        Widget()->playBars();
    else
        QAccessibleWidget::doAction(Name);
}

TBarAccessible::TBarAccessible(KarvoWidget* Widget, int Index) : FWidget(Widget), FIndex(Index) {}

// A tool may keep this interface after the widget has gone or shows fewer bars, so the methods
// that read the bar ask this first.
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
    // The last argument is the keyboard focus, which state() passes on; the name and value read
    // here are asked for without it.
    const TBarAccess Bar = BarAccess(FWidget->chart(), FIndex + 1, false);
    switch (Kind) {
    case QAccessible::Name:
        return Text(Bar.Name);
    case QAccessible::Value:
    case QAccessible::Description:
        return Text(Bar.Value);
    default:
        return {};
    }
}

QRect TBarAccessible::rect() const {
    if (!isValid()) return {};
    const QRect Slot = SlotRect(FWidget->chart(), FIndex + 1);
    // An empty slot stays an empty rectangle instead of being moved to the widget's place on the
    // screen.
    return Slot.isEmpty() ? QRect() : Slot.translated(FWidget->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State TBarAccessible::state() const {
    QAccessible::State State;
    // For a bar that is gone only the invalid flag is set, as BarAccess would have no shown bar to
    // read.
    if (!isValid()) {
        State.invalid = true;
        return State;
    }
    const TBarAccess Bar = BarAccess(FWidget->chart(), FIndex + 1, FWidget->hasFocus());
    State.selectable = Bar.Selectable;
    State.focusable = true;
    State.selected = Bar.Selected;
    State.focused = Bar.Focused;
    State.invisible = !FWidget->isVisible();
    return State;
}

void* TBarAccessible::interface_cast(QAccessible::InterfaceType Type) {
    // The cast must come before the conversion to void*: the action interface is a separate base,
    // and its address can differ from that of the object.
    return Type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList TBarAccessible::actionNames() const {
    return {pressAction()};
}

void TBarAccessible::doAction(const QString& Name) {
    // A press on a bar no longer shown is dropped, so pressBar gets only numbers from 1 to
    // ShownBars.
    if (Name != pressAction() || !isValid()) return;
    FWidget->pressBar(FIndex + 1);
}

QWindow* TTipAccessible::window() const {
    return FWidget ? FWidget->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TTipAccessible::parent() const {
    return FWidget ? QAccessible::queryAccessibleInterface(FWidget.data()) : nullptr;
}

QString TTipAccessible::text(QAccessible::Text Kind) const {
    if (!FWidget || Kind != QAccessible::Name) return {};
    // Read from the chart at each request, so the tip has no text of its own to keep up to date.
    return Text(FocusedTipText(FWidget->chart()));
}

QAccessible::State TTipAccessible::state() const {
    QAccessible::State State;
    State.invalid = !FWidget;
    State.invisible = !FWidget || !FWidget->isVisible();
    return State;
}

} // namespace karvo
