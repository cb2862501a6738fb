#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <map>

namespace db {
class Query;
}

namespace ui {

// The rows of an open query for a grid, read from the database as the view
// scrolls to them, never all at once.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit QueryModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setQuery(db::Query* query);
    db::Query* query() const { return query_; }
    // Call after the query was (re)opened or closed.
    void reload();
    // A column's title instead of its field name.
    void setTitle(int column, const QString& title);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    bool open() const;

    db::Query* query_ = nullptr;
    int rows_ = 0;
    std::map<int, QString> titles_;
};

// The data-aware grid over a query: a selected column, the field count, and a
// signal when a column title is clicked.
class TDBGrid : public QTableView {
    Q_OBJECT

public:
    explicit TDBGrid(QWidget* parent = nullptr);

    void setDataSet(db::Query* query);
    db::Query* dataSet() const { return model_->query(); }
    QueryModel* queryModel() const { return model_; }
    // Re-reads the query after it was reopened.
    void refresh();

    int fieldCount() const;
    int selectedIndex() const;
    void setSelectedIndex(int column);
    QString fieldName(int column) const;

signals:
    void titleClicked(int column);

private:
    QueryModel* model_;
};

}  // namespace ui
