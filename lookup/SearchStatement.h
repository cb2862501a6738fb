#pragma once

#include <string>
#include <vector>

// The statement a look-up dialog runs, and its search and sort rewrites.

enum class CaseOption { Maiusculas, Minusculas, Identico };

// The option of the three case buttons: upper case, lower case, else identical.
inline CaseOption caseOptionOf(bool upper, bool lower) {
    return upper ? CaseOption::Maiusculas : lower ? CaseOption::Minusculas : CaseOption::Identico;
}

// "SELECT * FROM (", the caller's statement, ")", the WHERE marker, the ORDER BY
// marker, and "ORDER BY <column>" when an order column is given.
std::vector<std::string> lookupStatement(const std::string& sql, const std::string& orderField);

// The comparison of the WHERE line for an operator entry and a word: the word,
// trimmed of blanks and control characters, as a string literal with its single
// quotes doubled, given to `function` when one is named. Always ends with one
// blank.
std::string Predicado(const std::string& operador, const std::string& valor,
                      const std::string& function = "");

// The searched column and the word under the case option: the quoted column and
// the word both through the database's Upper or Lower, which changes the case of
// every letter of each alike (accented ones too, on every back end), or both as
// they are.
struct SearchTerms {
    std::string columnExpression;
    std::string value;
    std::string valueFunction;  // "Upper", "Lower" or empty
};
SearchTerms searchTerms(CaseOption option, const std::string& column, const std::string& word);

// Puts "WHERE <column> <predicate>" after the WHERE marker, replacing the
// previous search line.
void applySearch(std::vector<std::string>& lines, const SearchTerms& terms,
                 const std::string& operador);

// Replaces the ordering with "ORDER BY <column>", keeping the search line.
void applySort(std::vector<std::string>& lines, const std::string& column);
