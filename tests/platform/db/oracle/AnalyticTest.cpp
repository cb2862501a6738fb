// Analytic functions over the orders of the fixture:
//   SEQ ROMANEIO CLIENTE
//     1       10     100
//     2       20     100
//     3     null     200
//     4       30     999
// Each case lists the function's value for orders 1 to 4. Oracle orders nulls
// last ascending and first descending; an ORDER BY without a window means RANGE
// BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW, so rows of equal value (peers)
// share their result.

#include "ScalarSemantics.h"

namespace {

using Rows = std::vector<std::string>;

// One parameterized case: a select-list expression and its expected text for each order, listed by
// SEQ from 1 to 4, with ~ standing for null.
struct AnalyticCase {
    const char* expression;
    Rows bySeq;
};

// Lets gtest name a failing case by its SQL expression instead of printing the struct's raw bytes.
void PrintTo(const AnalyticCase& c, std::ostream* out) {
    *out << c.expression;
}

class AnalyticFunctions : public DialectFixture,
                          public testing::WithParamInterface<AnalyticCase> {};

// The outer query orders by p.seq whatever order the window uses, so the n-th expected value
// always belongs to order n.
TEST_P(AnalyticFunctions, GiveOraclesValuePerRow) {
    EXPECT_EQ(
        rows(std::string("select ") + GetParam().expression + " from ven.pedido p order by p.seq"),
        GetParam().bySeq);
}

// Worked example: by ROMANEIO ascending the rows come as 10, 20, 30, null, that is orders 1, 2, 4,
// 3, so order 3 gets 4 and order 4 gets 3. By CLIENTE, orders 1 and 2 share 100: rank gives both 1
// and skips to 3, while dense_rank goes on with 2. percent_rank is (rank - 1) / (rows - 1), so
// order 3 gets 2/3. cume_dist counts rows up to and including peers, 2/4 = 0.5. ntile(3) over four
// rows gives the extra row to the first bucket.
INSTANTIATE_TEST_SUITE_P(
    Ranking, AnalyticFunctions,
    testing::Values(
        AnalyticCase{"row_number() over (order by romaneio)", {"1", "2", "4", "3"}},
        AnalyticCase{"row_number() over (order by romaneio desc)", {"4", "3", "1", "2"}},
        AnalyticCase{"row_number() over (order by romaneio nulls first)", {"2", "3", "1", "4"}},
        AnalyticCase{"row_number() over (partition by cliente order by seq desc)",
                     {"2", "1", "1", "1"}},
        AnalyticCase{"rank() over (order by cliente)", {"1", "1", "3", "4"}},
        AnalyticCase{"dense_rank() over (order by cliente)", {"1", "1", "2", "3"}},
        AnalyticCase{"percent_rank() over (order by cliente)",
                     {"0", "0", "0.666666666666667", "1"}},
        AnalyticCase{"cume_dist() over (order by cliente)", {"0.5", "0.5", "0.75", "1"}},
        AnalyticCase{"ntile(2) over (order by seq)", {"1", "1", "2", "2"}},
        AnalyticCase{"ntile(3) over (order by seq)", {"1", "1", "2", "3"}}));

// Worked examples: RANGE 100 PRECEDING over CLIENTE lets order 3 (200) reach back to 100 and sum
// orders 1 to 3 to 6, while order 4 (999) reaches only 899 and sums itself, 4. ROWS 1 PRECEDING
// AND 1 FOLLOWING gives order 3 the sum 2 + 3 + 4 = 9. ROWS 1 PRECEDING averages each row with the
// one before it, so order 3 gets (2 + 3) / 2 = 2.5. count(romaneio) skips order 3's null and
// counts 3. ratio_to_report divides by the partition's sum, 1/10 = 0.1, and gives null when that
// sum is 0.
INSTANTIATE_TEST_SUITE_P(
    Aggregates, AnalyticFunctions,
    testing::Values(
        AnalyticCase{"count(*) over (partition by cliente)", {"2", "2", "1", "1"}},
        AnalyticCase{"count(romaneio) over ()", {"3", "3", "3", "3"}},
        AnalyticCase{"sum(seq) over (order by seq)", {"1", "3", "6", "10"}},
        // Orders 1 and 2 are peers by client: each sees both.
        AnalyticCase{"sum(seq) over (order by cliente)", {"3", "3", "6", "10"}},
        AnalyticCase{"sum(seq) over (order by cliente rows unbounded preceding)",
                     {"1", "3", "6", "10"}},
        AnalyticCase{"sum(seq) over (order by seq rows between 1 preceding and 1 following)",
                     {"3", "6", "9", "7"}},
        AnalyticCase{"avg(seq) over (order by seq rows 1 preceding)", {"1", "1.5", "2.5", "3.5"}},
        AnalyticCase{"sum(seq) over (order by cliente range between 100 preceding and current row)",
                     {"3", "3", "6", "4"}},
        AnalyticCase{"max(romaneio) over (partition by cliente)", {"20", "20", "~", "30"}},
        AnalyticCase{"min(seq) over (order by seq desc rows between current row and unbounded "
                     "following)",
                     {"1", "1", "1", "1"}},
        AnalyticCase{"ratio_to_report(seq) over ()", {"0.1", "0.2", "0.3", "0.4"}},
        AnalyticCase{"ratio_to_report(seq) over (partition by cliente)",
                     {"0.333333333333333", "0.666666666666667", "1", "1"}},
        AnalyticCase{"ratio_to_report(seq - seq) over ()", {"~", "~", "~", "~"}}));

// lag(seq, 2, 0) looks two rows back, so orders 1 and 2 fall outside and take 0. Partitioned by
// CLIENTE, only order 1 has a later row in its partition; the other orders get null. With ROMANEIO
// descending, order 3's null comes first and heads every row's window, so first_value respecting
// nulls is null throughout.
INSTANTIATE_TEST_SUITE_P(
    Offsets, AnalyticFunctions,
    testing::Values(
        AnalyticCase{"lag(seq) over (order by seq)", {"~", "1", "2", "3"}},
        AnalyticCase{"lag(seq, 2, 0) over (order by seq)", {"0", "0", "1", "2"}},
        // The default stands only for rows beyond the partition, not for nulls.
        AnalyticCase{"lead(romaneio, 1, '0') over (order by seq)", {"20", "~", "30", "0"}},
        AnalyticCase{"lead(seq) over (partition by cliente order by seq)", {"2", "~", "~", "~"}},
        AnalyticCase{"first_value(seq) over (partition by cliente order by seq desc)",
                     {"2", "2", "3", "4"}},
        // The default window ends at the current row.
        AnalyticCase{"last_value(seq) over (order by seq)", {"1", "2", "3", "4"}},
        AnalyticCase{"last_value(seq) over (order by seq rows between unbounded preceding and "
                     "unbounded following)",
                     {"4", "4", "4", "4"}},
        AnalyticCase{"first_value(romaneio) respect nulls over (order by romaneio desc)",
                     {"~", "~", "~", "~"}}));

TEST_F(DialectFixture, AnalyticFunctionsStandInTheSelectListAndOrderBy) {
    // Worked example: by CLIENTE descending then SEQ, the row numbers go 1 to order 4 (999), 2 to
    // order 3 (200), then 3 and 4 to orders 1 and 2, so sorting by them yields 4, 3, 1, 2.
    EXPECT_EQ(rows("select seq from ven.pedido order by row_number() over (order by cliente desc,"
                   " seq)"),
              (Rows{"4", "3", "1", "2"}));
    // The window is computed inside the subquery, so the outer WHERE may filter on n, which a
    // window function written in WHERE itself may not do. EMISSAO rises with SEQ, so the two
    // latest are orders 4 and 3.
    EXPECT_EQ(rows("select seq, n from (select seq, row_number() over (order by emissao desc) n"
                   " from ven.pedido) where n <= 2 order by n"),
              (Rows{"4|1", "3|2"}));
    // The window is computed after grouping and ranks by each group's count: client 100, with two
    // orders, comes first, then 200 and 999 tie on one and are split by CLIENTE.
    EXPECT_EQ(rows("select cliente, count(*), rank() over (order by count(*) desc, cliente)"
                   " from ven.pedido group by cliente order by 1"),
              (Rows{"100|2|1", "200|1|2", "999|1|3"}));
}

// LISTAGG joins the non-null values of a group in the order of WITHIN GROUP,
// with the delimiter between them (none when not given).
TEST_F(DialectFixture, ListaggJoinsAGroupInItsOwnOrder) {
    // Wraps a call in a select over ven.pedido and returns the first row's text. The optional
    // where text is appended as written, so it must begin with a blank.
    const auto listagg = [this](const std::string& call, const std::string& where = "") {
        return single("select " + call + " from ven.pedido" + where);
    };
    EXPECT_EQ(listagg("listagg(seq, ',') within group (order by seq)"), "1,2,3,4");
    // Ascending ROMANEIO puts order 3's null last, so 3 follows 4; descending puts it first.
    EXPECT_EQ(listagg("listagg(seq, ', ') within group (order by romaneio)"), "1, 2, 4, 3");
    EXPECT_EQ(listagg("listagg(seq, ', ') within group (order by romaneio desc)"), "3, 4, 2, 1");
    EXPECT_EQ(listagg("listagg(seq, ', ') within group (order by romaneio nulls first, seq)"),
              "3, 1, 2, 4");
    EXPECT_EQ(listagg("listagg(seq, ';') within group (order by cliente desc, seq desc)"),
              "4;3;2;1");
    EXPECT_EQ(listagg("listagg(romaneio, '-') within group (order by seq)"), "10-20-30");
    EXPECT_EQ(listagg("listagg(seq) within group (order by seq)"), "1234");
    // A null delimiter joins like no delimiter at all.
    EXPECT_EQ(listagg("listagg(seq, null) within group (order by seq)"), "1234");
    // Values are joined as stored, so order 1's two leading blanks stay, and orders with a null
    // OBS add nothing.
    EXPECT_EQ(listagg("listagg(obs, '|') within group (order by seq)"), "  nota um|três");
    EXPECT_EQ(listagg("listagg(distinct cliente, ',') within group (order by cliente)"),
              "100,200,999");
    // Dates are joined as text in the DD/MM/YYYY format the fixture sets for the session.
    EXPECT_EQ(listagg("listagg(emissao, ';') within group (order by seq)", " where seq <= 2"),
              "15/03/2023;16/03/2023");
    // When every value in the group is null, the result is null, shown as ~, not empty text.
    EXPECT_EQ(
        listagg("listagg(romaneio, ',') within group (order by seq)", " where romaneio is null"),
        "~");
    // Over no rows listagg gives null, and || treats null as empty text, so the row reads 0: with
    // nothing after it.
    EXPECT_EQ(listagg("count(*) || ':' || listagg(seq, ',') within group (order by seq)",
                      " where seq > 9"),
              "0:");
    // With GROUP BY each client's orders are joined on their own, here in descending SEQ.
    EXPECT_EQ(rows("select cliente, listagg(seq, ',') within group (order by seq desc) from "
                   "ven.pedido group by cliente order by cliente"),
              (Rows{"100|2,1", "200|3", "999|4"}));
    // Used as an analytic function, each row gets the whole list of its partition, in the order
    // set by WITHIN GROUP.
    EXPECT_EQ(rows("select listagg(seq, ',') within group (order by seq) over (partition by "
                   "cliente) from ven.pedido order by seq"),
              (Rows{"1,2", "1,2", "3", "4"}));
}

// Four values of 1500 characters plus three commas make 6003 characters, too long for the result.
// An analytic listagg may be partitioned but not ordered in OVER, since WITHIN GROUP already gives
// the order. ON OVERFLOW, and WITHIN GROUP on any other aggregate, are reported as unsupported
// rather than ignored.
INSTANTIATE_TEST_SUITE_P(
    Listagg, RefusedStatements,
    testing::Values(
        ErrorCase{"select listagg(lpad('x', 1500, 'x'), ',') within group (order by seq)"
                  " from ven.pedido",
                  "ORA-01489: result of string concatenation is too long"},
        ErrorCase{"select listagg(seq, ',') from ven.pedido", "ORA-02000: missing WITHIN keyword"},
        ErrorCase{"select listagg(seq, ',') within group (order by seq) over (order by seq)"
                  " from ven.pedido",
                  "ORA-30487: ORDER BY not allowed here"},
        ErrorCase{"select listagg(seq, ',' on overflow truncate) within group (order by seq)"
                  " from ven.pedido",
                  "Unsupported ON OVERFLOW clause at line 1, column 25"},
        ErrorCase{"select max(seq) within group (order by seq) from ven.pedido",
                  "Unsupported WITHIN GROUP for MAX"}));

// Ranking and offset functions need an ORDER BY inside OVER, while ratio_to_report must have none.
// A frame is refused on rank, as RANGE with an offset over two sort keys, as a frame starting
// after it ends, or without an ORDER BY. Window functions are refused in WHERE and HAVING.
// DISTINCT, IGNORE NULLS and KEEP are reported as unsupported, and errors tied to one spot give
// their line and column.
INSTANTIATE_TEST_SUITE_P(
    Analytic, RefusedStatements,
    testing::Values(
        ErrorCase{"select row_number() from dual",
                  "ORA-30484: missing window clause for this function: ROW_NUMBER"},
        ErrorCase{"select row_number() over () from dual",
                  "ORA-30485: missing ORDER BY expression in the window clause"},
        ErrorCase{"select lag(1) over (partition by 1) from dual",
                  "ORA-30485: missing ORDER BY expression in the window clause"},
        ErrorCase{"select ratio_to_report(1) over (order by 1) from dual",
                  "ORA-30487: ORDER BY not allowed here"},
        ErrorCase{"select rank() over (order by 1 rows unbounded preceding) from dual",
                  "ORA-30486: invalid window aggregation group in the window clause"},
        ErrorCase{"select sum(seq) over (order by seq, cliente range 1 preceding) from ven.pedido",
                  "ORA-30486: invalid window aggregation group in the window clause"},
        ErrorCase{"select sum(1) over (order by 1 rows between unbounded following and current "
                  "row) from dual",
                  "ORA-30486: invalid window aggregation group in the window clause at "
                  "line 1, column 37"},
        ErrorCase{"select sum(1) over (order by 1 rows 1 following) from dual",
                  "ORA-30486: invalid window aggregation group in the window clause at "
                  "line 1, column 37"},
        ErrorCase{"select sum(1) over (rows unbounded preceding) from dual",
                  "ORA-30485: missing ORDER BY expression in the window clause at line 1, "
                  "column 21"},
        ErrorCase{"select seq from ven.pedido where row_number() over (order by seq) = 1",
                  "ORA-30483: window functions are not allowed here"},
        ErrorCase{"select cliente from ven.pedido group by cliente having rank() over (order by "
                  "cliente) = 1",
                  "ORA-30483: window functions are not allowed here"},
        ErrorCase{"select count(distinct cliente) over () from ven.pedido",
                  "Unsupported DISTINCT in an analytic function at line 1, column 32"},
        ErrorCase{"select lag(seq) ignore nulls over (order by seq) from ven.pedido",
                  "Unsupported IGNORE NULLS at line 1, column 17"},
        ErrorCase{"select first_value(seq ignore nulls) over (order by seq) from ven.pedido",
                  "Unsupported IGNORE NULLS at line 1, column 24"},
        ErrorCase{"select max(seq) keep (dense_rank last order by cliente) from ven.pedido",
                  "Unsupported KEEP clause at line 1, column 17"}));

}  // namespace
