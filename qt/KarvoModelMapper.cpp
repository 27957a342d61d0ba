/*
 * Copies the first rows of an item model into a chart's bars, one row per bar, through a table
 * that says which column and role feed each of four bar fields. Model signals, a new model or
 * chart, and a changed column all end in update(), which does nothing until both model and chart
 * are set. It starts each record from the chart's own bar, lets Read() and Store() replace the
 * mapped fields, and hands the whole list to the chart at once.
 */
#include <karvo/KarvoModelMapper.h>

#include "KarvoLog_p.h"

#include <karvo/KarvoWidget.h>

#include <QAbstractItemModel>
#include <QColor>
#include <QPointer>

#include <array>
#include <cmath>
#include <vector>

namespace karvo {

namespace {

// Rows beyond this are never read, so update() asks the chart for bars 1 to 16 at most.
constexpr int MaxRows = 16;

// The bar's fields in the order of the mapper's columns.
enum TField { fdName, fdColor, fdFirst, fdSecond, FieldCount };
// Indexed by TField and used only in warnings, so the order must match the enum.
constexpr std::array<const char*, FieldCount> FieldNames = {"name", "colour", "first series",
                                                            "second series"};

// A column of -1 means the field is not mapped, and the bar keeps what the chart has for it.
struct TColumn {
    int Column = -1;
    int Role = Qt::DisplayRole;
};

} // namespace

class KarvoModelMapperPrivate {
public:
    // Neither is owned: when one is destroyed elsewhere its pointer turns null, and update() stops
    // at its first check.
    QPointer<QAbstractItemModel> Model;
    QPointer<KarvoWidget> Chart;
    // Until told otherwise, names come from column 0 and the first series from column 1; colour
    // and second series are unmapped.
    std::array<TColumn, FieldCount> Columns{TColumn{0}, TColumn{-1}, TColumn{1}, TColumn{-1}};
    std::vector<QMetaObject::Connection> Connections;

    // The chart's record for Row, with each mapped field that reads well replaced.
    KarvoBar Read(int Row, const KarvoBar& Stored) const {
        KarvoBar Bar = Stored;
        for (int F = 0; F < FieldCount; ++F) {
            const TColumn& C = Columns[std::size_t(F)];
            // A column past the model's last is passed over without a warning. With 2 columns, a
            // mapping to column 2 waits until columnsInserted brings a third.
            if (C.Column < 0 || C.Column >= Model->columnCount()) continue;
            const QVariant Value = Model->data(Model->index(Row, C.Column), C.Role);
            if (!Store(TField(F), Value, Bar))
                qCWarning(KarvoLog, "KarvoModelMapper: row %d: the %s %s is skipped", Row,
                          FieldNames[std::size_t(F)], qPrintable(Value.toString()));
        }
        return Bar;
    }

    // Writes to Bar only once the value has proved readable, so a false return leaves the field as
    // the chart had it.
    static bool Store(TField Field, const QVariant& Value, KarvoBar& Bar) {
        if (!Value.isValid()) return false;
        switch (Field) {
        case fdName:
            // Text is not checked: a valid value that has no text form gives an empty name and no
            // warning.
            Bar.name = Value.toString();
            return true;
        case fdColor: {
            // A model may give a QColor itself or text that Qt can parse, such as "red" or
            // "#ff0000".
            const QColor Color = Value.typeId() == QMetaType::QColor
                                     ? Value.value<QColor>()
                                     : QColor::fromString(Value.toString());
            if (!Color.isValid()) return false;
            Bar.color = Color;
            return true;
        }
        case fdFirst:
        case fdSecond: {
            bool Ok = false;
            const double Number = Value.toDouble(&Ok);
            // A value the chart cannot show is skipped as one that does not read.
            if (!Ok || !std::isfinite(Number)) return false;
            (Field == fdFirst ? Bar.firstSerie : Bar.secondSerie) = Number;
            return true;
        }
        default:
            return false;
        }
    }
};

KarvoModelMapper::KarvoModelMapper(QObject* parent)
    : QObject(parent), d(new KarvoModelMapperPrivate) {}

KarvoModelMapper::~KarvoModelMapper() = default;

QAbstractItemModel* KarvoModelMapper::model() const {
    return d->Model;
}

KarvoWidget* KarvoModelMapper::chart() const {
    return d->Chart;
}

void KarvoModelMapper::setModel(QAbstractItemModel* model) {
    if (model == d->Model) return;
    // Without this the former model would go on triggering update() for a chart that now shows
    // another.
    for (const auto& C : d->Connections)
        disconnect(C);
    d->Connections.clear();
    d->Model = model;
    if (model) {
        // Every change of the rows shown writes them all again: at most 16, one repaint.
        const auto Update = [this] { update(); };
        auto& C = d->Connections;
        C.push_back(connect(model, &QAbstractItemModel::dataChanged, this, Update));
        C.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, Update));
        C.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, Update));
        C.push_back(connect(model, &QAbstractItemModel::rowsMoved, this, Update));
        C.push_back(connect(model, &QAbstractItemModel::columnsInserted, this, Update));
        C.push_back(connect(model, &QAbstractItemModel::columnsRemoved, this, Update));
        C.push_back(connect(model, &QAbstractItemModel::columnsMoved, this, Update));
        C.push_back(connect(model, &QAbstractItemModel::modelReset, this, Update));
        C.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, Update));
    }
    // Listeners hear of the new model before its rows reach the chart, so the bars they see are
    // still the previous ones.
    emit modelChanged();
    update();
}

