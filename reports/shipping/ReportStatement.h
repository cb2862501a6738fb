#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "LookupStatements.h"
#include "platform/db/Variant.h"

namespace db {
class Query;
}

namespace shipping {

// What a run reads from the report form's filter panel. Dates are day numbers;
// a row's values count only when the row is on.
struct FilterPanel {
    FilterMode mode = FilterMode::Region;
    bool synthetic = false;
    int quebra = 0;  // the synthetic layout's break: 0 by product line, 1 by order
    bool traceability = false;
    bool notes = false;  // the orders' notes are printed
    double company = 0;

    bool region = false;
    double regionCode = 0;  // a sales region or a sales team, by mode
    bool manifest = false;
    double manifestCode = 0;
    bool order = false;
    double orderCode = 0;
    bool agent = false;
    double agentCode = 0;
    bool client = false;
    double clientCode = 0;
    bool product = false;
    double productCode = 0;
    bool lines = false;
    std::string lineList;  // comma-separated product line codes
    bool box = false;
    std::string boxNumber;
    bool production = false;
    double productionStart = 0, productionEnd = 0;
    bool packing = false;
    double packingStart = 0, packingEnd = 0;
    bool movement = false;
    double movementStart = 0, movementEnd = 0;  // with their times
    bool invoicing = false;
    double invoicingStart = 0, invoicingEnd = 0;
    bool plantUnit = false;
    std::string plantUnitText;
    bool productionOrder = false;
    std::string productionOrderText;  // as the field shows it
    double productionOrderCode = 0;
};

// A named parameter and the value it is bound to.
struct Binding {
    std::string name;
    db::FieldType type;
    db::Variant value;
};

// A statement's lines and what its parameters are bound to.
struct Statement {
    std::vector<std::string> lines;
    std::vector<Binding> bindings;

    // Replaces the query's statement and binds its parameters.
    void applyTo(db::Query& query) const;
};

// A product line list that is empty or holds an item that is not a whole number.
class LineListError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The codes of a comma-separated line list, each item trimmed.
std::vector<std::int64_t> parseLineList(const std::string& text);

// The production-order condition applies only to a number above "0" as text.
bool productionOrderApplies(const FilterPanel& panel);

// The report statement: the base text of the layout, the filter lines, the
// closing of the inner statement, the production-date condition, grouping and
// ordering, with EMPRESA (and QUEBRA for the synthetic layout) bound.
Statement reportStatement(const std::string& baseText, const FilterPanel& panel);

// The slaughter-lot summary over the same filters, of what the report itself
// may show: the same company, the same region or team visibility.
Statement slaughterSummaryStatement(const FilterPanel& panel);

// The orders of the panel's manifest with their notes, of the same company and
// visibility as the report.
Statement manifestNotesStatement(const FilterPanel& panel);

}  // namespace shipping
