#include <karvo/BarInfo.h>

#include <stdexcept>
#include <string>

namespace karvo {

TBarInfo& TBarList::Items(int Index) {
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("Bar list index out of bounds (" + std::to_string(Index) + ")");
    return *FItems[std::size_t(Index)];
}

const TBarInfo& TBarList::Items(int Index) const {
    return const_cast<TBarList&>(*this).Items(Index);
}

} // namespace karvo
