#pragma once

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/db/Driver.h"
#include "platform/db/SqliteHandles.h"

namespace oracle {

class Catalog;

// Translates one SQLite connection's Oracle statements: parse, resolve against
// the database's catalogue, generate SQLite. The most recent translations are
// kept by statement text and parameter types; a change of the database's schema
// empties the cache. It keeps statements of its own on `raw`, which must stay open
// while the translator lives: a connection drops its translator before it closes.
class OracleTranslator : public db::StatementTranslator {
public:
    explicit OracleTranslator(sqlite3* raw);
    ~OracleTranslator() override;
    OracleTranslator(const OracleTranslator&) = delete;
    OracleTranslator& operator=(const OracleTranslator&) = delete;

    std::shared_ptr<const db::TranslatedStatement> translate(
        std::string_view sql, const db::ParameterTypes& types) override;

private:
    static constexpr std::size_t kCacheSize = 512;

    int schemaVersion();
    void remember(std::string key, std::shared_ptr<const db::TranslatedStatement> translated);

    sqlite3* raw_;
    std::unique_ptr<Catalog> catalog_;
    db::StatementPtr versionStatement_;
    int cachedVersion_ = -2;
    std::unordered_map<std::string, std::shared_ptr<const db::TranslatedStatement>> cache_;
    std::list<std::string> order_;
};

}  // namespace oracle
