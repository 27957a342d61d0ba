// The chart's published values as a Qt face last signalled them, and the change signal of
// each through the Qt property of the same name (first letter in lower case).
#pragma once

#include <karvo/KarvoProperties.h>

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <string>
#include <type_traits>

namespace karvo {

// One value per entry of the chart's table: colours as they resolve now, floats by their bits
// (so NaN is unchanged by NaN).
struct TPublishedValues {
    std::array<std::uint64_t, PublishedPropertyCount> Bits{};
    std::array<std::string, PublishedPropertyCount> Texts{};

    static TPublishedValues Of(const TKarvo& Chart) {
        TPublishedValues Seen;
        ForEachPublished([&](const auto& P, std::size_t I) {
            constexpr TPropertyKind Kind = std::remove_cvref_t<decltype(P)>::Kind;
            const auto& Value = (Chart.*P.Reader)();
            if constexpr (Kind == pkText)
                Seen.Texts[I] = Value;
            else if constexpr (Kind == pkColor)
                Seen.Bits[I] = ColorToRGB(Value);
            else if constexpr (Kind == pkSingle)
                Seen.Bits[I] = std::bit_cast<std::uint32_t>(Value);
            else
                Seen.Bits[I] = std::uint64_t(std::int64_t(Value));
        });
        return Seen;
    }

    bool Differs(const TPublishedValues& Other, std::size_t I) const {
        return Bits[I] != Other.Bits[I] || Texts[I] != Other.Texts[I];
    }
};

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
