/*
 * Guards the bar data: a range takes new ends after both pass validation, and a bar is fetched by
 * a zero-based index that throws when out of bounds.
 */
#include <karvo/BarInfo.h>

#include <karvo/platform/Numerics.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace karvo {

void TBarRange::Set(float Low, float High) {
    if (!std::isfinite(Low) || !std::isfinite(High))
        throw std::invalid_argument("a range's ends must be finite numbers, got " +
                                    ShortestText(Low) + " to " + ShortestText(High));
    // Equal ends pass, giving a range of a single value. Both checks precede the writes, so a
    // throw leaves the former range whole.
    if (Low > High)
        throw std::invalid_argument("a range's low end " + ShortestText(Low) +
                                    " lies above its high end " + ShortestText(High));
    FHas = true;
    FLow = Low;
    FHigh = High;
}

TBarInfo& TBarList::Items(int Index) {
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("Bar list index out of bounds (" + std::to_string(Index) + ")");
    return *FItems[std::size_t(Index)];
}

const TBarInfo& TBarList::Items(int Index) const {
    return const_cast<TBarList&>(*this).Items(Index);
}

} // namespace karvo
