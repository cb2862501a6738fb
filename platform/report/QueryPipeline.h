#pragma once

#include <string>
#include <unordered_map>

#include "Layout.h"

namespace db {
class Query;
}

namespace report {

// A report's rows read from an engine query; field names without regard to
// case. The query must be open when the report generates.
class QueryPipeline : public DataPipeline {
public:
    explicit QueryPipeline(db::Query& query) : query_(query) {}

    void first() override;
    void next() override;
    bool eof() const override;
    db::Variant value(const std::string& field) const override;

    db::Query& query() const { return query_; }

private:
    db::Query& query_;
    // Column of each name asked for, found once per opening.
    mutable std::unordered_map<std::string, int> columns_;
};

}  // namespace report
