#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

// The PostgreSQL cluster that `make test` starts for the suite (scripts/pg-cluster.sh,
// a CTest fixture). Tests on it run with VORDA_TEST_POSTGRES naming the folder
// that holds its administrator's conninfo; a test run by hand may instead name a
// server of its own in VORDA_PG_TEST_CONNINFO.
namespace pgtest {

inline bool requested() {
    return std::getenv("VORDA_TEST_POSTGRES") || std::getenv("VORDA_PG_TEST_CONNINFO");
}

// The administrator's URI, or nothing when no cluster runs.
inline std::optional<std::string> adminUri() {
    if (const char* given = std::getenv("VORDA_PG_TEST_CONNINFO")) {
        return std::string(given);
    }
    const char* state = std::getenv("VORDA_TEST_POSTGRES");
    if (!state) {
        return std::nullopt;
    }
    std::ifstream in(std::string(state) + "/conninfo");
    std::string uri;
    if (!std::getline(in, uri) || uri.empty()) {
        return std::nullopt;
    }
    return uri;
}

// The URI of another database of the same server.
inline std::string uriOfDatabase(const std::string& adminUri, const std::string& database) {
    const auto slash = adminUri.rfind('/');
    const auto query = adminUri.find('?', slash);
    return adminUri.substr(0, slash + 1) + database +
           (query == std::string::npos ? "" : adminUri.substr(query));
}

// Skips the test when no cluster runs, except in continuous integration, where
// the set-up installs one and its absence is a failure.
#define REQUIRE_POSTGRES_OR_SKIP(uri)                                             \
    do {                                                                          \
        if (!(uri)) {                                                             \
            if (std::getenv("CI")) {                                              \
                FAIL() << "no PostgreSQL test cluster";                           \
            }                                                                     \
            GTEST_SKIP() << "no PostgreSQL test cluster (scripts/pg-cluster.sh)"; \
        }                                                                         \
    } while (false)

// Runs administrator statements; throws on failure.
inline void adminRun(const std::string& uri, const std::string& sql) {
    PGconn* raw = PQconnectdb(uri.c_str());
    if (PQstatus(raw) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(raw);
        PQfinish(raw);
        throw std::runtime_error("cannot connect to the test cluster: " + message);
    }
    PGresult* result = PQexec(raw, sql.c_str());
    const bool ok =
        PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    const std::string message = PQerrorMessage(raw);
    PQclear(result);
    PQfinish(raw);
    if (!ok) {
        throw std::runtime_error("test cluster: " + message);
    }
}

// A database that many test processes share, built by the first of them (the
// others wait for it) under another name and renamed when complete; kept until
// the cluster goes. Returns its URI. Tests that change it run inside a
// transaction that is never committed.
inline std::string sharedDatabase(const std::string& adminUri, const std::string& name,
                                  const std::function<void(const std::string& uri)>& build) {
    PGconn* raw = PQconnectdb(adminUri.c_str());
    const auto run = [&](const std::string& sql) {
        PGresult* result = PQexec(raw, sql.c_str());
        const bool ok =
            PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        const bool found = ok && PQntuples(result) > 0;
        const std::string message = PQerrorMessage(raw);
        PQclear(result);
        if (!ok) {
            throw std::runtime_error("test cluster: " + message);
        }
        return found;
    };
    const std::string building = name + "_building";
    try {
        run("SELECT pg_advisory_lock(hashtext('" + name + "'))");
        if (!run("SELECT 1 FROM pg_database WHERE datname = '" + name + "'")) {
            run("DROP DATABASE IF EXISTS " + building + " WITH (FORCE)");
            run("CREATE DATABASE " + building + " TEMPLATE template0");
            build(uriOfDatabase(adminUri, building));
            run("ALTER DATABASE " + building + " RENAME TO " + name);
        }
    } catch (...) {
        PQfinish(raw);
        throw;
    }
    PQfinish(raw);  // the lock goes with the session
    return uriOfDatabase(adminUri, name);
}

// A database of the test's own on the cluster, made from a template or empty,
// dropped when the test ends.
class ScratchDatabase {
public:
    ScratchDatabase(const std::string& adminUri, const std::string& templateName = "template0")
        : admin_(adminUri) {
        static int counter = 0;
        name_ = "vorda_t" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        adminRun(admin_,
                 "CREATE DATABASE " + name_ + " TEMPLATE " + templateName + " STRATEGY FILE_COPY");
    }
    ~ScratchDatabase() {
        try {
            adminRun(admin_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (const std::exception&) {
            // The cluster goes at the end of the suite anyway.
        }
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const std::string& name() const { return name_; }
    std::string uri() const { return uriOfDatabase(admin_, name_); }

private:
    std::string admin_;
    std::string name_;
};

}  // namespace pgtest
