#include <gtest/gtest.h>

#include "platform/db/ParameterList.h"
#include "platform/db/ParameterScanner.h"

namespace {

using Names = std::vector<std::string>;

struct ScanCase {
    const char* sql;
    Names names;
};

void PrintTo(const ScanCase& c, std::ostream* out) {
    *out << c.sql;
}

class ParameterScanCases : public testing::TestWithParam<ScanCase> {};

TEST_P(ParameterScanCases, FindsTheStatementsParameters) {
    EXPECT_EQ(db::distinctParameterNames(GetParam().sql), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, ParameterScanCases,
    testing::Values(
        ScanCase{"select * from t where a = :A and b = :b", {"A", "B"}},
        ScanCase{"select * from t where a = :x or b = :X", {"X"}},  // one name, one value
        ScanCase{"SELECT v FROM t WHERE k = :1", {"1"}},
        ScanCase{"select ':NOT' from t where c = 'it''s :no'", {}},
        ScanCase{"select \"a:b\" from t -- :NOPE\nwhere x = :YES", {"YES"}},
        ScanCase{"select /* :NOPE */ 1 from dual where d between :DE and :ATE", {"DE", "ATE"}},
        ScanCase{"BEGIN x := 1; P(:empresa); END;", {"EMPRESA"}},
        ScanCase{"select 1 from t where a = :COD_$#", {"COD_$#"}},
        ScanCase{"select 'unterminated :X", {}}));

TEST(ParameterScanner, NumbersDistinctNamesInOrder) {
    std::vector<std::string> names;
    EXPECT_EQ(db::numberParameters("a=:b and c=:d and e=:B", names), "a=?1 and c=?2 and e=?1");
    EXPECT_EQ(names, (Names{"B", "D"}));
}

TEST(ParameterList, ReadsFirstOfDuplicateNamesWithoutRegardToCase) {
    const auto list =
        db::ParameterList::fromText("LANGUAGE=2\r\nlanguage=3\r\nEMPTY=\r\nNOEQUALS\r\n");
    EXPECT_EQ(list.lines().size(), 4u);
    EXPECT_EQ(list.find("Language"), "2");
    EXPECT_EQ(list.find("EMPTY"), "");
    EXPECT_EQ(list.find("NOEQUALS"), std::nullopt);
    EXPECT_EQ(list.find("MISSING"), std::nullopt);
}

TEST(ParameterList, TextEndsEveryLineWithCrLf) {
    EXPECT_EQ(db::ParameterList::fromText("A=1\nB=2").text(), "A=1\r\nB=2\r\n");
    EXPECT_EQ(db::ParameterList::fromText("").text(), "");
    EXPECT_TRUE(db::ParameterList::fromText("").empty());
}

TEST(ParameterList, ValuesMayHoldEqualsSigns) {
    db::ParameterList list{"PASSWORD=a=b"};
    EXPECT_EQ(list.value("PASSWORD"), "a=b");
    list.set("password", "c");
    EXPECT_EQ(list.lines(), (Names{"password=c"}));
}

}  // namespace
