// KarvoModelMapper driven through a QStandardItemModel: rows become bars and follow the model.
#include "QtWarnings.h"

#include <karvo/KarvoModelMapper.h>
#include <karvo/KarvoWidget.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace karvo;

namespace {

QList<QStandardItem*> Row(const QString& Name, const QVariant& Color, const QVariant& First,
                          const QVariant& Second = 0) {
    QList<QStandardItem*> Items;
    for (const QVariant& V : {QVariant(Name), Color, First, Second}) {
        auto* Item = new QStandardItem;
        Item->setData(V, Qt::DisplayRole);
        Items.push_back(Item);
    }
    return Items;
}

QStringList Names(const KarvoWidget& Chart) {
    QStringList List;
    for (const KarvoBar& B : Chart.barList())
        List.push_back(B.name);
    return List;
}

class KarvoModelMapperTest : public testing::Test {
protected:
    void SetUp() override {
        Model.appendRow(Row("Liquid", "#ff0000", 50, 10));
        Model.appendRow(Row("Spinel", QColor(Qt::blue), "30.5", 5));
        Model.appendRow(Row("Olivine", "green", 20));
        Mapper.setColorColumn(1);
        Mapper.setFirstSerieColumn(2);
        Mapper.setSecondSerieColumn(3);
        Mapper.setModel(&Model);
        Mapper.setChart(&Chart);
    }
    QStandardItemModel Model;
    KarvoWidget Chart;
    KarvoModelMapper Mapper;
};

TEST_F(KarvoModelMapperTest, RowsAreBarsWithTheChosenColumns) {
    EXPECT_EQ(Chart.bars(), 3);
    EXPECT_EQ(Chart.bar(1), (KarvoBar{"Liquid", QColor(255, 0, 0), 50, 10}));
    EXPECT_EQ(Chart.bar(2), (KarvoBar{"Spinel", QColor(0, 0, 255), 30.5, 5}));
    EXPECT_EQ(Chart.bar(3).color, QColor(0, 128, 0));
    // Another column, another role.
    Model.item(0, 3)->setData(77, Qt::UserRole);
    Mapper.setFirstSerieColumn(3, Qt::UserRole);
    EXPECT_EQ(Chart.bar(1).firstSerie, 77);
    EXPECT_EQ(Mapper.firstSerieRole(), Qt::UserRole);
}

// Each change of the model is one round of the chart's signals and the bars it describes.
TEST_F(KarvoModelMapperTest, FollowsEditsInsertsRemovesMovesAndResets) {
    QSignalSpy Bars(&Chart, &KarvoWidget::barsChanged);
    Model.item(1, 2)->setData(44, Qt::DisplayRole);
    EXPECT_EQ(Chart.bar(2).firstSerie, 44);

    Model.insertRow(0, Row("Gas", "white", 1));
    EXPECT_EQ(Names(Chart), QStringList({"Gas", "Liquid", "Spinel", "Olivine"}));
    Model.removeRows(1, 2);
    EXPECT_EQ(Names(Chart), QStringList({"Gas", "Olivine"}));
    EXPECT_EQ(Chart.bar(2).firstSerie, 20);
    Model.clear(); // a reset
    EXPECT_EQ(Chart.bars(), 0);
    EXPECT_EQ(Bars.count(), 3); // 4, 2, 0: the edit changed no bar count

    // Moved rows (a model that moves them: the standard item model removes and inserts).
    QStringListModel Strings({"A", "B", "C"});
    Mapper.setModel(&Strings);
    ASSERT_TRUE(Strings.moveRows(QModelIndex(), 0, 1, QModelIndex(), 3));
    EXPECT_EQ(Names(Chart), QStringList({"B", "C", "A"}));
}

// A value that does not read is skipped with a warning: the field keeps its last value; NaN
// reaches the chart, whose next good value paints again.
TEST_F(KarvoModelMapperTest, BadValuesAreSkippedOrGoToTheChart) {
    TQtWarnings Warnings;
    Model.item(0, 2)->setData("lots", Qt::DisplayRole);
    Model.item(0, 1)->setData("no such colour", Qt::DisplayRole);
    EXPECT_EQ(Chart.bar(1), (KarvoBar{"Liquid", QColor(255, 0, 0), 50, 10}));
    EXPECT_EQ(Warnings.Take().size(), 2 + 1); // the colour's edit read the bad number again

    const QImage Good = Chart.grabChart();
    // A value the chart cannot show is skipped as well: the bar keeps its value.
    Model.item(0, 2)->setData(std::nan(""), Qt::DisplayRole);
    EXPECT_EQ(Chart.bar(1).firstSerie, 50);
    EXPECT_EQ(Warnings.Take().size(), 1 + 1); // and the colour still in the row
    EXPECT_EQ(Chart.grabChart(), Good);
    Model.item(0, 2)->setData(60, Qt::DisplayRole);
    EXPECT_NE(Chart.grabChart(), Good);

    for (int I = 0; I < 20; ++I)
        Model.appendRow(Row(QString("Row %1").arg(I), "red", I));
    EXPECT_EQ(Chart.bars(), 16);
    EXPECT_FALSE(Warnings.Take().isEmpty());
}

TEST_F(KarvoModelMapperTest, ModelOrChartDestroyedDetachesCleanly) {
    { // the model first: the chart keeps its bars, the mapper has no model
        auto Other = std::make_unique<QStandardItemModel>();
        Other->appendRow(Row("One", "red", 1));
        Mapper.setModel(Other.get());
        EXPECT_EQ(Chart.bars(), 1);
        Other.reset();
        EXPECT_EQ(Mapper.model(), nullptr);
        Mapper.update();
        EXPECT_EQ(Chart.bars(), 1);
    }
    { // the chart first: edits of the model reach nothing
        Mapper.setModel(&Model);
        auto Other = std::make_unique<KarvoWidget>();
        Mapper.setChart(Other.get());
        EXPECT_EQ(Other->bars(), 3);
        Other.reset();
        EXPECT_EQ(Mapper.chart(), nullptr);
        Model.item(0, 2)->setData(1, Qt::DisplayRole);
        Model.appendRow(Row("More", "red", 1));
    }
}

} // namespace
