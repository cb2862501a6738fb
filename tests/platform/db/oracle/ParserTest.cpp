// Statements that parse, statements that do not, and a fixed-time fuzz run.

#include <gtest/gtest.h>

#include <random>

#include "platform/db/EngineError.h"
#include "platform/db/oracle/Lexer.h"
#include "platform/db/oracle/Parser.h"

namespace {

// A statement paired with the exact message its db::EngineError must carry.
struct ErrorCase {
    const char* sql;
    const char* message;
};

// Prints only the SQL, so a failing case is named by its statement.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.sql;
}

class ParseErrors : public testing::TestWithParam<ErrorCase> {};

// parseStatement must throw db::EngineError; if it returns, FAIL records "parsed". Any other
// exception type is not caught here, and GoogleTest reports it as a failure.
TEST_P(ParseErrors, NameTheTokenAndItsPosition) {
    try {
        oracle::parseStatement(GetParam().sql);
        FAIL() << "parsed";
    } catch (const db::EngineError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, ParseErrors,
    testing::Values(
        ErrorCase{"select from dual", "Unexpected 'from' at line 1, column 8"},
        ErrorCase{"select 1 from dual where", "Unexpected end of statement at line 1, column 25"},
        ErrorCase{"select 'abc from dual", "Unterminated string literal at line 1, column 8"},
        ErrorCase{"select 1\nfrom dual\nwhere x = = 1", "Unexpected '=' at line 3, column 11"},
        ErrorCase{"select 1 from dual except select 2 from dual",
                  "Unsupported set operator 'except' (Oracle writes MINUS) at line 1, column 20"},
        ErrorCase{"select a from (t1 join t2 on 1 = 1)",
                  "Unsupported join in parentheses at 't1' at line 1, column 16"},
        ErrorCase{"select a from t1 left t2",
                  "Expected JOIN after 'left' but found 't2' at line 1, column 23"},
        ErrorCase{"select a from t1 connect by prior a = b",
                  "Unsupported hierarchical query 'connect' at line 1, column 18"},
        ErrorCase{"truncate table x",
                  "Unsupported statement starting with 'truncate' at line 1, column 1"},
        ErrorCase{"create table t (a xmltype)",
                  "Unsupported data type 'xmltype' at line 1, column 19"},
        ErrorCase{"create table t (a char(10))",
                  "Unsupported CHAR(10): blank-padded text longer than one character (use VARCHAR2)"
                  " at line 1, column 19"},
        ErrorCase{"alter table t drop column a",
                  "Unsupported ALTER TABLE 'drop' (only ADD) at line 1, column 15"},
        ErrorCase{"create synonym s for t", "Unsupported CREATE 'synonym' at line 1, column 8"},
        ErrorCase{"merge into t using u on (t.a = u.a) when matched then delete",
                  "Expected UPDATE but found 'delete' at line 1, column 55"},
        ErrorCase{"BEGIN p(1) END;", "Expected ';' but found 'END' at line 1, column 12"},
        ErrorCase{"select 1 from dual ; x",
                  "Unexpected 'x' after the end of the statement at line 1, column 22"},
        ErrorCase{"select \"Descrição\" ? from t",
                  "Unexpected character '?' at line 1, column 20"}));

// Unquoted words and bind names are folded to upper case, and bind names lose their colon, so
// ":Emp" becomes "EMP". Quoted names keep their case and non-ASCII letters. "(+)" is one token
// with or without a blank before it. Comments are dropped, a doubled quote inside a literal
// becomes one quote, and the list ends with an empty token.
TEST(Lexer, KeepsQuotedNamesAndFoldsTheRest) {
    const auto tokens = oracle::tokenize(
        "select \"Descrição_Agente\", abc, :Emp, :1, x(+), y (+) -- fim\n/* c */ 'it''s'");
    std::vector<std::string> values;
    for (const auto& token : tokens) {
        values.push_back(token.value);
    }
    EXPECT_EQ(values,
              (std::vector<std::string>{"SELECT", "Descrição_Agente", ",", "ABC", ",", "EMP", ",",
                                        "1", ",", "X", "(+)", ",", "Y", "(+)", "it's", ""}));
}

// Statement forms that must parse without throwing, including comments between clauses, old-style
// outer joins, anonymous blocks, quoted aliases and SET ROLE.
TEST(Parser, TakesTheStatementFormsTheModuleSends) {
    const char* statements[] = {
        "SELECT SYSDATE \"Data\" FROM DUAL",
        "select * from vorda.vorda_session where name like '*BDE*%' order by n_value",
        "delete vorda.vorda_session where name like '*BDE*%'",
        "BEGIN VORDA.SET_NLS_PARAMETERS; END;",
        "BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;",
        "SET ROLE VORDA_USER IDENTIFIED BY \"ABC123\"",
        "SELECT * FROM (\nselect a from t order by 1\n)\n/* Clausula WHERE */\nWHERE \"A\" LIKE "
        "'x%'\n"
        "/* Clausula ORDER BY */\nORDER BY \"A\" DESC",
        "select t.a, MIN(v.d) OVER() m from t, v where t.a = v.a(+) and t.b in (1, 2) and not "
        "exists "
        "(select 1 from w where w.a = t.a)",
        "select case when decode(a, 1, nvl(b, 0), nvl(c, 0)) = 4 then (substr(x, 1, 15) || 1) --c\n"
        " else x end \"CAIXA\" from t",
        "UPDATE t SET a = 1, b = 'x' WHERE c IS NOT NULL",
        "INSERT INTO t (a, b) SELECT a, b FROM u",
    };
    for (const char* sql : statements) {
        EXPECT_NO_THROW(oracle::parseStatement(sql)) << sql;
    }
}

// Mutations of valid statements must give a statement or an EngineError, never a
// crash or another exception. A fixed seed and count keep the run short and
// repeatable.
TEST(ParserFuzz, ArbitraryInputNeverCrashes) {
    // Valid statements that each iteration copies and then damages.
    const std::vector<std::string> seeds = {
        "select a, b \"X\" from s.t a, (select 1 c from dual) d where a.x = d.c(+) and a.y like "
        "'z%' "
        "order by 1 desc nulls first",
        "BEGIN p.q(:a, 'b'); delete s.t where x = 1; END;",
        "select decode(a, '', '-', a) || to_char(sysdate, 'DD/MM/YYYY') from dual group by a "
        "having "
        "count(*) > 1",
    };
    // Characters to insert: SQL punctuation, whitespace, keyword letters and the parts of "(+)".
    const std::string alphabet = "()+-*/,.;:'\"|=<> \n\tabcSELECTFROMWHERE01(+)";
    // A fixed seed makes std::mt19937 give the same sequence on every run, so a failing mutation
    // can be reproduced.
    std::mt19937 random(20261215);
    for (int iteration = 0; iteration < 20000; ++iteration) {
        std::string sql = seeds[random() % seeds.size()];
        // Each statement receives between 1 and 6 edits.
        const int edits = 1 + static_cast<int>(random() % 6);
        // The loop stops once the text is empty, because random() % sql.size() would then divide
        // by zero.
        for (int e = 0; e < edits && !sql.empty(); ++e) {
            const std::size_t at = random() % sql.size();
            // There are three kinds of edit. The first erases 1 to 4 characters, and erase trims
            // the count at the end of the string. The second inserts one alphabet character. The
            // third overwrites one character with any byte from 0 to 255, including NUL and
            // non-ASCII bytes.
            switch (random() % 3) {
                case 0:
                    sql.erase(at, 1 + random() % 4);
                    break;
                case 1:
                    sql.insert(at, 1, alphabet[random() % alphabet.size()]);
                    break;
                default:
                    sql[at] = static_cast<char>(random() % 256);
                    break;
            }
        }
        // Only db::EngineError is swallowed; any other exception escapes and fails the test.
        try {
            oracle::parseStatement(sql);
        } catch (const db::EngineError&) {
        }
    }
}

}  // namespace
