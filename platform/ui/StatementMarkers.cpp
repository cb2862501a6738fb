/*
 * Rewrites a statement held as lines so that it orders by the given column, using the marker lines
 * as anchors.
 */
#include "StatementMarkers.h"

#include "platform/db/SqlText.h"

namespace ui {

int lastLineWith(const std::vector<std::string>& lines, const char* marker) {
    int found = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(marker) != std::string::npos) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

void replaceOrdering(std::vector<std::string>& lines, const std::string& column,
                     bool addWhereMarker) {
    const int marker = lastLineWith(lines, kOrderByMarker);
    // Index 0 counts as no marker, because erasing from there would empty the whole statement.
    if (marker > 0) {
        lines.erase(lines.begin() + marker, lines.end());
    } else if (addWhereMarker) {
        lines.emplace_back(kWhereMarker);
    }
    lines.emplace_back(kOrderByMarker);
    // The column name goes through db::quoteIdentifier before it is written.
    lines.push_back("ORDER BY " + db::quoteIdentifier(column));
}

}  // namespace ui
