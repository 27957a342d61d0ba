// A bar's record in the chart and as a KarvoBar, as every Qt face of the chart converts them.
#pragma once

#include "ChartValues.h"

#include <karvo/Karvo.h>
#include <karvo/KarvoBar.h>

namespace karvo {

// Bar (1-based) names one of the chart's records.
inline bool IsBarRecord(int Bar) {
    return Bar >= 1 && Bar <= TKarvo::BarRecordCount;
}

// Stores Bar as the record keeps it: the name cut, the colour opaque, the values as floats.
inline void StoreBar(TBarInfo& Record, const KarvoBar& Bar) {
    Record.Name = Bar.name.toStdString();
    Record.Color = ToTColor(Bar.color);
    Record.FirstSerie = ToSingle(Bar.firstSerie);
    Record.SecondSerie = ToSingle(Bar.secondSerie);
}

inline KarvoBar BarOf(const TBarInfo& Record) {
    return {QString::fromStdString(Record.Name.str()), ToQColor(Record.Color), Record.FirstSerie,
            Record.SecondSerie};
}

} // namespace karvo
