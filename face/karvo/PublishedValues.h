// The chart's published values as a face last told its users of them: the change diff of
// every face is made from the property table through this snapshot.
#pragma once

#include <karvo/KarvoProperties.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

namespace karvo {

/// One value per entry of the chart's table: colours as they resolve in the chart's own system
/// colours now, floats by their bits (so NaN is unchanged by NaN).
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
                Seen.Bits[I] = ColorToRGB(Value, Chart.SystemColors());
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

} // namespace karvo
