#include <gtest/gtest.h>

#include "platform/db/EngineError.h"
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

// A value taken from outside becomes one line: a control character in it, which
// would start a line of its own ("MMAP SIZE=-1") or hide in one, is refused.
TEST(ParameterList, SetRefusesControlCharactersInNamesAndValues) {
    const struct {
        const char* name;
        std::string value;
        bool refused;
    } cases[] = {
        {"USER NAME", "GERENTE\nMMAP SIZE=-1", true},
        {"USER NAME", "GERENTE\r\nMMAP SIZE=-1", true},
        {"SERVER NAME", "plant.db\rUSER NAME=VORDA$ADMIN", true},
        {"PASSWORD", "ab\tc", true},
        {"PASSWORD", std::string("ab\0c", 4), true},
        {"LANGUAGE", "\x1b[2J", true},
        {"LANGUAGE", "2\x7f", true},
        {"USER\nNAME", "GERENTE", true},
        {"USER NAME", "JOSÉ DA SILVA", false},
        {"PASSWORD", "a=b;c d", false},
    };
    for (const auto& c : cases) {
        db::ParameterList list;
        if (c.refused) {
            EXPECT_THROW(list.set(c.name, c.value), db::EngineError) << c.value;
            EXPECT_TRUE(list.empty());
        } else {
            list.set(c.name, c.value);
            EXPECT_EQ(list.value(c.name), c.value);
        }
    }
}

// A URI's password, in its user information or as its parameter, percent-escaped
// or not: found, and shown as *** wherever the URI appears in a text.
TEST(ServerNames, APasswordInAUriIsFoundAndNeverShown) {
    const struct {
        const char* text;
        bool carries;
        const char* shown;
    } cases[] = {
        {"postgresql://ana:S3nha@host/plant", true, "postgresql://ana:***@host/plant"},
        {"postgresql://ana:S3%ZZnha@[::1/plant", true, "postgresql://ana:***@[::1/plant"},
        {"in URI: \"postgresql://ana:S3nha@[::1/db\"", true,
         "in URI: \"postgresql://ana:***@[::1/db\""},
        {"postgresql://ana@host/plant?password=S3nha&x=1", true,
         "postgresql://ana@host/plant?password=***&x=1"},
        {"postgresql:///plant?host=%2Ftmp&pass%77ord=S3nha", true,
         "postgresql:///plant?host=%2Ftmp&pass%77ord=***"},
        {"postgresql://ana:@host/plant", false, "postgresql://ana:@host/plant"},
        {"postgresql://ana@%2Ftmp%2Fpg:5432/plant", false,
         "postgresql://ana@%2Ftmp%2Fpg:5432/plant"},
        {"postgresql://host:5432/a@b", false, "postgresql://host:5432/a@b"},
        {"/var/lib/vorda/plant.db", false, "/var/lib/vorda/plant.db"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db::carriesPassword(c.text), c.carries) << c.text;
        EXPECT_EQ(db::withoutPasswords(c.text), c.shown);
    }
}

}  // namespace
