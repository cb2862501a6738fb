/*
 * Shows an open db::Query in a QTableView in batches of 100 rows, so only what the view scrolls to
 * is read. QueryModel keeps rows_, the number of rows shown so far: reload resets it and fetchMore
 * extends it. Each read moves the query's cursor to the wanted row and then back, so callers keep
 * their current record. TDBGrid owns one model and passes header clicks on as titleClicked.
 */
#include "DataGrid.h"

#include <QHeaderView>

#include "FormatSettings.h"
#include "platform/db/Query.h"

namespace ui {

namespace {
constexpr int kBatch = 100;

// Null values show as empty text, dates go through the day-number formatter, and floats use the
// general number format.
QString displayOf(const db::Field& field) {
    const db::Variant& value = field.value();
    if (value.isNull()) {
        return {};
    }
    switch (field.dataType()) {
        case db::FieldType::Date:
        case db::FieldType::DateTime:
            return formatDateTime(value.toDayNumber());
        case db::FieldType::Float:
            return formatGeneral(value.toDouble());
        default:
            return QString::fromStdString(value.toString());
    }
}
}  // namespace

void QueryModel::setQuery(db::Query* query) {
    query_ = query;
    reload();
}

bool QueryModel::open() const {
    return query_ && query_->active();
}

// rows_ is the fetched count, capped at kBatch. When fewer than 100 rows are fetched, moving to
// index 99 reads ahead one batch, and first() then puts the cursor back on the first record.
void QueryModel::reload() {
    beginResetModel();
    rows_ = open() ? static_cast<int>(std::min<std::size_t>(query_->fetchedCount(), kBatch)) : 0;
    if (open() && rows_ < kBatch) {
        query_->moveTo(kBatch - 1);  // reads ahead one batch at most
        rows_ = static_cast<int>(std::min<std::size_t>(query_->fetchedCount(), kBatch));
        query_->first();
    }
    endResetModel();
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !open() ? 0 : static_cast<int>(query_->fields().size());
}

// The cursor is moved even though data is const, which is why the const_cast is needed; the
// earlier position is restored before returning.
QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !open() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    auto* query = const_cast<db::Query*>(query_);
    const std::size_t current = query->recNo();
    query->moveTo(static_cast<std::size_t>(index.row()));
    QString text = displayOf(query->fields()[static_cast<std::size_t>(index.column())]);
    query->moveTo(current);
    return text;
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !open() ||
        section >= static_cast<int>(query_->fields().size())) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (auto title = titles_.find(section); title != titles_.end()) {
        return title->second;
    }
    return QString::fromStdString(
        query_->fields()[static_cast<std::size_t>(section)].displayLabel());
}

void QueryModel::setTitle(int column, const QString& title) {
    // Signals only this column, so the view repaints just that header section.
    titles_[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// There are more rows when the query can move to index rows_, the first row not yet shown.
bool QueryModel::canFetchMore(const QModelIndex& parent) const {
    if (parent.isValid() || !open()) {
        return false;
    }
    auto* query = const_cast<db::Query*>(query_);
    const std::size_t current = query->recNo();
    const bool more = query->moveTo(static_cast<std::size_t>(rows_));
    query->moveTo(current);
    return more;
}

void QueryModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) {
        return;
    }
    // Moving to the last row of the next batch makes the query fetch. For example, with rows_ at
    // 100 and a 150-row result, available is 150 and rows 100 to 149 are inserted.
    const std::size_t current = query_->recNo();
    query_->moveTo(static_cast<std::size_t>(rows_ + kBatch - 1));
    const int available = static_cast<int>(query_->fetchedCount());
    query_->moveTo(current);
    if (available > rows_) {
        beginInsertRows({}, rows_, available - 1);
        rows_ = available;
        endInsertRows();
    }
}

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent), model_(new QueryModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::titleClicked);
}

void TDBGrid::setDataSet(db::Query* query) {
    model_->setQuery(query);
}

void TDBGrid::refresh() {
    model_->reload();
}

int TDBGrid::fieldCount() const {
    return model_->columnCount();
}

// With no current index the column is -1, which is reported as 0.
int TDBGrid::selectedIndex() const {
    return std::max(0, currentIndex().column());
}

void TDBGrid::setSelectedIndex(int column) {
    // Keeps the current row, or uses row 0 when there is none.
    const int row = std::max(0, currentIndex().row());
    setCurrentIndex(model_->index(row, column));
}

QString TDBGrid::fieldName(int column) const {
    if (!dataSet() || column < 0 || column >= fieldCount()) {
        return {};
    }
    return QString::fromStdString(
        dataSet()->fields()[static_cast<std::size_t>(column)].fieldName());
}

}  // namespace ui
