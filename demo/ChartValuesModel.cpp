/*
 * Copies a chart's shown values into strings and serves them to item views. Refresh reads the
 * chart, decides which columns exist, and fills the headings and cells; the counts, data and
 * headerData answer from those copies. Headings and cells are built by looping over FColumns, so
 * one column index is valid in all three lists.
 */
#include "ChartValuesModel.h"

#include <karvo/KarvoFigure.h>
#include <karvo/ValueFormat.h>

using namespace karvo;

TChartValuesModel::TChartValuesModel(const TKarvo& Chart, QObject* Parent)
    : QAbstractTableModel(Parent), FChart(Chart) {}

void TChartValuesModel::Refresh(const TSeriesLabels& Labels) {
    // Everything up to endResetModel changes under a model reset, which makes attached views drop
    // their old indexes and ask again for counts and cells.
    beginResetModel();
    const int Bars = FChart.ShownBars();
    bool Ranges = false;
    // Bars are numbered from 1 while BarList is indexed from 0, hence the Bar - 1. One bar with a
    // range is enough to add the column for all rows.
    for (int Bar = 1; Bar <= Bars; ++Bar)
        Ranges = Ranges || FChart.BarList()[std::size_t(Bar - 1)].FirstRange.Has();
    // The order of these insertions is the order on screen. With marks but no ranges the columns
    // are Name, Value, Second and Unit.
    FColumns = {TColumn::Name, TColumn::Value};
    if (FChart.SecondSerieMarks()) FColumns.push_back(TColumn::Second);
    if (Ranges) FColumns.push_back(TColumn::Range);
    FColumns.push_back(TColumn::Unit);
    FHeadings.clear();
    for (TColumn Column : FColumns)
        FHeadings << Heading(Column, Labels);
    FCells.clear();
    for (int Bar = 1; Bar <= Bars; ++Bar) {
        QStringList Row;
        for (TColumn Column : FColumns)
            Row << Cell(FChart.BarList()[std::size_t(Bar - 1)], Column);
        FCells.push_back(Row);
    }
    endResetModel();
}

int TChartValuesModel::rowCount(const QModelIndex& Parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return Parent.isValid() ? 0 : int(FCells.size());
}

int TChartValuesModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(FColumns.size());
}

QString TChartValuesModel::Cell(const TBarInfo& Info, TColumn Column) const {
    const auto Number = [&](float V) {
        // The mask and separator are read from the chart at each call, so a changed format shows
        // after the next Refresh.
        return QString::fromStdString(
            FormatTipValue(V, FChart.ValueMask(), FChart.DecimalSeparator()));
    };
    switch (Column) {
    case TColumn::Name:
        return QString::fromStdString(Info.Name.str());
    case TColumn::Value:
        return Number(Info.FirstSerie);
    case TColumn::Second:
        return Number(Info.SecondSerie);
    case TColumn::Range:
        // A bar without a range leaves its cell empty, which keeps the row as long as FColumns.
        return Info.FirstRange.Has()
                   ? tr("%1 to %2")
                         .arg(Number(Info.FirstRange.Low()), Number(Info.FirstRange.High()))
                   : QString();
    case TColumn::Unit:
        return QString::fromStdString(std::string(SuffixUnit(FChart.ValueSuffix())));
    }
    return {};
}

QString TChartValuesModel::Heading(TColumn Column, const TSeriesLabels& Labels) const {
    switch (Column) {
    case TColumn::Name:
        return tr("Name");
    case TColumn::Value:
        return QString::fromStdString(Labels.First);
    case TColumn::Second:
        return QString::fromStdString(Labels.Second);
    case TColumn::Range:
        return tr("Range");
    case TColumn::Unit:
        return tr("Unit");
    }
    return {};
}

QVariant TChartValuesModel::data(const QModelIndex& Index, int Role) const {
    // The bounds are checked as well as validity, because an index kept from before a Refresh may
    // point past a table that has since shrunk.
    if (!Index.isValid() || Index.row() >= rowCount() || Index.column() >= columnCount()) return {};
    // DisplayRole is the only role that gives text; any role not handled below gets an empty
    // QVariant.
    if (Role == Qt::DisplayRole) return FCells[std::size_t(Index.row())][Index.column()];
    // Numbers line up at the right, as a spreadsheet has them.
    if (Role == Qt::TextAlignmentRole && FColumns[std::size_t(Index.column())] != TColumn::Name)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TChartValuesModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Role != Qt::DisplayRole) return {};
    // Sections count from 0, so the first row is headed 1.
    if (Orientation == Qt::Vertical) return Section + 1; // the bar's number
    if (Section < 0 || Section >= columnCount()) return {};
    return FHeadings[Section];
}
