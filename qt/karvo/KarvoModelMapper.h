// A QAbstractItemModel shown in a KarvoWidget, one row per bar.
#pragma once

#include <QObject>
#include <QScopedPointer>

class QAbstractItemModel;

namespace karvo {

class KarvoWidget;
class KarvoModelMapperPrivate;

/// Shows the rows of a model as the bars of a chart and follows the model's changes.
///
/// Row r (0-based, of the root) is bar r + 1. The caller chooses the column, and the role
/// (Qt::DisplayRole unless given), of each field of a bar; a field whose column is -1 keeps
/// what the chart's record holds. The mapper follows data changes, inserted, removed and
/// moved rows, layout changes and resets: each change writes the bars with one repaint
/// (KarvoWidget::setBarList). At most 16 rows are shown; beyond them a warning is logged in the
/// category "karvo". A value the chart cannot take is skipped with a warning (the field keeps
/// its value): a number that does not parse, a colour that does not parse. A number that parses
/// to NaN or infinity goes to the chart, which paints again once a good value replaces it.
/// Model and chart may be destroyed at any time: the mapper then does nothing until given
/// another. It owns neither.
class KarvoModelMapper : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE(<QAbstractItemModel>)
    Q_MOC_INCLUDE("karvo/KarvoWidget.h")
    Q_PROPERTY(QAbstractItemModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(karvo::KarvoWidget* chart READ chart WRITE setChart NOTIFY chartChanged)
    Q_PROPERTY(int nameColumn READ nameColumn WRITE setNameColumn NOTIFY mappingChanged)
    Q_PROPERTY(int colorColumn READ colorColumn WRITE setColorColumn NOTIFY mappingChanged)
    Q_PROPERTY(
        int firstSerieColumn READ firstSerieColumn WRITE setFirstSerieColumn NOTIFY mappingChanged)
    Q_PROPERTY(int secondSerieColumn READ secondSerieColumn WRITE setSecondSerieColumn NOTIFY
                   mappingChanged)

public:
    /// A mapper with no model and no chart; name from column 0, first series from column 1,
    /// colour and second series not mapped.
    explicit KarvoModelMapper(QObject* parent = nullptr);
    ~KarvoModelMapper() override;

    /// The model shown; nullptr when none (or it was destroyed).
    QAbstractItemModel* model() const;
    /// The chart written; nullptr when none (or it was destroyed).
    KarvoWidget* chart() const;

    /// The column of the bars' names (-1: not mapped).
    int nameColumn() const;
    /// The column of the bars' colours: a QColor or a colour name such as "#d04010" or "red".
    int colorColumn() const;
    /// The column of the first series' values (numbers, or text that parses as one).
    int firstSerieColumn() const;
    /// The column of the second series' values.
    int secondSerieColumn() const;
    /// The role the name is read with.
    int nameRole() const;
    /// The role the colour is read with.
    int colorRole() const;
    /// The role the first series is read with.
    int firstSerieRole() const;
    /// The role the second series is read with.
    int secondSerieRole() const;

public Q_SLOTS:
    /// Shows model (nullptr: none) in the chart, at once.
    void setModel(QAbstractItemModel* model);
    /// Writes the model's rows into chart (nullptr: none), at once.
    void setChart(karvo::KarvoWidget* chart);
    /// Maps the name to column, read with role.
    void setNameColumn(int column, int role = Qt::DisplayRole);
    /// Maps the colour to column, read with role.
    void setColorColumn(int column, int role = Qt::DisplayRole);
    /// Maps the first series to column, read with role.
    void setFirstSerieColumn(int column, int role = Qt::DisplayRole);
    /// Maps the second series to column, read with role.
    void setSecondSerieColumn(int column, int role = Qt::DisplayRole);
    /// Writes every row into the chart again (what each change of the model does).
    void update();

Q_SIGNALS:
    /// model changed.
    void modelChanged();
    /// chart changed.
    void chartChanged();
    /// A column or role changed.
    void mappingChanged();

private:
    friend class KarvoModelMapperPrivate;
    QScopedPointer<KarvoModelMapperPrivate> d;
};

} // namespace karvo
