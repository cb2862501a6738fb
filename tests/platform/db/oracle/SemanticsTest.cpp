// Oracle semantics proven by results on a small fixture.

#include <sqlite3.h>

#include <functional>
#include <utility>

#include "DialectFixture.h"
#include "ScalarSemantics.h"

namespace {

using Rows = std::vector<std::string>;

// Each ValueCase expression is selected from DUAL and the text that single() gives is compared
// with the expected one. A null has to come out as "~".
TEST_P(ScalarSemantics, EvaluatesAsOracleDoes) {
    EXPECT_EQ(single(std::string("select ") + GetParam().expression + " from dual"),
              GetParam().expected);
}

// Empty text is null throughout. Concatenation skips nulls ('a' || null || 'b' gives "ab"), while
// LENGTH, SUBSTR past the end and TRIM of blanks all give null. DECODE treats two nulls as equal,
// where CASE's null = null is not true. A DECODE with no match and no default, such as decode(3,
// 1, ..., 2, ...), gives null.
INSTANTIATE_TEST_SUITE_P(
    NullsAndEmptyText, ScalarSemantics,
    testing::Values(ValueCase{"''", "~"}, ValueCase{"nvl('', 'vazio')", "vazio"},
                    ValueCase{"'a' || null || 'b'", "ab"}, ValueCase{"null || ''", "~"},
                    ValueCase{"'' || ''", "~"}, ValueCase{"length('')", "~"},
                    ValueCase{"substr('abc', 5)", "~"}, ValueCase{"trim('   ')", "~"},
                    ValueCase{"decode(null, null, 'iguais', 'diferentes')", "iguais"},
                    ValueCase{"decode('', null, 'vazio é nulo', 'não')", "vazio é nulo"},
                    ValueCase{"decode(to_char(null), to_char(null), 'iguais', 'diferentes')",
                              "iguais"},
                    ValueCase{"decode(2, 1, 'um', 2, 'dois', 'outro')", "dois"},
                    ValueCase{"decode(3, 1, 'um', 2, 'dois')", "~"},
                    ValueCase{"case when null = null then 'sim' else 'não' end", "não"},
                    ValueCase{"case when 1 = 1 then 'sim' end", "sim"},
                    ValueCase{"nvl(null, 0) + 1", "1"}));

// Counts and positions far outside any sensible range mean what Oracle makes of
// them, without overflow; padding is linear and stops at a VARCHAR2's 4,000 bytes.
INSTANTIATE_TEST_SUITE_P(
    ExtremeArguments, ScalarSemantics,
    testing::Values(
        ValueCase{"round(0.001, -2147483648)", "0"},
        ValueCase{"round(1234.5678, 1e10)", "1234.5678"}, ValueCase{"trunc(-1.5, -1e125)", "0"},
        ValueCase{"round(5e124, -125)", "1e+125"}, ValueCase{"length(lpad('x', 100000))", "4000"},
        ValueCase{"length(rpad('x', 9223372036854775807, 'ab'))", "4000"},
        ValueCase{"length(lpad('x', 5000, 'é'))", "2000"},
        ValueCase{"substr(lpad('x', 5000, 'é'), -1)", "x"},
        ValueCase{"lpad('abc', 8, 'xy')", "xyxyxabc"}, ValueCase{"rpad('abcdef', 3)", "abc"},
        ValueCase{"lpad('abc', -5)", "~"}, ValueCase{"substr('abc', 1, 1e125)", "abc"},
        ValueCase{"substr('abcdef', -1e125)", "~"}, ValueCase{"instr('abcabc', 'c', 1e125)", "0"}));

// INSTR searches forwards from a position, or backwards from one counted from
// the end, for the nth occurrence (overlapping ones count); position 0 finds
// nothing. The first examples are Oracle's own.
INSTANTIATE_TEST_SUITE_P(Instr, ScalarSemantics,
                         testing::Values(ValueCase{"instr('CORPORATE FLOOR', 'OR', 3, 2)", "14"},
                                         ValueCase{"instr('CORPORATE FLOOR', 'OR', -3, 2)", "2"},
                                         ValueCase{"instr('CORPORATE FLOOR', 'OR', -1)", "14"},
                                         ValueCase{"instr('CORPORATE FLOOR', 'OR', 0)", "0"},
                                         ValueCase{"instr('CORPORATE FLOOR', 'OR', 1, 4)", "0"},
                                         ValueCase{"instr('AAA', 'AA', 1, 2)", "2"},
                                         ValueCase{"instr('ação e ação', 'ção', -1)", "9"},
                                         ValueCase{"instr('abc', 'c', -9)", "0"},
                                         ValueCase{"instr('abc', null)", "~"}));

// GREATEST and LEAST compare every argument as the type of the first: numbers
// as numbers, texts as texts.
INSTANTIATE_TEST_SUITE_P(GreatestAndLeast, ScalarSemantics,
                         testing::Values(ValueCase{"greatest(5, '10')", "10"},
                                         ValueCase{"greatest('5', 10)", "5"},
                                         ValueCase{"least(10, '9')", "9"},
                                         ValueCase{"least('10', 9)", "10"},
                                         ValueCase{"greatest('abc', 'abd', 'ab')", "abd"},
                                         ValueCase{"greatest(1, null, 3)", "~"},
                                         ValueCase{"greatest(to_date('01/02/2023'), '15/01/2023')",
                                                   "2023-02-01 00:00:00"}));

INSTANTIATE_TEST_SUITE_P(
    NumberFormats, ScalarSemantics,
    testing::Values(
        ValueCase{"to_char(5, '09')", " 05"}, ValueCase{"to_char(123, '09')", "###"},
        ValueCase{"to_char(12, '0000')", " 0012"}, ValueCase{"trim(to_char(12, '0000'))", "0012"},
        ValueCase{"to_char(123, '999999')", "    123"}, ValueCase{"to_char(-5, '999')", "  -5"},
        ValueCase{"to_char(0, '999')", "   0"}, ValueCase{"to_char(0.5, '999.99')", "    .50"},
        ValueCase{"to_char(1234.5, '9,999.99')", " 1,234.50"},
        ValueCase{"to_char(2.675, '9.99')", " 2.68"}, ValueCase{"to_char(1.5)", "1.5"},
        ValueCase{"to_char(123.45, 'FM999.009')", "123.45"},
        ValueCase{"to_char(0.1, 'FM90.99')", "0.1"}, ValueCase{"to_char(13, 'FM90.99')", "13."},
        ValueCase{"to_char(1.5, 'FM9.909')", "1.50"}, ValueCase{"to_char(0.1, '90.99')", "  0.10"},
        ValueCase{"to_char(0.25)", ".25"}, ValueCase{"to_char(-0.25)", "-.25"},
        ValueCase{"'n' || 0.5", "n.5"}, ValueCase{"substr(1234567, 1, 3) || 1", "1231"},
        ValueCase{"round(2.675, 2)", "2.68"}, ValueCase{"round(-2.5)", "-3"},
        ValueCase{"trunc(2.679, 2)", "2.67"}, ValueCase{"5 / 2", "2.5"},
        ValueCase{"to_number(' 12.5 ') * 2", "25"}, ValueCase{"0.1 + 0.2", "0.3"},
        ValueCase{"to_number('1,234.5', '9,999.9')", "1234.5"},
        ValueCase{"to_number('$1,234', '$9G999')", "1234"},
        ValueCase{"to_number('12-', '99MI')", "-12"}, ValueCase{"to_number('0012', '0000')", "12"},
        // Scientific notation; the first example is Oracle's own.
        ValueCase{"to_char(1234, '9.9EEEE')", " 1.2E+03"},
        ValueCase{"to_char(-0.000123456, '9.99EEEE')", "-1.23E-04"},
        ValueCase{"to_char(9.96, '9.9EEEE')", " 1.0E+01"},
        ValueCase{"to_char(0, '9.9EEEE')", " 0.0E+00"},
        ValueCase{"to_char(5e120, 'FM9EEEE')", "5E+120"},
        // Every digit of a literal, as an Oracle number keeps 38; the largest number.
        ValueCase{"to_char(123456789012345678901234567890)", "123456789012345678901234567890"},
        ValueCase{"'n' || 0.000000000000000012345678901234567890123",
                  "n.000000000000000012345678901234567890123"},
        ValueCase{"to_char(9.9999999999999999999999999999999999999e125)",
                  "999999999999999999999999999999999999990000000000000000000000000"
                  "000000000000000000000000000000000000000000000000000000000000000"},
        ValueCase{"power(-8, 3)", "-512"}, ValueCase{"power(4, 0.5)", "2"},
        ValueCase{"power(0, 0)", "1"}, ValueCase{"to_number('1e-400')", "0"},
        ValueCase{"to_number('9.99e125') / 1e125", "9.99"}));

// Strings without a format mask are read as DD/MM/YYYY, and single() shows a date value as
// "YYYY-MM-DD HH24:MI:SS". Date arithmetic counts days: + 0.5 lands on noon, and the difference of
// 15 and 10 March is 5. Concatenation turns a date back into DD/MM/YYYY text, as in "dia
// 15/03/2023".
INSTANTIATE_TEST_SUITE_P(
    Dates, ScalarSemantics,
    testing::Values(
        ValueCase{"to_char(to_date('05/03/2023 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY')",
                  "05/03/2023"},
        ValueCase{"to_char(to_date('05/03/2023', 'DD/MM/YYYY'), 'DDMMYY')", "050323"},
        // MONTH is blank-padded to the longest month name (SEPTEMBER, nine letters).
        ValueCase{"to_char(to_date('05/05/2023', 'DD/MM/YYYY'), 'DD MONTH YYYY')",
                  "05 MAY       2023"},
        ValueCase{"to_char(to_date('05/09/2023', 'DD/MM/YYYY'), 'MONTH')", "SEPTEMBER"},
        // HH12 counts 12, 1, ..., 11: midnight and noon are both 12.
        ValueCase{"to_char(to_date('05/03/2023 00:30', 'DD/MM/YYYY HH24:MI'), 'HH12:MI')", "12:30"},
        ValueCase{"to_char(to_date('05/03/2023 12:05', 'DD/MM/YYYY HH24:MI'), 'HH12:MI')", "12:05"},
        ValueCase{"to_char(to_date('05/03/2023 13:00', 'DD/MM/YYYY HH24:MI'), 'HH12')", "01"},
        ValueCase{"to_char(to_date('050323 1407', 'DDMMYY HH24MI'), 'YYYY-MM-DD HH24:MI:SS')",
                  "2023-03-05 14:07:00"},
        ValueCase{"to_date('15/03/2023') + 1", "2023-03-16 00:00:00"},
        ValueCase{"to_date('15/03/2023') - to_date('10/03/2023')", "5"},
        ValueCase{"to_date('15/03/2023') + 0.5", "2023-03-15 12:00:00"},
        ValueCase{"trunc(to_date('15/03/2023 18:30', 'DD/MM/YYYY HH24:MI'))",
                  "2023-03-15 00:00:00"},
        ValueCase{"trunc(to_date('15/03/2023', 'DD/MM/YYYY'), 'MM')", "2023-03-01 00:00:00"},
        ValueCase{"'dia ' || to_date('15/03/2023')", "dia 15/03/2023"},
        ValueCase{"to_date(to_date('15/03/2023'), 'DD/MM/YYYY')", "2023-03-15 00:00:00"},
        ValueCase{"upper(to_char(to_date('15/03/2023'), 'Mon'))", "MAR"}));

// TRUNC and ROUND of dates to years, quarters, months, weeks, days and hours;
// the year example is Oracle's own.
INSTANTIATE_TEST_SUITE_P(
    DateUnits, ScalarSemantics,
    testing::Values(
        ValueCase{"round(to_date('27/10/2000', 'DD/MM/YYYY'), 'YEAR')", "2001-01-01 00:00:00"},
        ValueCase{"trunc(to_date('27/10/1992', 'DD/MM/YYYY'), 'YEAR')", "1992-01-01 00:00:00"},
        ValueCase{"trunc(to_date('15/08/2023', 'DD/MM/YYYY'), 'Q')", "2023-07-01 00:00:00"},
        ValueCase{"round(to_date('15/08/2023', 'DD/MM/YYYY'), 'Q')", "2023-07-01 00:00:00"},
        ValueCase{"round(to_date('16/08/2023', 'DD/MM/YYYY'), 'Q')", "2023-10-01 00:00:00"},
        ValueCase{"round(to_date('16/12/2023', 'DD/MM/YYYY'), 'MM')", "2024-01-01 00:00:00"},
        ValueCase{"round(to_date('15/03/2023', 'DD/MM/YYYY'), 'MON')", "2023-03-01 00:00:00"},
        ValueCase{"trunc(to_date('15/03/2023', 'DD/MM/YYYY'), 'IW')", "2023-03-13 00:00:00"},
        ValueCase{"trunc(to_date('15/03/2023', 'DD/MM/YYYY'), 'DAY')", "2023-03-12 00:00:00"},
        ValueCase{"trunc(to_date('15/03/2023', 'DD/MM/YYYY'), 'WW')", "2023-03-12 00:00:00"},
        ValueCase{"trunc(to_date('15/03/2023', 'DD/MM/YYYY'), 'W')", "2023-03-15 00:00:00"},
        ValueCase{"round(to_date('15/03/2023 12:00', 'DD/MM/YYYY HH24:MI'))",
                  "2023-03-16 00:00:00"},
        ValueCase{"round(to_date('15/03/2023 11:59', 'DD/MM/YYYY HH24:MI'), 'DD')",
                  "2023-03-15 00:00:00"},
        ValueCase{"trunc(to_date('15/03/2023 18:47', 'DD/MM/YYYY HH24:MI'), 'HH24')",
                  "2023-03-15 18:00:00"}));

// Functions users write every day, with Oracle's documented results where the
// documentation gives one.
INSTANTIATE_TEST_SUITE_P(
    CommonFunctions, ScalarSemantics,
    testing::Values(
        ValueCase{"nvl2(null, 'a', 'b')", "b"}, ValueCase{"nvl2(0, 'a', 'b')", "a"},
        ValueCase{"nvl2('x', 1, '2') + 1", "2"}, ValueCase{"nullif(1, 1)", "~"},
        ValueCase{"nullif('a', 'b')", "a"}, ValueCase{"nullif(5, '5')", "~"},
        ValueCase{"concat('a', null)", "a"}, ValueCase{"concat(1, 2)", "12"},
        ValueCase{"translate('SQL*Plus User''s Guide', ' */''', '___')", "SQL_Plus_Users_Guide"},
        ValueCase{"translate('ação', 'çã', 'ca')", "acao"},
        ValueCase{"add_months(to_date('31/01/2023', 'DD/MM/YYYY'), 1)", "2023-02-28 00:00:00"},
        ValueCase{"add_months(to_date('28/02/2023', 'DD/MM/YYYY'), 1)", "2023-03-31 00:00:00"},
        ValueCase{"add_months(to_date('15/03/2023 10:30', 'DD/MM/YYYY HH24:MI'), -3)",
                  "2022-12-15 10:30:00"},
        ValueCase{"last_day(to_date('15/02/2024', 'DD/MM/YYYY'))", "2024-02-29 00:00:00"},
        ValueCase{"months_between(to_date('02-02-1995', 'MM-DD-YYYY'),"
                  " to_date('01-01-1995', 'MM-DD-YYYY'))",
                  "1.03225806451613"},
        ValueCase{"months_between(to_date('31/03/2023', 'DD/MM/YYYY'),"
                  " to_date('28/02/2023', 'DD/MM/YYYY'))",
                  "1"},
        ValueCase{"next_day(to_date('02/02/2001', 'DD/MM/YYYY'), 'TUESDAY')",
                  "2001-02-06 00:00:00"},
        ValueCase{"next_day(to_date('15/03/2023', 'DD/MM/YYYY'), 'wed')", "2023-03-22 00:00:00"}));

// Date format elements for quarters, days of the year and of the week, and
// weeks; ISO weeks across the turn of the year.
INSTANTIATE_TEST_SUITE_P(
    DateElements, ScalarSemantics,
    testing::Values(
        ValueCase{"to_char(to_date('15/08/2023', 'DD/MM/YYYY'), 'Q DDD D WW IW W')",
                  "3 227 3 33 33 3"},
        ValueCase{"to_char(to_date('01/01/2021', 'DD/MM/YYYY'), 'IW')", "53"},
        ValueCase{"to_char(to_date('30/12/2024', 'DD/MM/YYYY'), 'IW')", "01"},
        ValueCase{"to_char(to_date('2023 032', 'YYYY DDD'), 'DD/MM/YYYY')", "01/02/2023"},
        ValueCase{"to_char(to_date('2024 366', 'YYYY DDD'), 'DD/MM/YYYY')", "31/12/2024"},
        // FM drops leading zeros and blank padding; a second FM brings them back.
        ValueCase{
            "to_char(to_date('05/03/2023 07:04', 'DD/MM/YYYY HH24:MI'), 'FMDD/MM/YYYY HH24:MI')",
            "5/3/2023 7:4"},
        ValueCase{"to_char(to_date('05/03/2023', 'DD/MM/YYYY'), 'FMMonth DD, YYYY')",
                  "March 5, 2023"},
        ValueCase{"to_char(to_date('05/03/2023', 'DD/MM/YYYY'), 'FMDay FMDD')", "Sunday 05"},
        ValueCase{"to_char(to_date('05/03/2023', 'FMDD/MM/YYYY'), 'DD/MM/YYYY')", "05/03/2023"}));

// Lengths and positions count characters, not bytes: length('ação') is 4 and substr('ação', 2, 2)
// gives "çã". A negative start counts from the end, so -3 in 'abcdef' starts at 'd' and two
// characters give "de". A start of 0 acts as 1.
INSTANTIATE_TEST_SUITE_P(
    Text, ScalarSemantics,
    testing::Values(ValueCase{"upper('ação çé')", "AÇÃO ÇÉ"}, ValueCase{"lower('AÇÃO')", "ação"},
                    ValueCase{"length('ação')", "4"}, ValueCase{"substr('ação', 2, 2)", "çã"},
                    ValueCase{"substr('abcdef', -3, 2)", "de"},
                    ValueCase{"substr('abcdef', 0, 2)", "ab"}, ValueCase{"ltrim('  x  ')", "x  "},
                    ValueCase{"trim('  x  ')", "x"},
                    ValueCase{"substr('0001234567890001', (length('0001234567890001') - 2), 3)",
                              "001"},
                    ValueCase{"'it''s'", "it's"}, ValueCase{"replace('a-b-c', '-', '')", "abc"}));

// The query mixes columns, expressions, a window aggregate, SYSDATE and USER so that each kind of
// result column is checked for its name and type.
TEST_F(DialectFixture, ResultColumnsAreNamedAndTypedAsInOracle) {
    auto q = query(
        "select p.seq numero, p.seq \"Número\", emissao, trunc(emissao) dia, emissao + 1 amanha,"
        " to_char(emissao, 'DD/MM/YYYY') texto, max(emissao) over () ultimo, count(*) over () n,"
        " sysdate, user from ven.pedido p order by p.seq");
    q->open();
    // Unquoted aliases and column names come out in upper case, while the quoted alias keeps
    // "Número" as written. Counts and numbers are Float; dates, date arithmetic and MAX over dates
    // are Date; TO_CHAR and USER are Text.
    const std::vector<std::pair<std::string, db::FieldType>> expected = {
        {"NUMERO", db::FieldType::Float}, {"Número", db::FieldType::Float},
        {"EMISSAO", db::FieldType::Date}, {"DIA", db::FieldType::Date},
        {"AMANHA", db::FieldType::Date},  {"TEXTO", db::FieldType::Text},
        {"ULTIMO", db::FieldType::Date},  {"N", db::FieldType::Float},
        {"SYSDATE", db::FieldType::Date}, {"USER", db::FieldType::Text}};
    // ASSERT rather than EXPECT, so a wrong column count stops the test before the loop indexes
    // past the fields.
    ASSERT_EQ(q->fields().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(q->fields()[i].fieldName(), expected[i].first);
        // Streams the column name so a type mismatch reports which column it was.
        EXPECT_EQ(q->fields()[i].dataType(), expected[i].second) << expected[i].first;
    }
    // USER gives the name of the session's user, which the test expects to be JOAO.
    EXPECT_EQ(q->fieldByName("USER").asString(), "JOAO");
    // fieldByName finds ULTIMO from the lower-case "ultimo". The window MAX carries the latest
    // emissao onto every row.
    EXPECT_EQ(q->fieldByName("ultimo").asString(), "2023-03-18 00:00:00");
}

TEST_F(DialectFixture, UnnamedItemsAreNamedByTheirText) {
    // Items without an alias take their text as their name, in upper case and with the blanks
    // around operators removed, so "p.seq + 1" becomes "P.SEQ+1".
    auto q = query("select count(*), p.seq + 1, upper(obs) from ven.pedido p group by p.seq, obs");
    q->open();
    EXPECT_EQ(q->fields()[0].fieldName(), "COUNT(*)");
    EXPECT_EQ(q->fields()[1].fieldName(), "P.SEQ+1");
    EXPECT_EQ(q->fields()[2].fieldName(), "UPPER(OBS)");
}

// The (+) marks the optional side, in either written order and with or without a space before it.
// Each order keeps its row when its manifest or driver is missing, and the missing columns come
// out as "~".
TEST_F(DialectFixture, OuterJoinChainKeepsRowsWithoutMatches) {
    // Order 3 has no manifest; manifest 20 has no driver; driver 8 does not exist.
    EXPECT_EQ(rows("select p.seq, r.placa, f.nome"
                   "  from ven.pedido p, ven.romaneio r, rh.funcionario f"
                   " where r.motorista = f.codigo(+)"
                   "   and p.romaneio = r.seq (+)"
                   " order by p.seq"),
              (Rows{"1|ABC1234|Joao", "2|XYZ9876|~", "3|~|~", "4|~|~"}));
}

TEST_F(DialectFixture, ConditionOnAnOuterJoinedTableWithoutMarkerFilters) {
    // The unmarked condition on r.placa is tested after the join, so rows whose r columns were
    // null are dropped and only order 2 remains.
    EXPECT_EQ(rows("select p.seq from ven.pedido p, ven.romaneio r"
                   " where p.romaneio = r.seq(+) and r.placa = 'XYZ9876' order by 1"),
              (Rows{"2"}));
    // With the marker the condition joins instead: every order stays.
    EXPECT_EQ(rows("select p.seq, r.seq from ven.pedido p, ven.romaneio r"
                   " where p.romaneio = r.seq(+) and r.placa(+) = 'XYZ9876' order by 1"),
              (Rows{"1|~", "2|20", "3|~", "4|~"}));
}

TEST_F(DialectFixture, ASubqueryInFromCanBeTheOptionalSide) {
    // The grouped inline view is the optional side. Order 4 has no boxes, so its total is null
    // rather than zero.
    EXPECT_EQ(rows("select p.seq, c.total from ven.pedido p,"
                   " (select pedido, sum(peso) total from ven.caixa group by pedido) c"
                   " where p.seq = c.pedido(+) order by p.seq"),
              (Rows{"1|40", "2|21", "3|22.25", "4|~"}));
}

TEST_F(DialectFixture, AnOptionalJoinViewKeepsItsRowsFilterAndNulls) {
    // Lot 2's quarter is filtered out by the view: its columns are null, not the
    // DECODE default. Lot 3 has two quarters: two rows. Lot 4 has none.
    EXPECT_EQ(rows("select l.id, v.codigo, v.data from k.lote l,"
                   " (select q.lote, decode(r.rastreado, 1, 'R' || q.id, '-') codigo, r.data"
                   "    from k.quarto q, k.registro r, k.produto p"
                   "   where r.id = q.registro and p.id = q.produto and p.classe = 'CCO') v"
                   " where l.id = v.lote(+) order by l.id, v.codigo"),
              (Rows{"1|R10|2023-03-15 00:00:00", "2|~|~", "3|-|2023-03-16 00:00:00",
                    "3|R12|2023-03-15 00:00:00", "4|~|~"}));
    // A condition on the view outside the join filters as usual.
    EXPECT_EQ(
        rows("select l.id from k.lote l,"
             " (select q.lote, r.rastreado from k.quarto q, k.registro r where r.id = q.registro) v"
             " where l.id = v.lote(+) and v.rastreado = 0 order by 1"),
        (Rows{"2", "3"}));
}

// The statement's first part ends in CRLF and its WHERE is extended by later added lines. The join
// must survive those appended lines.
TEST_F(DialectFixture, ConditionsAppendedAfterAnOuterJoinKeepWorking) {
    auto q = query(
        "select p.seq, r.placa from ven.pedido p, ven.romaneio r\r\n"
        " where p.romaneio = r.seq(+)");
    q->sql().add("  AND p.cliente = :COD_CLI");
    q->sql().add(" ORDER BY p.seq DESC");
    // paramByName matches "cod_cli" to :COD_CLI without regard to case. Client 100's orders, 1 and
    // 2, come back in descending order.
    q->paramByName("cod_cli").setFloat(100);
    EXPECT_EQ(rows(*q), (Rows{"2|XYZ9876", "1|ABC1234"}));
}

// A number or a date past what Oracle can hold is an error, never a silent
// infinity or a year outside Oracle's calendar.
TEST_F(DialectFixture, NumbersAndDatesOutOfRangeAreErrors) {
    // Each expression is wrapped as "select <expression> a from dual", and errorOf must give its
    // error. Overflow is checked on literals, on text read by TO_NUMBER and on every arithmetic
    // result.
    const struct {
        const char* expression;
        const char* error;
    } cases[] = {
        {"1e999999", "ORA-01426: numeric overflow"},
        {"1e308 * 10", "ORA-01426: numeric overflow"},
        // An Oracle number stays below 1e126, literals and results alike.
        {"abs(-1e130)", "ORA-01426: numeric overflow"},
        {"to_char(1e126)", "ORA-01426: numeric overflow"},
        {"1e125 * 100", "ORA-01426: numeric overflow"},
        {"9e125 + 9e125", "ORA-01426: numeric overflow"},
        {"1e125 / 0.01", "ORA-01426: numeric overflow"},
        {"power(10, 400)", "ORA-01426: numeric overflow"},
        {"to_number('1e130')", "ORA-01426: numeric overflow"},
        {"to_number(' -1e400 ')", "ORA-01426: numeric overflow"},
        {"power(0, -1)", "ORA-01428: argument '0' is out of range"},
        {"power(-8, 1/3)", "ORA-01428: argument '-8' is out of range"},
        {"sysdate + 1e125", "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"to_date('31/12/9999', 'DD/MM/YYYY') + 1",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"add_months(to_date('31/01/9999', 'DD/MM/YYYY'), 12)",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
    };
    // The expression is streamed on failure so the failing case is named.
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf(std::string("select ") + c.expression + " a from dual"), c.error)
            << c.expression;
    }
    // 30/12/9999 + 1 still fits in Oracle's calendar. Only a step past 31/12/9999, as in the cases
    // above, fails.
    EXPECT_EQ(single("select to_char(to_date('30/12/9999', 'DD/MM/YYYY') + 1, 'DD/MM/YYYY') a "
                     "from dual"),
              "31/12/9999");
}

