/*
 * Serves a report's rows from an engine query. The report moves the query's cursor with first and
 * next, and each field name it asks for is looked up once, with its column index cached until the
 * next first.
 */
#include "QueryPipeline.h"

#include "platform/db/Query.h"

namespace report {

void QueryPipeline::first() {
    columns_.clear();
    query_.first();
}

void QueryPipeline::next() {
    query_.next();
}

bool QueryPipeline::eof() const {
    return !query_.active() || query_.eof();
}

db::Variant QueryPipeline::value(const std::string& field) const {
    if (eof()) {
        return {};
    }
    auto it = columns_.find(field);
    if (it == columns_.end()) {
        const db::Field* found = query_.findField(field);
        // -1 marks a name with no column, so later reads of it give an empty value without another
        // lookup.
        it = columns_.emplace(field, found ? static_cast<int>(found->index()) : -1).first;
    }
    return it->second < 0 ? db::Variant()
                          : query_.currentValue(static_cast<std::size_t>(it->second));
}

}  // namespace report
