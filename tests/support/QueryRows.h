#pragma once

#include <string>
#include <vector>

#include "platform/db/Query.h"

// Every row of a query as "v1|v2|...", null as "~", dates as YYYY-MM-DD HH:MM:SS.
inline std::vector<std::string> rowsOf(db::Query& query) {
    query.open();
    std::vector<std::string> result;
    for (query.first(); !query.eof(); query.next()) {
        std::string line;
        for (std::size_t i = 0; i < query.fields().size(); ++i) {
            const auto& field = query.fields()[i];
            line += (i ? "|" : "") + (field.isNull() ? std::string("~") : field.asString());
        }
        result.push_back(line);
    }
    return result;
}
