/*
 * Checks the text the look-up builds for a search and a sort, then runs and parses what it builds.
 * Predicado turns an operator and a word into a quoted condition. lookupStatement wraps a query in
 * an inline view followed by two marker lines, and applySearch and applySort fill the line after
 * each marker. The plain tests compare the produced lines. The fixture runs the finished statement
 * against a database file and reads back the first column of each row. The fuzz test parses
 * thousands of generated statements to check that no word or column name can alter their
 * structure.
 */
#include <gtest/gtest.h>

#include <random>

#include "lookup/SearchStatement.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/ParameterList.h"
#include "platform/db/Query.h"
#include "platform/db/oracle/Parser.h"
#include "support/QueryRows.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"

namespace {

using Lines = std::vector<std::string>;

// One row of the table in the test below: an operator and a raw word go in, and the expected
// condition text comes out.
struct PredicateCase {
    const char* operador;
    const char* valor;
    const char* expected;
};

TEST(Predicado, QuotesTheTrimmedWordForEachOperator) {
    // Worked cases: " 12 " with Iniciado is trimmed to "12" and gets a trailing %, Finalizado puts
    // the % in front, and Contendo puts one on both sides. A quote in the word is doubled, so
    // "D'Ávila" becomes 'D''Ávila' and "x' OR '1'='1" stays one literal.
    const PredicateCase cases[] = {
        {"Contendo", "pica", "LIKE '%pica%' "},    {"Iniciado", " 12 ", "LIKE '12%' "},
        {"Finalizado", "\tSul\n", "LIKE '%Sul' "}, {"=", "15/03/2023", "= '15/03/2023' "},
        {"<>", "D'Ávila", "<> 'D''Ávila' "},       {">=", "", ">= '' "},
        {"Contendo", "a_b%", "LIKE '%a_b%%' "},    {"=", "x' OR '1'='1", "= 'x'' OR ''1''=''1' "},
    };
    for (const auto& c : cases) {
        // The streamed operator and word name the failing row, since the loop gives no test name
        // per case.
        EXPECT_EQ(Predicado(c.operador, c.valor), c.expected) << c.operador << " " << c.valor;
    }
    // With a third argument the function name wraps the quoted literal, wildcards included.
    EXPECT_EQ(Predicado("Contendo", "São", "Upper"), "LIKE Upper('%São%') ");
    EXPECT_EQ(Predicado("=", " D'Ávila ", "Lower"), "= Lower('D''Ávila') ");
}

TEST(LookupStatement, LayoutWithAndWithoutAnOrderColumn) {
    // With no order column the statement is the query inside an inline view, followed by the two
    // marker comments that the search and sort lines go after.
    EXPECT_EQ(lookupStatement("select 1 \"A\" from dual", ""),
              (Lines{"SELECT * FROM (", "select 1 \"A\" from dual", ")", "/* Clausula WHERE */",
                     "/* Clausula ORDER BY */"}));
    // The order column is trimmed and double-quoted, so " Nome " sorts by "Nome".
    EXPECT_EQ(lookupStatement("select 1 from dual", " Nome ").back(), "ORDER BY \"Nome\"");
}

TEST(LookupStatement, SearchesAndSortsEachReplaceTheirKind) {
    // Each search replaces the one line after the WHERE marker and each sort the one after the
    // ORDER BY marker, so after two of each only the last remain; the Identico search puts no case
    // function on either side.
    Lines lines = lookupStatement("q", "");
    applySearch(lines, searchTerms(CaseOption::Maiusculas, "Nome", "sul"), "Iniciado");
    applySort(lines, "Código");
    applySearch(lines, searchTerms(CaseOption::Identico, "Código", "2"), "=");
    applySort(lines, "Nome");
    EXPECT_EQ(lines,
              (Lines{"SELECT * FROM (", "q", ")", "/* Clausula WHERE */", "WHERE \"Código\" = '2' ",
                     "/* Clausula ORDER BY */", "ORDER BY \"Nome\""}));
    applySearch(lines, searchTerms(CaseOption::Minusculas, "Nome", "ÁREA Sul"), "Contendo");
    EXPECT_EQ(lines[4], "WHERE Lower(\"Nome\") LIKE Lower('%ÁREA Sul%') ");
}

// The search and sort on the stand-in, as the report's look-ups run them.
class LookupOnTheDatabase : public testing::Test {
protected:
    // The fixture owns a temporary file, its own session and one database component in that
    // session.
    TempDatabase file;
    db::EngineSession session{"Lookup"};
    db::Database database{session};

