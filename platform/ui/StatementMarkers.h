#pragma once

#include <string>
#include <vector>

// The marker convention of grid-backed statements: a line holding the WHERE
// marker stands where a search condition goes; the line holding the ORDER BY
// marker starts the ordering, which runs to the end of the statement.
namespace ui {

inline constexpr const char* kWhereMarker = "/* Clausula WHERE */";
inline constexpr const char* kOrderByMarker = "/* Clausula ORDER BY */";

// Index of the last line containing `marker`, or -1.
int lastLineWith(const std::vector<std::string>& lines, const char* marker);

// Replaces everything from the last ORDER BY marker line on (a marker on the
// first line, or none, counts as none: then a WHERE marker line is appended
// first when `addWhereMarker`) with the marker and "ORDER BY <column>".
void replaceOrdering(std::vector<std::string>& lines, const std::string& column,
                     bool addWhereMarker);

}  // namespace ui
