/*
 * Builds a dock with a title label and a table for each of two charts, and refills them on
 * request. Index 0 is the upper chart and index 1 the lower one in all four arrays, so one loop
 * serves both. The constructor connects each view to its model but leaves the models empty; rows
 * appear with the first Refresh, which the owner must call again after each change to a chart.
 */
#include "DataTable.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace karvo;

TDataTable::TDataTable(const TKarvo& Upper, const TKarvo& Lower, QWidget* Parent)
    : QDockWidget(tr("Data Table"), Parent), FCharts{&Upper, &Lower} {
    setObjectName(QStringLiteral("DataTable")); // for QMainWindow::saveState
    setAccessibleName(tr("Data Table"));
    auto* Body = new QWidget(this); // owned by the dock from setWidget
    auto* Layout = new QVBoxLayout(Body);
    for (std::size_t I = 0; I < 2; ++I) {
        // The dock is the model's parent and deletes it; the labels and views belong to Body
        // instead.
        FModels[I] = new TChartValuesModel(*FCharts[I], this);
        FTitles[I] = new QLabel(Body);
        FViews[I] = new QTableView(Body);
        FViews[I]->setModel(FModels[I]);
        // Tab leaves the table for the next control, as in a form; the arrows move in it.
        FViews[I]->setTabKeyNavigation(false);
        FViews[I]->setSelectionBehavior(QAbstractItemView::SelectRows);
        FViews[I]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        FViews[I]->verticalHeader()->setVisible(false);
        FViews[I]->horizontalHeader()->setStretchLastSection(true);
        FTitles[I]->setBuddy(FViews[I]);
        Layout->addWidget(FTitles[I]);
        Layout->addWidget(FViews[I]);
    }
    setWidget(Body);
}

void TDataTable::Refresh(const TSeriesLabels& Labels) {
    for (std::size_t I = 0; I < 2; ++I) {
        const TKarvo& Chart = *FCharts[I];
        // A chart with an empty title is named by its caption, in the label as well as for screen
        // readers.
        const QString Title =
            QString::fromStdString(Chart.Title().empty() ? Chart.Caption() : Chart.Title());
        FTitles[I]->setText(Title);
        FViews[I]->setAccessibleName(Title);
        FViews[I]->setAccessibleDescription(
            tr("Values of the %1 chart").arg(I == 0 ? tr("upper") : tr("lower")));
        // The current cell stays where it was when the table keeps its size.
        const QModelIndex Current = FViews[I]->currentIndex();
        // The reset clears the view's current cell, so it was fetched beforehand. Only the row and
        // column numbers of that old index are used afterwards.
        FModels[I]->Refresh(Labels);
        // The position is clamped to the new size: row 5 of a table that now has 3 rows becomes
        // row 2. With no rows left the row is -1, index() gives an invalid index, and the view has
        // no current cell.
        if (Current.isValid())
            FViews[I]->setCurrentIndex(
                FModels[I]->index(std::min(Current.row(), FModels[I]->rowCount() - 1),
                                  std::min(Current.column(), FModels[I]->columnCount() - 1)));
        // Widths are fitted after the refill, since they depend on the new texts.
        FViews[I]->resizeColumnsToContents();
    }
}
