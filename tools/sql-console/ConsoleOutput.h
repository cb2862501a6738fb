#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/db/Query.h"

namespace console {

// Writes an open query as tab-separated text: names, optionally types, rows.
void writeResult(std::ostream& out, db::Query& query, bool withTypes);

// One value as the console prints it: null as \N, numbers in shortest form,
// dates as YYYY-MM-DD HH:MM:SS, text with backslash, tab and line breaks escaped.
std::string formatValue(const db::Variant& value);

}  // namespace console
