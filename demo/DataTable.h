// View > Data Table: both charts' values as tables a keyboard and a screen reader reach.
#pragma once

#include "ChartValuesModel.h"

#include <QDockWidget>

#include <array>

class QLabel;
class QTableView;

// A dock of two tables, the upper chart's over the lower's, each headed by its chart's title
// and named by it for screen readers. Tab reaches each table, the arrows move between cells.
class TDataTable : public QDockWidget {
public:
    // Upper and Lower outlive the dock.
    TDataTable(const karvo::TKarvo& Upper, const karvo::TKarvo& Lower, QWidget* Parent = nullptr);

    // Reads both charts anew: their rows, columns, titles and number format.
    void Refresh(const karvo::TSeriesLabels& Labels);

    QTableView& UpperView() const { return *FViews[0]; }
    QTableView& LowerView() const { return *FViews[1]; }

private:
    std::array<const karvo::TKarvo*, 2> FCharts;
    std::array<TChartValuesModel*, 2> FModels{}; // owned by the dock
    std::array<QTableView*, 2> FViews{};
    std::array<QLabel*, 2> FTitles{};
};