TEST_F(DialectFixture, RejectsWhatOracleRejects) {
    // Table R would be outer joined to both P and F, so the statement fails with ORA-01417 and
    // names R.
    EXPECT_EQ(errorOf("select 1 from ven.pedido p, ven.romaneio r, rh.funcionario f"
                      " where p.romaneio = r.seq(+) and f.codigo = r.motorista(+)"),
              "ORA-01417: a table may be outer joined to at most one other table: R");
    // A (+) condition combined by OR is refused with ORA-01719 before the query runs.
    EXPECT_EQ(errorOf("select 1 from ven.pedido p, ven.romaneio r"
                      " where p.romaneio = r.seq(+) or p.seq = 1"),
              "ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
    // Marking the optional side in both directions of one pair of tables is refused with
    // ORA-01416.
    EXPECT_EQ(errorOf("select 1 from ven.pedido p, ven.romaneio r"
                      " where p.romaneio(+) = r.seq and r.seq(+) = p.romaneio"),
              "ORA-01416: two tables cannot be outer-joined to each other");
    EXPECT_EQ(errorOf("select nada from ven.pedido"), "ORA-00904: \"NADA\": invalid identifier");
    // SEQ exists in both tables, and the unqualified name is refused rather than resolved to
    // either.
    EXPECT_EQ(errorOf("select seq from ven.pedido, ven.romaneio"),
              "ORA-00918: column ambiguously defined: SEQ");
    EXPECT_EQ(errorOf("select 1 from ven.nada"), "ORA-00942: table or view does not exist");
    // An occurrence of 0 is out of range, while position 0 only finds nothing.
    EXPECT_EQ(errorOf("select instr('abc', 'b', 1, 0) from dual"),
              "ORA-01428: argument '0' is out of range");
    // GREATEST converts every argument to the first one's type, a number, so 'x' is an invalid
    // number.
    EXPECT_EQ(errorOf("select greatest(1, 'x') from dual"), "ORA-01722: invalid number");
    // The text has a group separator that neither format has, so TO_NUMBER refuses it with
    // ORA-01722.
    EXPECT_EQ(errorOf("select to_number('1,234', '999') from dual"), "ORA-01722: invalid number");
    EXPECT_EQ(errorOf("select to_number('1,234', '9999') from dual"), "ORA-01722: invalid number");
    // QQ is not a number format element, so ORA-01481 comes up instead of ORA-01722.
    EXPECT_EQ(errorOf("select to_number('12', 'QQ') from dual"),
              "ORA-01481: invalid number format model");
    EXPECT_EQ(errorOf("select next_day(sysdate, 'DOMINGO') from dual"),
              "ORA-01846: not a valid day of the week");
    // Q can be written by TO_CHAR but is refused as a TO_DATE input element.
    EXPECT_EQ(errorOf("select to_date('3', 'Q') from dual"),
              "ORA-01820: format code cannot appear in date input format");
    // 2023 is not a leap year, so day 366 is refused, while the same text for 2024 reads as
    // 31/12/2024.
    EXPECT_EQ(errorOf("select to_date('2023 366', 'YYYY DDD') from dual"),
              "ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
    EXPECT_EQ(errorOf("select to_char(12, '99.9EEEE') from dual"),
              "ORA-01481: invalid number format model");
    EXPECT_EQ(errorOf("select trunc(sysdate, 'XX') from dual"),
              "ORA-01821: date format not recognized");
}

// A database that another connection holds locked is reported as such, not as a
// table that does not exist (the wait is the connection's busy timeout).
TEST_F(DialectFixture, ALockedDatabaseIsNotAMissingTable) {
    // Only the embedded SQLite back end has a file another handle can lock.
    if (onPostgres()) {
        GTEST_SKIP() << "a server has no database file to lock";
    }
    // Called only for its effect of getting the fixture's connection before the second handle
    // takes its lock.
    database.connection();
    sqlite3* other = nullptr;
    // A second, independent SQLite handle on the same file. BEGIN EXCLUSIVE holds a lock that
    // keeps the fixture's connection from reading until the ROLLBACK below.
    ASSERT_EQ(sqlite3_open(file.path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(errorOf("select count(*) from ven.caixa"),
              "Unable to read the database catalogue: database is locked");
    // Releasing the lock and closing the handle lets the same query succeed afterwards with the
    // four boxes.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(single("select count(*) from ven.caixa"), "4");
}

// A server's failure reads as Oracle's; what the server reported of it (its
// SQLSTATE, texts and the PL/pgSQL lines it happened in) is the error's detail,
// never part of its message.
TEST_F(DialectFixture, AServersReportIsTheDetailOfItsErrorNotItsMessage) {
    // Only a server back end has a server report to check.
    if (!onPostgres()) {
        GTEST_SKIP() << "the embedded back end has no server to report";
    }
    // Runs the action and returns the EngineError's message and detail. It returns "<no error>"
    // with an empty detail when nothing is thrown; exceptions of any other type pass through.
    const auto failure = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const db::EngineError& error) {
            return std::pair<std::string, std::string>(error.what(), error.detail());
        }
        return std::pair<std::string, std::string>("<no error>", "");
    };
    // Only the ORA text becomes the message. The server's SQLSTATE, message and PL/pgSQL context
    // stay in the detail.
    const auto [raised, report] = failure([&] { query("BEGIN TESTE.FALHA; END;")->execSQL(); });
    EXPECT_EQ(raised, "ORA-20001: CTB_ONLINE falhou");
    // rfind with position 0 is a starts-with test: the detail must begin with the SQLSTATE and the
    // raised text.
    EXPECT_EQ(report.rfind("P0001: ORA-20001: CTB_ONLINE falhou\n", 0), 0u) << report;
    EXPECT_NE(report.find("CONTEXT: PL/pgSQL function teste.falha() line 1 at RAISE"),
              std::string::npos)
        << report;

    // adminUri() is dereferenced, so it must yield a value whenever the tests run on a server.
    const auto admin = *pgtest::adminUri();
    // Two failed logins: a database that does not exist on a reachable server, and a host given as
    // a percent-encoded path, which PostgreSQL connection URIs read as a Unix socket directory.
    // That is why the detail names the socket file in that missing folder.
    const struct {
        std::string server;
        const char* message;
        const char* reported;
    } logins[] = {
        {pgtest::uriOfDatabase(admin, "vorda_no_such_plant"),
         "ORA-12514: TNS:listener does not currently know of service requested in connect "
         "descriptor",
         "database \"vorda_no_such_plant\" does not exist"},
        {"postgresql://%2Fnonexistent-vorda-folder/plant", "ORA-12541: TNS:no listener",
         "/nonexistent-vorda-folder/.s.PGSQL.5432"},
    };
    for (const auto& login : logins) {
        // Each login uses its own session, so a failed open leaves the fixture's connection as it
        // was.
        db::EngineSession other("OtherLogin");
        const auto [message, detail] = failure([&] {
            other.openDatabase({"SERVER NAME=" + login.server, "USER NAME=JOAO", "PASSWORD=joao"});
        });
        EXPECT_EQ(message, login.message) << login.server;
        // Only a fragment of the server's text is required in the detail; the rest of it may vary.
        EXPECT_NE(detail.find(login.reported), std::string::npos) << detail;
    }
}

TEST_F(DialectFixture, ImplicitConversionsFollowOracle) {
    // The text '2' is converted to the number column's type. Comparing dates with text reads the
    // text as a DD/MM/YYYY date, while LIKE and UPPER turn the date into text.
    EXPECT_EQ(single("select count(*) from ven.pedido where seq = '2'"), "1");
    EXPECT_EQ(single("select seq from ven.pedido where emissao = '16/03/2023'"), "2");
    EXPECT_EQ(single("select count(*) from ven.pedido where to_char(emissao) like '%/03/2023'"),
              "4");
    EXPECT_EQ(single("select seq from ven.pedido where emissao like '17/03/%'"), "3");
    // UPPER makes the dates texts, so MAX compares texts, and "18/03/2023" is the largest
    // DD/MM/YYYY text among the four orders.
    EXPECT_EQ(single("select max(upper(emissao)) from ven.pedido"), "18/03/2023");
    // Comparison of text with numbers is numeric, not textual.
    EXPECT_EQ(single("select count(*) from dual where '10' > 9"), "1");
}

TEST_F(DialectFixture, DateParametersCompareWithDatesAndDateTexts) {
    // Date parameters are set as day serial numbers. Adding 0.99999 to :ATE stretches the range to
    // just before the end of that day, so an emission on the later day still matches.
    auto q =
        query("select seq from ven.pedido where emissao between :DE and :ATE + 0.99999 order by 1");
    q->paramByName("DE").setDate(45001);
    q->paramByName("ATE").setDate(45002);
    EXPECT_EQ(rows(*q), (Rows{"2", "3"}));

    // A DD/MM/YYYY text compared with date parameters becomes a date.
    auto t = query(
        "select seq from (select seq, to_char(emissao, 'DD/MM/YYYY') dia from ven.pedido) t"
        " where t.dia between :DE and :ATE order by 1");
    // Here the column is DD/MM/YYYY text produced by TO_CHAR, and the date parameters make BETWEEN
    // read it as a date. Lower-case parameter names find :DE and :ATE.
    t->paramByName("de").setDate(45001);
    t->paramByName("ate").setDate(45002);
    EXPECT_EQ(rows(*t), (Rows{"2", "3"}));
}

TEST_F(DialectFixture, OrderingPutsNullsLastAscendingAndFirstDescending) {
    // Ascending puts the null romaneio last; descending by position 1 puts it first.
    EXPECT_EQ(rows("select romaneio from ven.pedido order by romaneio"),
              (Rows{"10", "20", "30", "~"}));
    EXPECT_EQ(rows("select romaneio from ven.pedido order by 1 desc"),
              (Rows{"~", "30", "20", "10"}));
}

TEST_F(DialectFixture, LikeIsCaseSensitive) {
    // 'mercado%' does not match "Mercado Sul" because LIKE compares case, and UPPER must also turn
    // 'ç' into 'Ç' for the second pattern to match.
    EXPECT_EQ(single("select count(*) from fin.cliente where nome like 'mercado%'"), "0");
    EXPECT_EQ(single("select count(*) from fin.cliente where upper(nome) like 'AÇOUGUE%'"), "1");
}

TEST_F(DialectFixture, ParametersMatchWithoutRegardToCaseAndMayBeNumbers) {
    // The two :1 references are one parameter, found under the name "1". Its text "200" is
    // compared numerically with codigo and with :Lim set to 10.
    auto q = query("SELECT nome FROM fin.cliente WHERE codigo = :1 and :1 > :Lim");
    q->paramByName("1").setText("200");
    q->paramByName("LIM").setFloat(10);
    EXPECT_EQ(rows(*q), (Rows{"Mercado Sul"}));
}

// An empty text bound as a parameter is a null, as '' written in the statement.
TEST_F(DialectFixture, AnEmptyTextParameterIsNull) {
    // :v appears twice and is bound once. The empty text makes both NVL and IS NULL treat it as
    // null.
    auto q = query(
        "SELECT nvl(:v, 'nulo'), nvl2_test FROM (SELECT 1 nvl2_test FROM dual)"
        " WHERE :v IS NULL");
    q->paramByName("V").setText("");
    EXPECT_EQ(rows(*q), (Rows{"nulo|1"}));
}

TEST_F(DialectFixture, CorrelatedExistsAndScalarSubqueries) {
    // The EXISTS keeps only orders with boxes, and the scalar subquery reads each order's client
    // name.
    EXPECT_EQ(
        rows("select p.seq, (select c.nome from fin.cliente c where c.codigo = p.cliente) nome"
             "  from ven.pedido p"
             " where exists (select 1 from ven.caixa x where x.pedido = p.seq)"
             "   and p.seq in (1, 3) order by 1"),
        (Rows{"1|Açougue Central", "3|Mercado Sul"}));
}

// A scalar subquery gives its only row's value, null without rows, and fails at a
// second row, wherever it stands; one that aggregates gives its one row, and one
// whose ROWNUM keeps a single row gives that row.
TEST_F(DialectFixture, AScalarSubqueryWithMoreThanOneRowIsAnError) {
    // Order 1 has two boxes, so any scalar subquery over its boxes fails, whether in the select
    // list or in WHERE.
    const std::string tooMany = "ORA-01427: single-row subquery returns more than one row";
    EXPECT_EQ(
        errorOf("select (select x.peso from ven.caixa x where x.pedido = p.seq) from ven.pedido p"
                " where p.seq = 1"),
        tooMany);
    EXPECT_EQ(errorOf("select p.seq from ven.pedido p"
                      " where 20.5 = (select x.peso from ven.caixa x where x.pedido = p.seq)"),
              tooMany);
    // The BETWEEN leaves order 1 one box, 20.5, and order 2 none, which gives null rather than an
    // error.
    EXPECT_EQ(rows("select p.seq, (select x.peso from ven.caixa x where x.pedido = p.seq"
                   " and x.peso between 20 and 20.9) peso from ven.pedido p where p.seq in (1, 2) "
                   "order by 1"),
              (Rows{"1|20.5", "2|~"}));
    EXPECT_EQ(single("select (select sum(x.peso) from ven.caixa x where x.pedido = 1) from dual"),
              "40");
    // The inner view sorts order 1's two boxes and ROWNUM = 1 keeps the lighter one, 19.5. ROWNUM
    // <= 2 below keeps two rows and fails.
    EXPECT_EQ(single("select (select x.peso from (select peso from ven.caixa where pedido = 1"
                     " order by peso) x where rownum = 1) from dual"),
              "19.5");
    EXPECT_EQ(errorOf("select (select x.peso from ven.caixa x where rownum <= 2) from dual"),
              tooMany);
}

TEST_F(DialectFixture, SumsAreDecimal) {
    // Sums are decimal: order 1's two boxes total 40, and adding 0.1 prints exactly "40.1".
    EXPECT_EQ(single("select sum(peso) + 0.1 from ven.caixa where pedido = 1"), "40.1");
    // Three rows of 0.1 sum to exactly 0.3, with no binary-fraction remainder in the text.
    EXPECT_EQ(single("select sum(0.1) from ven.caixa where pedido <> 2"), "0.3");
}

TEST_F(DialectFixture, InlineViewsWithoutAliasAndSearchWrappers) {
    // An inline view without an alias may follow FROM with no space before "(" and before ORDER
    // BY.
    EXPECT_EQ(rows("select * from(\nselect codigo, '('||to_char(codigo,'09')||') '||nome nome from "
                   "fin.cliente\n"
                   ")order by nome"),
              (Rows{"100|(###) Açougue Central", "200|(###) Mercado Sul"}));  // wider than '09'
    // A wrapper with comments between its clauses filters and sorts on the inner query's quoted
    // aliases, which keep their case.
    EXPECT_EQ(rows("SELECT * FROM (\nselect codigo \"Código\", nome \"Nome\" from fin.cliente "
                   "order by 1\n)\n"
                   "/* Clausula WHERE */\nWHERE \"Nome\" LIKE 'Merc%'\n/* Clausula ORDER BY */\n"
                   "ORDER BY \"Código\""),
              (Rows{"200|Mercado Sul"}));
    // The bare table name, written without its schema, can qualify its column.
    EXPECT_EQ(single("select count(*) from fin.cliente where cliente.codigo = 100"), "1");
}

TEST_F(DialectFixture, DivisionByZeroIsAnError) {
    EXPECT_EQ(errorOf("select 1 / 0 from dual"), "ORA-01476: divisor is equal to zero");
    // Only a point is read as the decimal separator here, so '1,5' is an invalid number.
    EXPECT_EQ(errorOf("select to_number('1,5') from dual"), "ORA-01722: invalid number");
}

// A wrong date format is an error of the call that reads it, not of the
// statement: a branch that never runs or a query without rows raises nothing.
TEST_F(DialectFixture, AWrongDateFormatFailsOnlyWhereItIsRead) {
    // Reading the bad format fails, but below neither a CASE branch that is not taken nor a query
    // without rows evaluates it, so no error is raised.
    EXPECT_EQ(errorOf("select to_char(sysdate, 'XYZ') from dual"),
              "ORA-01821: date format not recognized");
    EXPECT_EQ(single("select nvl(case when 1 = 0 then to_char(sysdate, 'XYZ') end, 'none') "
                     "from dual"),
              "none");
    EXPECT_EQ(single("select to_char(sysdate, 'XYZ') from dual where 1 = 0"), "<no row>");
}

TEST_F(DialectFixture, DeleteWithoutFromAndRowid) {
    // DELETE without FROM. Binding p = 1 removes order 1's two boxes, leaving 2 of the 4.
    auto del = query("delete ven.caixa where pedido = :p");
    del->paramByName("p").setFloat(1);
    del->execSQL();
    EXPECT_EQ(single("select count(*) from ven.caixa"), "2");
    // Every remaining row has a non-null ROWID that COUNT can read.
    EXPECT_EQ(single("select count(rowid) from ven.caixa where rowid is not null"), "2");
}

TEST_F(DialectFixture, SessionDateFormatIsPerConnection) {
    // Afterwards TO_DATE and TO_CHAR without a format use YYYY-MM-DD. The format is kept in the
    // connection's state, where the last check reads it.
    query("ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'")->execSQL();
    EXPECT_EQ(single("select to_char(to_date('2023-03-15')) from dual"), "2023-03-15");
    EXPECT_EQ(database.connection().state().dateFormat, "YYYY-MM-DD");
}

}  // namespace
