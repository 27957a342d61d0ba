// A QTableView and a karvo::KarvoWidget on the same QStandardItemModel, bound by a
// karvo::KarvoModelMapper: editing a value in the table moves its bar, adding or removing a
// row adds or removes a bar. With --quit-after-paint it edits a cell itself, prints the bar it
// moved and exits.
#include <karvo/KarvoModelMapper.h>
#include <karvo/KarvoWidget.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    // Name, colour, first and second series: one row per bar.
    QStandardItemModel model(0, 4);
    model.setHorizontalHeaderLabels({"Phase", "Colour", "Mole %", "Mass %"});
    const struct {
        const char* name;
        const char* color;
        double first, second;
    } rows[] = {{"Liquid", "#c03030", 53.7, 20.1},
                {"Spinel", "#3050c0", 31.2, 12.0},
                {"Olivine", "#309030", 15.1, 4.5}};
    for (const auto& row : rows) {
        QList<QStandardItem*> items;
        for (const QVariant& value :
             {QVariant(row.name), QVariant(row.color), QVariant(row.first), QVariant(row.second)}) {
            auto* item = new QStandardItem;
            item->setData(value, Qt::DisplayRole);
            items.push_back(item);
        }
        model.appendRow(items);
    }

    QWidget window;
    window.setWindowTitle("Karvo: a model in a table and a chart");
    auto* layout = new QHBoxLayout(&window);
    auto* table = new QTableView;
    table->setModel(&model);
    table->horizontalHeader()->setStretchLastSection(true);
    auto* chart = new karvo::KarvoWidget;
    chart->setTitle("Phases");
    chart->setSecondSerieMarks(true);
    layout->addWidget(table);
    layout->addWidget(chart, 1);

    karvo::KarvoModelMapper mapper;
    mapper.setNameColumn(0);
    mapper.setColorColumn(1);
    mapper.setFirstSerieColumn(2);
    mapper.setSecondSerieColumn(3);
    mapper.setModel(&model);
    mapper.setChart(chart);

    window.show();

    if (app.arguments().contains("--quit-after-paint")) {
        QTimer::singleShot(0, &window, [&] {
            model.setData(model.index(1, 2), 80.5); // as an edit in the table does
            const karvo::KarvoBar bar = chart->bar(2);
            const QImage picture = chart->grabChart();
            std::printf("karvo-model: %d bars, bar 2 %s at %g\n", chart->bars(),
                        qPrintable(bar.name), bar.firstSerie);
            app.exit(picture.isNull() ? 1 : 0);
        });
    }
    return app.exec();
}
