// The change signal of each of the chart's published values through the Qt property of the
// same name (first letter in lower case).
#pragma once

#include <karvo/KarvoProperties.h>

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <cctype>

namespace karvo {

// Emits the notify signal of Object's Qt property for the table's entry Index, with the
// property's value; nothing where Object has no such property.
inline void EmitPublishedChange(QObject& Object, std::size_t Index) {
    QByteArray Name(PublishedProperties[Index].data(),
                    qsizetype(PublishedProperties[Index].size()));
    Name[0] = char(std::tolower(static_cast<unsigned char>(Name[0])));
    const QMetaObject& Meta = *Object.metaObject();
    const int At = Meta.indexOfProperty(Name.constData());
    if (At < 0) return;
    const QMetaProperty Property = Meta.property(At);
    const QVariant Value = Property.read(&Object);
    Property.notifySignal().invoke(&Object, Qt::DirectConnection,
                                   QGenericArgument(Value.typeName(), Value.constData()));
}

} // namespace karvo
