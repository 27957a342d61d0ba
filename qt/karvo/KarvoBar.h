// One bar of a KarvoWidget, as a Qt value.
#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

namespace karvo {

/// One bar's record: its name, colour, the values of its two series and, where hasRange, the
/// range of its first value (drawn as a whisker, said in the tip).
///
/// The chart stores a record in its own form, and a KarvoBar read back holds what was
/// stored: the name cut to its first 50 characters, the colour without alpha, and each value
/// rounded to single precision (float).
struct KarvoBar {
    /// The bar's name, shown in the legend and the value tip (at most 50 characters kept).
    QString name;
    /// The colour the bar is filled with (opaque).
    QColor color = Qt::white;
    /// The first series' value: the bar's height on the scale.
    double firstSerie = 0;
    /// The second series' value, marked on the bar where secondSerieMarks is on.
    double secondSerie = 0;
    /// Whether the first value has a range: firstLow to firstHigh, both finite, low not above
    /// high (a record that breaks this is refused).
    bool hasRange = false;
    double firstLow = 0;  ///< the range's low end, where hasRange
    double firstHigh = 0; ///< the range's high end, where hasRange

    /// Equal when every member is.
    friend bool operator==(const KarvoBar&, const KarvoBar&) = default;
};

} // namespace karvo

Q_DECLARE_METATYPE(karvo::KarvoBar)
