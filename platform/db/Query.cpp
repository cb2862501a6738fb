/*
 * Holds a query's SQL as editable lines and runs it as a cursor over a named database. Every edit
 * to the lines fires a callback that the Query wires to statementChanged, which closes the query
 * and rebuilds its parameter list from the text. Opening prepares the statement on the database's
 * connection, binds values in the statement's own order of names, executes it and attaches the
 * query to the database. Rows are then fetched lazily into rows_, with one buffer for the current
 * row and one for the row just fetched. Fields read their values through the query's current row.
 */
#include "Query.h"

#include <algorithm>

#include "Database.h"
#include "EngineError.h"
#include "ParameterList.h"
#include "ParameterScanner.h"

namespace db {

// Every mutator calls onChange_ only after its edit succeeds; for a Query this closes any open
// cursor, even for an unchanged line.
void StatementLines::add(std::string line) {
    lines_.push_back(std::move(line));
    onChange_();
}

// at() rejects a bad index with std::out_of_range rather than EngineError, and onChange_ is then
// not called.
void StatementLines::set(std::size_t index, std::string line) {
    lines_.at(index) = std::move(line);
    onChange_();
}

void StatementLines::insert(std::size_t index, std::string line) {
    // An index equal to size() is accepted and appends; remove rejects it.
    if (index > lines_.size()) {
        throw EngineError("List index out of bounds (" + std::to_string(index) + ")");
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
    onChange_();
}

void StatementLines::remove(std::size_t index) {
    if (index >= lines_.size()) {
        throw EngineError("List index out of bounds (" + std::to_string(index) + ")");
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    onChange_();
}

void StatementLines::clear() {
    lines_.clear();
    onChange_();
}

void StatementLines::setText(std::string_view text) {
    lines_ = splitLines(text);
    onChange_();
}

void StatementLines::assign(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    onChange_();
}

std::string StatementLines::text() const {
    return joinLines(lines_);
}

// Rounds toward minus infinity: 2.75 becomes 2, while -1.25 becomes -2.2499999999 and truncates to
// -2.
void Param::setDate(double dayNumber) {
    // A date parameter carries no time of day.
    assign(FieldType::Date, Variant(DayNumber{static_cast<double>(static_cast<std::int64_t>(
                                dayNumber < 0 ? dayNumber - 0.9999999999 : dayNumber))}));
}

void Param::setValue(const Variant& value) {
    // Checks run in order and the first match wins; a value matching none still gets bound, with
    // type Unknown.
    FieldType type = FieldType::Unknown;
    if (value.isInteger()) {
        type = FieldType::Integer;
    } else if (value.isNumber()) {
        type = FieldType::Float;
    } else if (value.isText()) {
        type = FieldType::Text;
    } else if (value.isDate()) {
        type = FieldType::DateTime;
    } else if (value.isBoolean()) {
        type = FieldType::Boolean;
    } else if (value.isBlob()) {
        type = FieldType::Blob;
    }
    assign(type, value);
}

// An unbound parameter makes prepareAndBind throw when the statement uses it.
void Param::clear() {
    type_ = FieldType::Unknown;
    value_ = Variant();
    bound_ = false;
}

void Param::assign(FieldType type, Variant value) {
    type_ = type;
    value_ = std::move(value);
    bound_ = true;
}

const Variant& Field::value() const {
    return query_->currentValue(index_);
}

// The lines' change callback is the only link from text edits to closing the query and refreshing
// its parameters.
Query::Query(EngineSession& session) : session_(&session), sql_([this] { statementChanged(); }) {}

Query::~Query() {
    close();
}

void Query::setDatabaseName(std::string name) {
    close();
    databaseName_ = std::move(name);
}

// A new statement closes the query and re-reads its parameters; values of names
// that survive are kept.
void Query::statementChanged() {
    close();
    std::vector<Param> refreshed;
    for (auto& name : distinctParameterNames(sql_.text())) {
        Param* previous = findParam(name);
        // Names match case-insensitively, so a surviving parameter is copied whole, keeping its
        // old spelling, type and value.
        refreshed.push_back(previous ? *previous : Param(name));
    }
    params_ = std::move(refreshed);
}

Param* Query::findParam(std::string_view name) {
    auto it = std::ranges::find_if(
        params_, [name](const Param& param) { return equalsIgnoringCase(param.name(), name); });
    return it == params_.end() ? nullptr : &*it;
}

Param& Query::paramByName(std::string_view name) {
    if (Param* param = findParam(name)) {
        return *param;
    }
    throw EngineError("Parameter '" + std::string(name) + "' not found");
}

Database& Query::database() const {
    Database* database = session_->findDatabase(databaseName_);
    if (!database) {
        throw EngineError("Unknown database: '" + databaseName_ + "'");
    }
    return *database;
}

std::unique_ptr<PreparedStatement> Query::prepareAndBind() {
    Database& target = database();
    ParameterTypes types;
    for (const auto& param : params_) {
        // Types are keyed by upper-cased name, one entry per parameter whatever its case.
        types.emplace(toUpperAscii(param.name()), param.dataType());
    }
    auto statement = target.connection().prepare(sql_.text(), types);
    const auto& names = statement->parameterNames();
    // Binding follows the statement's list of names by position, not params_; a missing or unbound
    // parameter throws before anything executes.
    for (std::size_t i = 0; i < names.size(); ++i) {
        Param* param = findParam(names[i]);
        if (!param || !param->isBound()) {
            throw EngineError("No value for parameter '" + names[i] + "'");
        }
        statement->bind(i, param->value());
    }
    return statement;
}

void Query::open() {
    if (active()) {
        return;
    }
    auto statement = prepareAndBind();
    // A statement that returns no rows is refused here without being executed.
    if (!statement->returnsRows()) {
        throw EngineError("Error creating cursor handle");
    }
    startCursor(std::move(statement));
}

bool Query::openOrExec() {
    close();
    auto statement = prepareAndBind();
    if (!statement->returnsRows()) {
        statement->execute();
        return false;
    }
    startCursor(std::move(statement));
    return true;
}

void Query::startCursor(std::unique_ptr<PreparedStatement> statement) {
    statement->execute();
    statement_ = std::move(statement);
    attachedTo_ = &database();
    attachedTo_->attach(*this);
    exhausted_ = false;
    try {
        // The first row is fetched before the columns are read so their types are settled; on
        // failure close() detaches the query from the database.
        fetchOne();  // settles the column types
    } catch (...) {
        close();
        throw;
    }
    fields_.clear();
    const auto& columns = statement_->columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        ColumnInfo info = columns[i];
        if (info.type == FieldType::Unknown) {
            // Columns whose type is still unknown are exposed as text.
            info.type = FieldType::Text;
        }
        fields_.emplace_back(*this, i, std::move(info));
    }
    current_ = 0;
    eof_ = rows_.empty();
    if (!eof_) {
        load(0);
    }
}

void Query::execSQL() {
    close();
    auto statement = prepareAndBind();
    statement->execute();
}

void Query::close() {
    // Detaching first keeps the database from holding a pointer to a closed query.
    if (attachedTo_) {
        attachedTo_->detach(*this);
        attachedTo_ = nullptr;
    }
    statement_.reset();
    fields_.clear();
    rows_.clear();
    currentRow_ = {};
    currentRowIs_ = kNoRow;
    fetchedRow_ = {};
    fetchedRowIs_ = kNoRow;
    // With exhausted_ set, fetchOne does nothing until startCursor clears it.
    exhausted_ = true;
    current_ = 0;
    eof_ = true;
}

bool Query::fetchOne() {
    if (exhausted_) {
        return false;
    }
    // Cleared before the fetch so a throwing fetch leaves no index pointing at a half-filled
    // buffer.
    fetchedRowIs_ = kNoRow;
    if (!statement_->fetch(fetchedRow_)) {
        exhausted_ = true;
        return false;
    }
    rows_.append(fetchedRow_);
    fetchedRowIs_ = rows_.size() - 1;
    return true;
}

void Query::load(std::size_t row) {
    if (row == currentRowIs_) {
        return;
    }
    // The just-fetched row is swapped in rather than copied, and the old current row becomes the
    // spare buffer.
    if (row == fetchedRowIs_) {
        std::swap(currentRow_, fetchedRow_);
        std::swap(currentRowIs_, fetchedRowIs_);
        return;
    }
    // Cleared before the read so a failing read leaves no row marked as loaded.
    currentRowIs_ = kNoRow;
    rows_.read(row, currentRow_);
    currentRowIs_ = row;
}

void Query::requireActive() const {
    if (!active()) {
        throw EngineError("Cannot perform this operation on a closed dataset");
    }
}

void Query::first() {
    requireActive();
    current_ = 0;
    eof_ = rows_.empty();
    if (!eof_) {
        load(0);
    }
}

void Query::next() {
    requireActive();
    // With three rows buffered and current_ at 2, this fetches a fourth; if none comes, eof_ is
    // set and current_ stays at 2.
    if (current_ + 1 < rows_.size() || fetchOne()) {
        load(current_ + 1);
        ++current_;
    } else {
        eof_ = true;
    }
}

bool Query::isEmpty() {
    requireActive();
    return rows_.empty();
}

std::size_t Query::recordCount() {
    requireActive();
    // Drains the statement so the count covers every row.
    while (fetchOne()) {
    }
    return rows_.size();
}

bool Query::moveTo(std::size_t row) {
    requireActive();
    // Fetches forward until the row exists; past the end it returns false and leaves the position
    // unchanged.
    while (row >= rows_.size()) {
        if (!fetchOne()) {
            return false;
        }
    }
    load(row);
    current_ = row;
    eof_ = false;
    return true;
}

Field* Query::findField(std::string_view name) {
    auto it = std::ranges::find_if(fields_, [name](const Field& field) {
        return equalsIgnoringCase(field.fieldName(), name);
    });
    return it == fields_.end() ? nullptr : &*it;
}

Field& Query::fieldByName(std::string_view name) {
    if (Field* field = findField(name)) {
        return *field;
    }
    throw EngineError("Field '" + std::string(name) + "' not found");
}

const Variant& Query::currentValue(std::size_t column) const {
    static const Variant kNull;
    // Yields a shared null when no row is loaded at the position, as on an empty or closed result.
    if (currentRowIs_ != current_ || column >= currentRow_.size()) {
        return kNull;
    }
    return currentRow_[column];
}

}  // namespace db
