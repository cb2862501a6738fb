#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "support/TempDatabase.h"

namespace {

constexpr const char* kFixture = R"(
create table item (
  code NUMBER(10), qty INTEGER, name VARCHAR2(40), made DATE, stamp DATETIME, photo BLOB);
insert into item values (1, 10, 'Costela', 45000, 45000.25, x'424D');
insert into item values (2, 20, 'Picanha', 45001, 45001.5, null);
insert into item values (3, null, null, null, null, null);
)";

// The temporary files of buffered rows this process holds open (Linux).
int openRowFiles() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(entry.path(), error).string();
        count += target.find("vorda-rows-") != std::string::npos;
    }
    return count;
}

class QueryComponent : public testing::Test {
protected:
    TempDatabase file{kFixture};
    db::EngineSession session{"Test"};
    db::Database database{session};
    db::Query query{session};

    void SetUp() override {
        database.setDatabaseName("Data_Base");
        database.setParams({"SERVER NAME=" + file.path()});
        query.setDatabaseName("Data_Base");
    }

    std::vector<std::string> column(const std::string& name) {
        std::vector<std::string> values;
        for (query.first(); !query.eof(); query.next()) {
            values.push_back(query.fieldByName(name).asString());
        }
        return values;
    }
};

TEST_F(QueryComponent, FieldsCarryTheirTypesAndRealNulls) {
    query.sql().add("select code, qty, name, made, stamp, photo, qty * 1.5 half from item");
    query.sql().add("order by code");
    query.open();
    const std::vector<std::pair<const char*, db::FieldType>> expected = {
        {"code", db::FieldType::Float},     {"qty", db::FieldType::Integer},
        {"name", db::FieldType::Text},      {"made", db::FieldType::Date},
        {"stamp", db::FieldType::DateTime}, {"photo", db::FieldType::Blob},
        {"half", db::FieldType::Float}};
    for (const auto& [name, type] : expected) {
        EXPECT_EQ(query.fieldByName(name).dataType(), type) << name;
    }
    EXPECT_EQ(query.fieldByName("STAMP").asDateTime(), 45000.25);
    EXPECT_EQ(query.fieldByName("photo").asBlob(), (db::Blob{'B', 'M'}));
    EXPECT_EQ(query.fieldByName("half").asFloat(), 15);

    ASSERT_TRUE(query.moveTo(2));
    for (const auto& [name, type] : expected) {
        if (std::string(name) != "code") {
            EXPECT_TRUE(query.fieldByName(name).isNull()) << name;
        }
    }
    EXPECT_EQ(query.fieldByName("qty").asInteger(), 0);
    EXPECT_EQ(query.fieldByName("name").asString(), "");
}

TEST_F(QueryComponent, NavigatesAndCountsRows) {
    query.sql().setText("select code from item\r\norder by code desc");
    query.open();
    EXPECT_EQ(query.fetchedCount(), 1u);  // rows are read as they are needed
    EXPECT_EQ(column("CODE"), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.fieldByName("code").asInteger(), 1);  // stays on the last row
    EXPECT_EQ(query.recordCount(), 3u);
    query.first();
    EXPECT_FALSE(query.eof());
    EXPECT_EQ(query.fieldByName("code").asInteger(), 3);
}

TEST_F(QueryComponent, WalkedAgainTheRowsReadTheSame) {
    for (std::size_t limit : {db::RowBuffer::kDefaultMemoryLimit, std::size_t{0}}) {
        SCOPED_TRACE("row memory limit " + std::to_string(limit));
        query.setRowMemoryLimit(limit);
        query.sql().setText("select code, qty, name, made, stamp, photo from item order by code");
        query.open();
        const auto walk = [this] {
            std::vector<std::vector<db::Variant>> rows;
            for (; !query.eof(); query.next()) {
                rows.emplace_back();
                for (const auto& field : query.fields()) {
                    rows.back().push_back(field.value());
                }
            }
            return rows;
        };
        const auto fetched = walk();
        ASSERT_EQ(fetched.size(), 3u);
        EXPECT_EQ(fetched[0][5], db::Variant(db::Blob{'B', 'M'}));
        query.next();  // past the end stays at the end, on the last row
        EXPECT_TRUE(query.eof());
        EXPECT_EQ(query.fieldByName("code").asInteger(), 3);
        query.first();
        EXPECT_EQ(walk(), fetched);
        ASSERT_TRUE(query.moveTo(1));
        EXPECT_EQ(query.recNo(), 1u);
        EXPECT_EQ(query.fieldByName("name").asString(), "Picanha");
        EXPECT_EQ(openRowFiles(), limit == 0 ? 1 : 0);
        query.close();
        EXPECT_EQ(openRowFiles(), 0);
    }
}