    void SetUp() override {
        // Fills the table with rows 10, 11 and 12; their plates ABC1234, XYZ9876 and AÇO1111 and
        // their day numbers are what the expectations below rest on.
        const auto secrets = makeStandinFile(file.path(),
                                             "INSERT INTO \"VORDA_VEN.ROMANEIO\" VALUES (10, 1, "
                                             "45000.25, 'ABC1234', 'L', NULL, NULL, 1),"
                                             " (11, 1, 45001, 'XYZ9876', 'L', NULL, NULL, 1), (12, "
                                             "1, 45000, 'AÇO1111', 'L', NULL, NULL, 1);");
        database.setDatabaseName("Data_Base");
        database.setParams({"SERVER NAME=" + file.path(), "USER NAME=GERENTE",
                            "PASSWORD=" + secrets.demoUsersPassword});
        // Runs the block on the same database name before any search, which also logs in with the
        // parameters just set.
        db::Query nls(session);
        nls.setDatabaseName("Data_Base");
        nls.sql().add("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
        nls.execSQL();
    }

    // Runs one search the way a look-up does and returns the Romaneio value of each found row; the
    // sort on Romaneio keeps that list in a fixed order.
    std::vector<std::string> search(CaseOption option, const std::string& column,
                                    const std::string& word, const std::string& operador) {
        Lines lines = lookupStatement(
            "SELECT ROM.SEQUENCIAL_ROMANEIO \"Romaneio\", TRUNC(ROM.DATA) \"Data\", "
            "ROM.PLACA_VEICULO \"Placa\""
            " FROM VORDA_VEN.ROMANEIO ROM ORDER BY 1",
            "");
        applySearch(lines, searchTerms(option, column, word), operador);
        applySort(lines, "Romaneio");
        db::Query query(session);
        query.setDatabaseName("Data_Base");
        query.sql().assign(lines);
        std::vector<std::string> found;
        for (const auto& row : rowsOf(query)) {
            // rowsOf gives each row as fields joined by '|', so the text before the first '|' is
            // the first column.
            found.push_back(row.substr(0, row.find('|')));
        }
        return found;
    }
};

TEST_F(LookupOnTheDatabase, NumbersAndDatesCompareThroughTheQuotedWord) {
    // The quoted word still compares as a number, not as text: ">= '11'" finds 11 and 12.
    EXPECT_EQ(search(CaseOption::Maiusculas, "Romaneio", "11", "="), (Lines{"11"}));
    EXPECT_EQ(search(CaseOption::Identico, "Romaneio", "11", ">="), (Lines{"11", "12"}));
    // Rows 10 and 12 hold 45000.25 and 45000, which TRUNC brings to 45000, 2023-03-15, while 11's
    // 45001 is the next day.
    EXPECT_EQ(search(CaseOption::Identico, "Data", "15/03/2023", "="), (Lines{"10", "12"}));
    EXPECT_EQ(search(CaseOption::Minusculas, "Placa", "XYZ", "Contendo"), (Lines{"11"}));
    // An empty word with Contendo becomes LIKE '%%', which matches every plate.
    EXPECT_EQ(search(CaseOption::Maiusculas, "Placa", "", "Contendo"), (Lines{"10", "11", "12"}));
    // The doubled quotes keep the word one literal, so no plate equals it and nothing is found.
    EXPECT_EQ(search(CaseOption::Identico, "Placa", "x' or '1'='1", "="), (Lines{}));
}

// The word's letters change case as the column's do, accented ones too.
TEST_F(LookupOnTheDatabase, AccentedWordsMatchInEitherCase) {
    // Maiusculas and Minusculas bring both sides to one case, so any mix of "aço" finds AÇO1111;
    // Identico compares as written, so only "AÇO" does.
    const struct {
        CaseOption option;
        const char* word;
        Lines found;
    } cases[] = {
        {CaseOption::Maiusculas, "aço", {"12"}}, {CaseOption::Maiusculas, "AçO1", {"12"}},
        {CaseOption::Minusculas, "AÇO", {"12"}}, {CaseOption::Minusculas, "aÇo", {"12"}},
        {CaseOption::Identico, "aço", {}},       {CaseOption::Identico, "AÇO", {"12"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(search(c.option, "Placa", c.word, "Iniciado"), c.found) << c.word;
    }
}

// Arbitrary words and column names go through search and sort: the statement
// still parses, and its shape (one inline view, one condition comparing the
// column with the literal word, both through the case option's function, one
// ordering column) never changes.
TEST(LookupStatementFuzz, WordsAndColumnNamesCannotChangeTheStatement) {
    // A fixed seed makes the 3000 generated cases the same on every run, so a failure repeats.
    std::mt19937 random(15122026);
    // The alphabet holds quotes, wildcards, comment and statement separators, blanks and accented
    // letters, the characters that could end a literal or a name early.
    const std::string alphabet = "aZ09 '\"%_;-/*()\t\n\\,.=<>|:+çÃ";
    auto text = [&](std::size_t maxLength, bool nonEmpty) {
        std::string s;
        // With maxLength 12 and nonEmpty a length is 1 to 12; the word, with 20 and no flag, is 0
        // to 19 characters long.
        const std::size_t length = random() % maxLength + (nonEmpty ? 1 : 0);
        for (std::size_t i = 0; i < length; ++i) {
            s += alphabet[random() % alphabet.size()];
        }
        return s;
    };
    const char* operators[] = {"Iniciado", "Finalizado", "Contendo", "=", "<",
                               "<=",       ">",          ">=",       "<>"};
    for (int iteration = 0; iteration < 3000; ++iteration) {
        std::string column = text(12, true);
        if (column.find_first_not_of(" \t\n") == std::string::npos) {
            // Keeps at least one non-blank character in the searched column's name.
            column = "c" + column;  // a name of blanks only is still a name, but keep it visible
        }
        const std::string sortColumn = text(12, true);
        const std::string word = text(20, false);
        // 0, 1 or 2 picks one of the three case options.
        const auto option = static_cast<CaseOption>(random() % 3);
        const char* operador = operators[random() % 9];
        Lines lines = lookupStatement("select 1 \"x\" from dual", "");
        const SearchTerms terms = searchTerms(option, column, word);
        applySearch(lines, terms, operador);
        applySort(lines, sortColumn);
        const std::string sql = db::joinLines(lines);
        std::unique_ptr<oracle::Statement> parsed;
        // The parse must succeed before its tree is read, and the joined statement is printed on
        // any failure.
        ASSERT_NO_THROW(parsed = oracle::parseStatement(sql)) << sql;
        const oracle::Select& select = *parsed->select;
        ASSERT_EQ(select.from.size(), 1u) << sql;
        ASSERT_TRUE(select.from[0]->subquery) << sql;
        ASSERT_TRUE(select.where) << sql;
        const oracle::Expr& condition = *select.where;
        ASSERT_TRUE(condition.kind == oracle::ExprKind::Like ||
                    condition.kind == oracle::ExprKind::Binary)
            << sql;
        const oracle::Expr& left = *condition.args[0];
        // With a case option the column sits inside the function call, so the name is the call's
        // first argument.
        const oracle::Expr& named = left.kind == oracle::ExprKind::Call ? *left.args.at(0) : left;
        EXPECT_EQ(named.parts, oracle::Name{column}) << sql;
        const oracle::Expr& right = *condition.args[1];
        const oracle::Expr& literal =
            right.kind == oracle::ExprKind::Call ? *right.args.at(0) : right;
        // A call on the word's side appears exactly when the option is not Identico.
        EXPECT_EQ(right.kind == oracle::ExprKind::Call, option != CaseOption::Identico) << sql;
        ASSERT_EQ(literal.kind, oracle::ExprKind::String) << sql;
        ASSERT_EQ(select.orderBy.size(), 1u) << sql;
        // The sort column must come back as one name, whatever characters it holds.
        EXPECT_EQ(select.orderBy[0].expr->parts, oracle::Name{sortColumn}) << sql;
    }
}

}  // namespace
