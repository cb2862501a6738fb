/*
 * Builds the lines of a look-up statement and rewrites them in place. The caller's SQL is wrapped
 * in an outer SELECT with a WHERE marker and an ORDER BY marker. `applySearch` replaces whatever
 * sits between those two markers with one WHERE line, whose comparison `Predicado` builds.
 */
#include "SearchStatement.h"

#include "platform/db/SqlText.h"
#include "platform/ui/StatementMarkers.h"

namespace {

std::string trimmed(const std::string& text) {
    // The cast to unsigned makes only bytes up to the space blank, so bytes of 128 and above
    // (multibyte text) are kept.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) {
        ++begin;
    }
    while (end > begin && blank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string literalBody(const std::string& value) {
    std::string body;
    for (char c : value) {
        body += c;
        // Doubling each quote keeps the word inside the literal: O'Neil becomes O''Neil.
        if (c == '\'') {
            body += '\'';
        }
    }
    return body;
}

}  // namespace

std::vector<std::string> lookupStatement(const std::string& sql, const std::string& orderField) {
    std::vector<std::string> lines = {"SELECT * FROM (", sql, ")", ui::kWhereMarker,
                                      ui::kOrderByMarker};
    if (!orderField.empty()) {
        lines.push_back("ORDER BY " + db::quoteIdentifier(trimmed(orderField)));
    }
    return lines;
}

std::string Predicado(const std::string& operador, const std::string& valor,
                      const std::string& function) {
    const std::string v = literalBody(trimmed(valor));
    const auto literal = [&](const std::string& body) {
        // With "Upper" and body %ab%, the literal is Upper('%ab%').
        return function.empty() ? "'" + body + "'" : function + "('" + body + "')";
    };
    if (operador == "Contendo") {
        return "LIKE " + literal("%" + v + "%") + " ";
    }
    if (operador == "Iniciado") {
        return "LIKE " + literal(v + "%") + " ";
    }
    if (operador == "Finalizado") {
        return "LIKE " + literal("%" + v) + " ";
    }
    // Any other operator, such as "=", is written as given: "= 'ab' ".
    return operador + " " + literal(v) + " ";
}

SearchTerms searchTerms(CaseOption option, const std::string& column, const std::string& word) {
    const std::string quoted = db::quoteIdentifier(column);
    switch (option) {
        case CaseOption::Maiusculas:
            return {"Upper(" + quoted + ")", word, "Upper"};
        case CaseOption::Minusculas:
            return {"Lower(" + quoted + ")", word, "Lower"};
        case CaseOption::Identico:
            // Identical falls out of the switch to the bare quoted column and an empty function.
            break;
    }
    return {quoted, word, ""};
}

void applySearch(std::vector<std::string>& lines, const SearchTerms& terms,
                 const std::string& operador) {
    const int where = ui::lastLineWith(lines, ui::kWhereMarker);
    const int order = ui::lastLineWith(lines, ui::kOrderByMarker);
    if (where < 0) {
        return;
    }
    if (order > where) {
        lines.erase(lines.begin() + where, lines.begin() + order);
    }
    lines.insert(lines.begin() + where, ui::kWhereMarker);
    lines.insert(lines.begin() + where + 1,
                 "WHERE " + terms.columnExpression + " " +
                     Predicado(operador, terms.value, terms.valueFunction));
}

void applySort(std::vector<std::string>& lines, const std::string& column) {
    ui::replaceOrdering(lines, column, false);
}
