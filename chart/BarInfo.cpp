#include <karvo/BarInfo.h>
#include <karvo/platform/Utf8.h>

#include <stdexcept>
#include <string>

namespace karvo {

std::size_t Utf8Prefix(std::string_view Text, int Count) {
    std::size_t Bytes = 0;
    for (int N = 0; N < Count && Bytes < Text.size(); ++N)
        Bytes += DecodeUtf8(Text, Bytes).Length;
    return Bytes;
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
