#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/db/Query.h"

namespace console {

// Splits a script into statements at lines that hold only "/". Blank statements
// are dropped.
std::vector<std::string> splitStatements(std::istream& in);

// Writes an open query as tab-separated text: names, optionally types, rows.
void writeResult(std::ostream& out, db::Query& query, bool withTypes);

// One value as the console prints it: null as \N, numbers in shortest form,
// dates as YYYY-MM-DD HH:MM:SS, text with backslash, tab and line breaks escaped.
std::string formatValue(const db::Variant& value);

}  // namespace console
