// A Qt face's values into the face core's, and the core's refusals into warnings: the widget
// and the Quick item refuse the same values with the same words.
#pragma once

#include "ChartValues.h"

#include <karvo/ChartFace.h>
#include <karvo/KarvoBar.h>

#include <QColor>
#include <QLoggingCategory>
#include <QString>

#include <optional>

namespace karvo {

// A valid colour as the chart's (opaque); none for an invalid one, which the core refuses.
inline std::optional<TColor> FaceColor(const QColor& Color) {
    if (!Color.isValid()) return std::nullopt;
    return ToTColor(Color);
}

inline TFaceBar FaceBar(const KarvoBar& Bar) {
    TFaceBar Face{
        Bar.name.toStdString(), FaceColor(Bar.color), Bar.firstSerie, Bar.secondSerie, {}};
    if (Bar.hasRange) Face.FirstRange = TFaceRange{Bar.firstLow, Bar.firstHigh};
    return Face;
}

inline KarvoBar QtBar(const TFaceBar& Bar, const TSystemColors* Colors) {
    KarvoBar Record{QString::fromStdString(Bar.Name), ToQColor(Bar.Color.value_or(clWhite), Colors),
                    Bar.FirstSerie, Bar.SecondSerie};
    if (Bar.FirstRange) {
        Record.hasRange = true;
        Record.firstLow = Bar.FirstRange->Low;
        Record.firstHigh = Bar.FirstRange->High;
    }
    return Record;
}

// True when the core took the value; otherwise warns "Property: reason" in Category.
inline bool Taken(const QLoggingCategory& (*Category)(), const char* Property,
                  const TFaceResult& Result) {
    if (Result) return true;
    qCWarning(Category, "%s: %s", Property, Result.Reason.c_str());
    return false;
}

} // namespace karvo