TEST_F(QueryComponent, EmptyResultIsAtEofWithNullFields) {
    query.sql().add("select code from item where code > 99");
    query.open();
    EXPECT_TRUE(query.eof());
    EXPECT_TRUE(query.isEmpty());
    EXPECT_EQ(query.recordCount(), 0u);
    EXPECT_TRUE(query.fieldByName("code").isNull());
}

TEST_F(QueryComponent, ChangingTheStatementClosesTheQuery) {
    query.sql().add("select code from item");
    query.open();
    ASSERT_TRUE(query.active());
    query.sql().add("where code = 2");
    EXPECT_FALSE(query.active());
    query.open();
    EXPECT_EQ(query.recordCount(), 1u);
    query.sql().set(1, "where code = 3");
    EXPECT_FALSE(query.active());
}

TEST_F(QueryComponent, ARepeatedNameBindsOneValue) {
    query.sql().add("select code from item where code = :K or qty = :k * 10 order by code");
    ASSERT_EQ(query.params().size(), 1u);
    query.paramByName("k").setFloat(2);
    query.open();
    EXPECT_EQ(column("code"), (std::vector<std::string>{"2"}));
}

TEST_F(QueryComponent, NumericNamesAreParametersToo) {
    query.sql().add("SELECT name FROM item WHERE code = :1");
    query.paramByName("1").setText("1");
    query.open();
    EXPECT_EQ(query.fieldByName("NAME").asString(), "Costela");
}

TEST_F(QueryComponent, ValuesSurviveAStatementChangeForTheSameName) {
    query.sql().add("select name from item where code = :code");
    query.paramByName("CODE").setInteger(2);
    query.sql().add("and name is not null");
    query.open();
    EXPECT_EQ(query.fieldByName("name").asString(), "Picanha");
}

TEST_F(QueryComponent, AnUnboundParameterIsAnError) {
    query.sql().add("select name from item where code = :code");
    EXPECT_THROW(query.open(), db::EngineError);
    EXPECT_FALSE(query.active());
    EXPECT_THROW(query.paramByName("other"), db::EngineError);
}

TEST_F(QueryComponent, TypedParametersReachTheDatabase) {
    query.sql().add("select count(*) n from item where made between :de and :ate and stamp < :ts");
    query.paramByName("de").setDate(45000.9);  // a date drops its time of day
    query.paramByName("ate").setDate(45001);
    query.paramByName("ts").setDateTime(45001.5);
    query.open();
    EXPECT_EQ(query.fieldByName("n").asInteger(), 1);
}

TEST_F(QueryComponent, NullParameterComparesAsUnknown) {
    query.sql().add("select count(*) n from item where qty = :q");
    query.paramByName("q").setNull(db::FieldType::Integer);
    query.open();
    EXPECT_EQ(query.fieldByName("n").asInteger(), 0);
}

TEST_F(QueryComponent, OpenNeedsAStatementThatReturnsRows) {
    query.sql().add("update item set qty = qty + 1 where code = 1");
    EXPECT_THROW(query.open(), db::EngineError);
    query.execSQL();
    query.sql().setText("select qty from item where code = 1");
    query.open();
    EXPECT_EQ(query.fieldByName("qty").asInteger(), 11);
}

TEST_F(QueryComponent, DatabaseErrorsCarryTheEngineMessage) {
    query.sql().add("select missing from nowhere");
    try {
        query.open();
        FAIL();
    } catch (const db::EngineError& error) {
        EXPECT_STREQ(error.what(), "no such table: nowhere");
    }
    EXPECT_THROW(query.fieldByName("x"), db::EngineError);
}

TEST_F(QueryComponent, ClosingTheDatabaseClosesItsQueries) {
    query.sql().add("select code from item");
    query.open();
    database.close();
    EXPECT_FALSE(query.active());
    query.open();  // logs in again
    EXPECT_TRUE(query.active());
}

TEST_F(QueryComponent, FieldsHaveDisplayLabels) {
    query.sql().add("select code \"Código\" from item");
    query.open();
    auto& field = query.fieldByName("código");
    EXPECT_EQ(field.displayLabel(), "Código");
    field.setDisplayLabel("Cód.");
    EXPECT_EQ(field.displayLabel(), "Cód.");
}

}  // namespace
