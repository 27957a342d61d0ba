// Canvas coordinates computed in 64 bits and handed to the 32-bit canvas without overflow.
#pragma once

#include <algorithm>
#include <cstdint>

namespace karvo {

/// Every canvas clips to a surface of at most 32767 pixels a side, so coordinates beyond a
/// billion in either direction draw the same as the value itself; axis-parallel edges keep
/// exactly their visible part.
inline int ClipCoordinate(std::int64_t Value) {
    constexpr std::int64_t Limit = 1'000'000'000;
    return int(std::clamp<std::int64_t>(Value, -Limit, Limit));
}

} // namespace karvo