// The chart left behind keeps the bars last written to it; only the new one is filled.
void KarvoModelMapper::setChart(KarvoWidget* chart) {
    if (chart == d->Chart) return;
    d->Chart = chart;
    emit chartChanged();
    update();
}

int KarvoModelMapper::nameColumn() const {
    return d->Columns[fdName].Column;
}
int KarvoModelMapper::colorColumn() const {
    return d->Columns[fdColor].Column;
}
int KarvoModelMapper::firstSerieColumn() const {
    return d->Columns[fdFirst].Column;
}
int KarvoModelMapper::secondSerieColumn() const {
    return d->Columns[fdSecond].Column;
}
int KarvoModelMapper::nameRole() const {
    return d->Columns[fdName].Role;
}
int KarvoModelMapper::colorRole() const {
    return d->Columns[fdColor].Role;
}
int KarvoModelMapper::firstSerieRole() const {
    return d->Columns[fdFirst].Role;
}
int KarvoModelMapper::secondSerieRole() const {
    return d->Columns[fdSecond].Role;
}

namespace {

// Negative columns all become -1, so setting -5 on an unmapped field with the same role counts as
// no change, and the caller emits no signal and rewrites no bars.
bool SetColumn(TColumn& Target, int Column, int Role) {
    const TColumn New{Column < 0 ? -1 : Column, Role};
    if (New.Column == Target.Column && New.Role == Target.Role) return false;
    Target = New;
    return true;
}

} // namespace

void KarvoModelMapper::setNameColumn(int column, int role) {
    if (!SetColumn(d->Columns[fdName], column, role)) return;
    emit mappingChanged();
    update();
}
void KarvoModelMapper::setColorColumn(int column, int role) {
    if (!SetColumn(d->Columns[fdColor], column, role)) return;
    emit mappingChanged();
    update();
}
void KarvoModelMapper::setFirstSerieColumn(int column, int role) {
    if (!SetColumn(d->Columns[fdFirst], column, role)) return;
    emit mappingChanged();
    update();
}
void KarvoModelMapper::setSecondSerieColumn(int column, int role) {
    if (!SetColumn(d->Columns[fdSecond], column, role)) return;
    emit mappingChanged();
    update();
}

void KarvoModelMapper::update() {
    if (!d->Model || !d->Chart) return;
    // Only top-level rows count; children in a tree model are not read.
    const int Rows = d->Model->rowCount();
    if (Rows > MaxRows)
        qCWarning(KarvoLog, "KarvoModelMapper: %d rows, the first %d shown", Rows, MaxRows);
    QList<KarvoBar> Bars;
    for (int Row = 0; Row < std::min(Rows, MaxRows); ++Row)
        Bars.push_back(d->Read(Row, d->Chart->bar(Row + 1)));
    // With no rows the list is empty and is still handed over.
    d->Chart->setBarList(Bars);
}

} // namespace karvo
