// The Qt fuzzer's Quick face: the chart's Qt Quick item driven as QML and its users would: any of
// its properties written
// with a value of any type (numbers of any bits, texts of any bytes, colours that do not parse),
// its invokable methods with any arguments, keys with any modifiers, the mouse pressed, moved,
// released and leaving, focus coming and going, the window resized; and a screen reader reading
// the window's whole accessible tree and pressing what it finds. At the end a sane state must
// paint and take a press of its first bar.
#include "FuzzInput.h"
#include "QtFaceCalls.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

#include <cmath>

namespace {

[[noreturn]] void Fail(const char* What) {
    FaceFailed("quick", What);
}

// Everything a screen reader may read of an interface and of all below it.
void ReadTree(QAccessibleInterface* I, int Depth = 0) {
    if (!I || Depth > 8) return;
    for (auto Kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        I->text(Kind);
    I->rect();
    I->state();
    I->role();
    if (auto* Actions = I->actionInterface())
        for (const QString& Name : Actions->actionNames())
            Actions->keyBindingsForAction(Name);
    for (int C = 0; C < I->childCount(); ++C)
        ReadTree(I->child(C), Depth + 1);
}

// The accessible object at Path's turns below the window's, or null.
QAccessibleInterface* Descend(QAccessibleInterface* I, TFuzzInput& In) {
    for (int Depth = 0; I && I->childCount() > 0 && Depth < 4; ++Depth)
        I = I->child(In.Byte() % (I->childCount() + 1)); // one past the end: null
    return I;
}

struct TSession {
    TSession() {
        View.engine()->addImportPath(QStringLiteral(KARVO_QML_DIR));
        View.setResizeMode(QQuickView::SizeRootObjectToView);
        QQmlComponent Component(View.engine());
        Component.setData("import QtQuick\nimport Karvo\nKarvoChart { focus: true }", QUrl());
        Chart = qobject_cast<QQuickItem*>(Component.create());
        if (!Chart) Fail(qPrintable("the item did not load: " + Component.errorString()));
        View.setContent(QUrl(), &Component, Chart);
        View.resize(420, 300);
        View.show();
        QGuiApplication::processEvents();
    }

    QQuickView View;
    QQuickItem* Chart = nullptr; // the view's
};

void Key(TSession& S, TFuzzInput& In) {
    static constexpr int Keys[] = {Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Home,   Qt::Key_End,
                                   Qt::Key_Menu,  Qt::Key_F10,    Qt::Key_Escape, Qt::Key_Tab,
                                   Qt::Key_Space, Qt::Key_Return, Qt::Key_S,      Qt::Key_A};
    const int K = Keys[In.Byte() % std::size(Keys)];
    const auto Modifiers = Qt::KeyboardModifiers(int(In.Byte() & 0x0F) << 25);
    const bool Repeat = In.Bool();
    QKeyEvent Press(QEvent::KeyPress, K, Modifiers, QString(), Repeat);
    QGuiApplication::sendEvent(&S.View, &Press);
    if (In.Bool()) {
        QKeyEvent Release(QEvent::KeyRelease, K, Modifiers);
        QGuiApplication::sendEvent(&S.View, &Release);
    }
}

void Mouse(TSession& S, TFuzzInput& In) {
    static constexpr QEvent::Type Types[] = {QEvent::MouseButtonPress, QEvent::MouseMove,
                                             QEvent::MouseButtonRelease,
                                             QEvent::MouseButtonDblClick};
    const QEvent::Type Type = Types[In.Byte() % std::size(Types)];
    const QPointF At(In.Coordinate(S.View.width()), In.Coordinate(S.View.height()));
    static constexpr Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                                  Qt::NoButton};
    const Qt::MouseButton Button =
        Type == QEvent::MouseMove ? Qt::NoButton : Buttons[In.Byte() % std::size(Buttons)];
    QMouseEvent Event(Type, At, S.View.mapToGlobal(At), Button, Button, Qt::NoModifier);
    QGuiApplication::sendEvent(&S.View, &Event);
}

void Step(TSession& S, TFuzzInput& In) {
    switch (In.Byte() % 10) {
    case 0:
    case 1:
        WriteAnyProperty(*S.Chart, QQuickItem::staticMetaObject, In);
        CheckFaceRules(*S.Chart, "quick");
        break;
    case 2:
        InvokeAny(*S.Chart, QQuickItem::staticMetaObject, In);
        CheckFaceRules(*S.Chart, "quick");
        break;
    case 3:
        Key(S, In);
        break;
    case 4:
        Mouse(S, In);
        break;
    case 5: {
        QEvent Leave(QEvent::Leave);
        QGuiApplication::sendEvent(&S.View, &Leave);
        break;
    }
    case 6:
        S.Chart->setFocus(In.Bool());
        break;
    case 7:
        S.View.resize(int(In.Byte()) * 4, int(In.Byte()) * 3);
        break;
    case 8:
        ReadTree(QAccessible::queryAccessibleInterface(&S.View));
        break;
    default: {
        QAccessibleInterface* Object = Descend(QAccessible::queryAccessibleInterface(&S.View), In);
        if (auto* Actions = Object ? Object->actionInterface() : nullptr)
            for (const QString& Name : Actions->actionNames())
                Actions->doAction(Name);
        break;
    }
    }
    QGuiApplication::processEvents(); // the item's polish and a frame, as the event loop runs them
}

// A sane state paints, and a press of the first bar makes it the current bar.
void CheckSettled(TSession& S) {
    QObject& C = *S.Chart;
    S.View.resize(480, 320);
    C.setProperty("upperLimit", 100.0);
    C.setProperty("bars", 5);
    C.setProperty("downBar", true);
    C.setProperty("logScale", false); // a lower limit above the upper one fails a log scale
    const QImage Picture = S.View.grabWindow();
    if (Picture.isNull() || Picture.size().isEmpty()) Fail("a sane state did not paint");
    if (!QMetaObject::invokeMethod(&C, "pressBar", Q_ARG(int, 1))) Fail("the item has no pressBar");
    if (C.property("currentBar").toInt() != 1)
        Fail("pressing the first bar did not make it current");
}

} // namespace

void PrepareQuickFace() {
    // The engine's, the first window's and the module's own font caches (the module has its
    // own copy of the platform), with every fallback script.
    TSession Warm;
    for (const char* Style : {"", "b", "i"}) {
        Warm.Chart->setProperty(
            "title", QString::fromUtf8("x \xD8\xA8 \xD7\x90 \xE0\xA4\x95 \xE4\xB8\xAD ") + Style);
        Warm.View.grabWindow();
    }
    ReadTree(QAccessible::queryAccessibleInterface(&Warm.View));
}

void FuzzQuickFace(TFuzzInput& In) {
    TSession S;
    for (int Steps = 0; !In.Empty() && Steps < 128; ++Steps)
        Step(S, In);
    CheckSettled(S);
}
