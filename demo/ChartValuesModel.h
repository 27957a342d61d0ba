// The values one chart shows, as rows of a table an item view lists and a screen reader reads
// cell by cell.
#pragma once

#include <karvo/Karvo.h>
#include <karvo/system/ChartValues.h>

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// A row for each shown bar: its name, its value, the second value (while the chart shows the
// marks), its range (while some bar has one) and the unit, each value written as the chart's
// tip writes it, decimal comma included. The chart is read when Refresh is called, and only
// then: what a view shows is what the model last said it changed.
class TChartValuesModel : public QAbstractTableModel {
public:
    enum class TColumn { Name, Value, Second, Range, Unit };

    // Chart outlives the model.
    explicit TChartValuesModel(const karvo::TKarvo& Chart, QObject* Parent = nullptr);

    // Reads the chart anew, with Labels as the value columns' headings.
    void Refresh(const karvo::TSeriesLabels& Labels);
    // The columns shown now, in order.
    const std::vector<TColumn>& Columns() const { return FColumns; }

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;

private:
    QString Cell(const karvo::TBarInfo& Info, TColumn Column) const;
    QString Heading(TColumn Column, const karvo::TSeriesLabels& Labels) const;

    const karvo::TKarvo& FChart;
    std::vector<TColumn> FColumns;
    QStringList FHeadings;           // of FColumns
    std::vector<QStringList> FCells; // a row for each shown bar, a cell for each column
};
