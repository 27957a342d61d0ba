// The bar record and the fixed list of records that a chart owns.
#pragma once

#include <karvo/platform/Types.h>
#include <karvo/platform/Utf8.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

/// A text of at most Capacity characters (UTF-8 code points, each invalid byte counting as
/// one); a longer text is cut to its first Capacity characters, never inside a character.
template <int Capacity> class TShortString {
public:
    TShortString() = default;
    /// Text, cut to Capacity characters.
    TShortString(std::string_view Text) { Assign(Text); }
    /// Text, cut to Capacity characters.
    TShortString& operator=(std::string_view Text) {
        Assign(Text);
        return *this;
    }
    const std::string& str() const { return FText; }    ///< the text as kept
    operator std::string_view() const { return FText; } ///< the text as kept
    bool empty() const { return FText.empty(); }        ///< no text at all
    /// Compares the text as kept with B, byte for byte.
    friend bool operator==(const TShortString& A, std::string_view B) { return A.FText == B; }

private:
    void Assign(std::string_view Text);
    std::string FText;
};

template <int Capacity> void TShortString<Capacity>::Assign(std::string_view Text) {
    FText.assign(Text.substr(0, Utf8Prefix(Text, Capacity)));
}

/// The uncertainty of a value: none, or Low to High, both finite and Low <= High. The value
/// itself need not lie inside.
class TBarRange {
public:
    TBarRange() = default; ///< none
    /// Low to High; std::invalid_argument, saying why, for a NaN or infinite end or Low above
    /// High, and the range is left as it was.
    TBarRange(float Low, float High) { Set(Low, High); }
    bool Has() const { return FHas; }    ///< false: no range
    float Low() const { return FLow; }   ///< 0 without a range
    float High() const { return FHigh; } ///< 0 without a range
    /// As the constructor: refused whole, never half set.
    void Set(float Low, float High);
    void Clear() { *this = TBarRange(); } ///< no range
    /// Equal when both have none, or the same ends.
    friend bool operator==(const TBarRange&, const TBarRange&) = default;

private:
    bool FHas = false;
    float FLow = 0;
    float FHigh = 0;
};

/// One bar's record.
struct TBarInfo {
    TShortString<50> Name;  ///< shown in the legend and the value tip
    TColor Color = clWhite; ///< of the bar's body and its legend swatch
    float FirstSerie = 0;   ///< the bar's value, drawn against the chart's UpperLimit
    float SecondSerie = 0;  ///< the value the mark shows, with SecondSerieMarks
    /// FirstSerie's uncertainty, drawn as a whisker over the bar; none by default.
    TBarRange FirstRange;
};

/// The chart's records, bar k at index k - 1. Callers change records in place; the list never
/// grows or shrinks.
class TBarList {
public:
    int Count() const { return int(FItems.size()); } ///< BarRecordCount in a chart's list
    /// Index 0 to Count() - 1; std::out_of_range otherwise.
    TBarInfo& Items(int Index);
    const TBarInfo& Items(int Index) const;                  ///< as above, to read
    TBarInfo& operator[](int Index) { return Items(Index); } ///< Items(Index), checked as it is
    /// Items(Index), to read, checked as it is.
    const TBarInfo& operator[](int Index) const { return Items(Index); }

private:
    friend class TKarvo;
    std::vector<std::unique_ptr<TBarInfo>> FItems;
};

} // namespace karvo
