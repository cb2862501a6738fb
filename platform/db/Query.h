#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Driver.h"
#include "RowBuffer.h"
#include "Session.h"
#include "Variant.h"

namespace db {

class Database;
class Query;

// The statement of a query as a list of lines. Every change notifies the owner,
// which closes the query.
class StatementLines {
public:
    explicit StatementLines(std::function<void()> onChange) : onChange_(std::move(onChange)) {}

    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t count() const { return lines_.size(); }
    const std::string& operator[](std::size_t index) const { return lines_.at(index); }

    void add(std::string line);
    void set(std::size_t index, std::string line);
    void insert(std::size_t index, std::string line);
    void remove(std::size_t index);
    void clear();
    // Lines separated by CR LF or LF.
    void setText(std::string_view text);
    void assign(std::vector<std::string> lines);
    // Each line followed by CR LF, as the engine sends it.
    std::string text() const;

private:
    std::vector<std::string> lines_;
    std::function<void()> onChange_;
};

// A named parameter of a statement. A name used several times is one parameter.
class Param {
public:
    explicit Param(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    FieldType dataType() const { return type_; }
    bool isBound() const { return bound_; }
    const Variant& value() const { return value_; }
    bool isNull() const { return value_.isNull(); }

    void setFloat(double value) { assign(FieldType::Float, Variant(value)); }
    void setInteger(std::int64_t value) { assign(FieldType::Integer, Variant(value)); }
    void setText(std::string value) { assign(FieldType::Text, Variant(std::move(value))); }
    void setDate(double dayNumber);
    void setDateTime(double dayNumber) {
        assign(FieldType::DateTime, Variant(DayNumber{dayNumber}));
    }
    void setBoolean(bool value) { assign(FieldType::Boolean, Variant(value)); }
    void setNull(FieldType type) { assign(type, Variant()); }
    // Takes the value's own type.
    void setValue(const Variant& value);
    void clear();

private:
    void assign(FieldType type, Variant value);

    std::string name_;
    FieldType type_ = FieldType::Unknown;
    Variant value_;
    bool bound_ = false;
};

// A result column, read at the query's current row.
class Field {
public:
    Field(const Query& query, std::size_t index, ColumnInfo info)
        : query_(&query), index_(index), info_(std::move(info)), displayLabel_(info_.name) {}

    const std::string& fieldName() const { return info_.name; }
    FieldType dataType() const { return info_.type; }
    std::size_t index() const { return index_; }
    const std::string& displayLabel() const { return displayLabel_; }
    void setDisplayLabel(std::string label) { displayLabel_ = std::move(label); }

    const Variant& value() const;
    bool isNull() const { return value().isNull(); }
    double asFloat() const { return value().toDouble(); }
    std::int64_t asInteger() const { return value().toInt64(); }
    std::string asString() const { return value().toString(); }
    double asDateTime() const { return value().toDayNumber(); }
    bool asBoolean() const { return value().toBool(); }
    Blob asBlob() const { return value().toBlob(); }

private:
    const Query* query_;
    std::size_t index_;
    ColumnInfo info_;
    std::string displayLabel_;
};

// The query component: a statement on the database component of its database
// name, with named parameters, typed fields and a forward-reading cursor whose
// rows stay buffered (compactly, past a limit in a temporary file) so that the
// query can move back to the first or to any row read.
class Query {
public:
    explicit Query(EngineSession& session = EngineSession::defaultSession());
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const std::string& databaseName() const { return databaseName_; }
    void setDatabaseName(std::string name);

    StatementLines& sql() { return sql_; }
    const StatementLines& sql() const { return sql_; }

    std::vector<Param>& params() { return params_; }
    Param& paramByName(std::string_view name);
    Param* findParam(std::string_view name);

    void open();
    // Opens a statement that returns rows, runs any other; true when opened.
    bool openOrExec();
    // Runs a statement that returns no rows (or ignores them).
    void execSQL();
    void close();
    bool active() const { return statement_ != nullptr; }

    void first();
    void next();
    bool eof() const { return eof_; }
    bool isEmpty();
    // Reads the remaining rows to count them.
    std::size_t recordCount();
    // Index of the current row, from 0.
    std::size_t recNo() const { return current_; }
    // Reads ahead until the row exists; false when the result is shorter.
    bool moveTo(std::size_t row);
    // Rows read from the database so far.
    std::size_t fetchedCount() const { return rows_.size(); }
    // Bytes of buffered rows kept in memory before they go to a temporary file.
    void setRowMemoryLimit(std::size_t bytes) { rows_.setMemoryLimit(bytes); }

    const std::vector<Field>& fields() const { return fields_; }
    std::vector<Field>& fields() { return fields_; }
    Field& fieldByName(std::string_view name);
    Field* findField(std::string_view name);

    // The current row's value (a null without one), until the query moves.
    const Variant& currentValue(std::size_t column) const;

private:
    void statementChanged();
    Database& database() const;
    std::unique_ptr<PreparedStatement> prepareAndBind();
    void startCursor(std::unique_ptr<PreparedStatement> statement);
    bool fetchOne();
    void load(std::size_t row);
    void requireActive() const;

    EngineSession* session_;
    std::string databaseName_;
    StatementLines sql_;
    std::vector<Param> params_;
    std::unique_ptr<PreparedStatement> statement_;
    Database* attachedTo_ = nullptr;
    std::vector<Field> fields_;
    RowBuffer rows_;
    // The current row's values, and the row last fetched: while the rows are read
    // as they are fetched, the fetched one becomes the current one without a trip
    // through the buffer.
    static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
    std::vector<Variant> currentRow_;
    std::size_t currentRowIs_ = kNoRow;
    std::vector<Variant> fetchedRow_;
    std::size_t fetchedRowIs_ = kNoRow;
    bool exhausted_ = true;
    std::size_t current_ = 0;
    bool eof_ = true;
};

}  // namespace db
