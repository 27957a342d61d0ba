// What both Qt faces of the chart are fuzzed with, walking their meta-objects as QML,
// Designer and their users reach them: any published property written with a value of any
// type, any invokable method or slot with arguments of any kind. A new property or slot is
// fuzzed without an edit.
#pragma once

#include "FuzzInput.h"

#include <QColor>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdio>
#include <cstdlib>
#include <iterator>

// Each face of the Qt fuzzer: made ready once, before any input and before the leak checker
// watches; then one input drives a fresh face and checks it settled.
void PrepareWidgetFace();
void FuzzWidgetFace(TFuzzInput& In);
void PrepareQuickFace();
void FuzzQuickFace(TFuzzInput& In);

// A broken rule of the face named Face ("widget" or "quick"): reported, and the run aborts.
[[noreturn]] inline void FaceFailed(const char* Face, const char* What) {
    std::fprintf(stderr, "qt_fuzz: %s: %s\n", Face, What);
    std::abort();
}

inline QString TextFrom(TFuzzInput& In) {
    return QString::fromUtf8(In.Text());
}

// A value of any kind: what QML may hand a property or a method, right or wrong.
inline QVariant ValueFrom(TFuzzInput& In) {
    switch (In.Byte() % 7) {
    case 0:
        return QVariant(In.I32());
    case 1:
        return QVariant(double(In.FloatBits()));
    case 2:
        return QVariant(In.Bool());
    case 3:
        return QVariant(TextFrom(In));
    case 4:
        return QVariant(QColor::fromRgba(In.U32()));
    case 5: {
        static const char* const Names[] = {"red", "#12345", "not a colour", "", "#ff00ff00"};
        return QVariant(QString::fromLatin1(Names[In.Byte() % std::size(Names)]));
    }
    default:
        return QVariant();
    }
}

// One of Face's own properties (those past Base's), written with a value of any kind and read.
inline void WriteAnyProperty(QObject& Face, const QMetaObject& Base, TFuzzInput& In) {
    const QMetaObject& Meta = *Face.metaObject();
    const int First = Base.propertyCount();
    const int Count = Meta.propertyCount() - First;
    if (Count <= 0) return;
    const QMetaProperty P = Meta.property(First + In.Byte() % Count);
    P.write(&Face, ValueFrom(In));
    P.read(&Face);
}

// One of Face's own invokable methods or slots (past Base's), with arguments of any kind.
inline void InvokeAny(QObject& Face, const QMetaObject& Base, TFuzzInput& In) {
    const QMetaObject& Meta = *Face.metaObject();
    const int First = Base.methodCount();
    const int Count = Meta.methodCount() - First;
    if (Count <= 0) return;
    const QMetaMethod M = Meta.method(First + In.Byte() % Count);
    if (M.methodType() != QMetaMethod::Method && M.methodType() != QMetaMethod::Slot) return;
    if (M.name() == "playBars") return; // sound: nothing to fuzz, and no device here
    if (M.parameterCount() > 4) return;
    QVariant Args[4];
    QGenericArgument Generic[4];
    for (int A = 0; A < M.parameterCount(); ++A) {
        Args[A] = ValueFrom(In);
        // A value the parameter's type cannot take is passed as that type's default.
        if (!Args[A].convert(QMetaType(M.parameterType(A))))
            Args[A] = QVariant(QMetaType(M.parameterType(A)));
        Generic[A] = QGenericArgument(Args[A].typeName(), Args[A].constData());
    }
    QVariant Result(
        QMetaType(M.returnType() == QMetaType::Void ? QMetaType::UnknownType : M.returnType()));
    if (M.returnType() == QMetaType::Void)
        M.invoke(&Face, Qt::DirectConnection, Generic[0], Generic[1], Generic[2], Generic[3]);
    else
        M.invoke(&Face, Qt::DirectConnection,
                 QGenericReturnArgument(Result.typeName(), Result.data()), Generic[0], Generic[1],
                 Generic[2], Generic[3]);
}

// The rules every face keeps whatever was written or called, read through its properties.
inline void CheckFaceRules(const QObject& Face, const char* Name) {
    const int Delay = Face.property("hoverDelay").toInt();
    if (Delay < 0 || Delay > 10000) FaceFailed(Name, "a hover delay out of 0..10000");
    const QMetaObject& Meta = *Face.metaObject();
    const QMetaEnum Labels = Meta.enumerator(Meta.indexOfEnumerator("ValueLabels"));
    if (!Labels.valueToKey(Face.property("valueLabels").toInt()))
        FaceFailed(Name, "a value beyond the labels' modes was taken");
    if (Face.property("currentBar").toInt() > Face.property("bars").toInt())
        FaceFailed(Name, "a current bar beyond the bars");
}
