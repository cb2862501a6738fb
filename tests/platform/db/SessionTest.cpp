/*
 * Exercises the engine's sessions. Each session issues database handles on login. A Database
 * adopts a handle only from the session that issued it, and closing a handle through the session
 * tears down the Database and Query bound to it. The tests also check how a login's parameter list
 * is read: the server name may be a path or an alias from the engine's alias file, control
 * characters are refused, and storage sizes fall back to defaults. Tests that set the alias file
 * reset the engine-wide setting and remove the file before they end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "support/TempDatabase.h"

namespace {

// Builds the one-entry parameter list a login needs: the SERVER NAME key holding the database's
// path.
db::ParameterList loginTo(const std::string& path) {
    return {"SERVER NAME=" + path};
}

// Passes only if action throws an EngineError whose text equals message exactly. If nothing is
// thrown, FAIL records a fatal failure and returns from the helper. Exceptions of other types are
// not caught here and leave the helper.
void expectEngineError(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        FAIL() << "expected: " << message;
    } catch (const db::EngineError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

TEST(EngineSession, DefaultSessionIsNamedDefault) {
    EXPECT_EQ(db::EngineSession::defaultSession().name(), "Default");
}

TEST(EngineSession, HandleIsValidOnlyInTheSessionThatIssuedIt) {
    TempDatabase file("create table t(x);");
    db::EngineSession hostSession("Host");
    db::DatabaseHandle* handle = hostSession.openDatabase(loginTo(file.path()));

    db::EngineSession other("Other");
    db::Database database(other);
    // The handle came from hostSession, so a Database on another session must refuse it and stay
    // Closed, while a Database on hostSession takes it into the Adopted state.
    expectEngineError([&] { database.adoptHandle(handle); },
                      "Database handle owned by a different session");
    EXPECT_EQ(database.state(), db::Database::State::Closed);

    db::Database sameSession(hostSession);
    sameSession.adoptHandle(handle);
    EXPECT_EQ(sameSession.state(), db::Database::State::Adopted);
    // The Database lets go of the handle before the session closes it; the next-but-one test shows
    // what closing does to an adopter still attached.
    sameSession.dropHandle();
    hostSession.closeDatabase(handle);
}

TEST(EngineSession, RefusesAClosedOrForeignPointer) {
    TempDatabase file;
    db::EngineSession session("S");
    db::DatabaseHandle* handle = session.openDatabase(loginTo(file.path()));
    session.closeDatabase(handle);
    // Once closed, the pointer is no longer known to the session: a second close and an adoption
    // both fail with the same message, so a dangling handle is refused rather than used.
    expectEngineError([&] { session.closeDatabase(handle); }, "Invalid database handle");
    db::Database database(session);
    expectEngineError([&] { database.adoptHandle(handle); }, "Invalid database handle");
}

TEST(EngineSession, ClosingAHandleReleasesItsAdoptersAndTheirQueries) {
    TempDatabase file("create table t(x); insert into t values (1);");
    db::EngineSession session("S");
    db::DatabaseHandle* handle = session.openDatabase(loginTo(file.path()));
    db::Database database(session);
    database.setDatabaseName("Data_Base");
    database.adoptHandle(handle);
    db::Query query(session);
    // The Query reaches the adopted handle through this shared database name, not through the
    // Database object.
    query.setDatabaseName("Data_Base");
    query.sql().add("select x from t");
    query.open();

    // Closing the handle directly through the session, with a Database adopting it and a Query
    // open through it, deactivates the query, returns the Database to Closed and clears its handle
    // pointer.
    session.closeDatabase(handle);
    EXPECT_FALSE(query.active());
    EXPECT_EQ(database.state(), db::Database::State::Closed);
    EXPECT_EQ(database.handle(), nullptr);
}

TEST(EngineSession, LoginNeedsAnExistingDatabaseAndAServerName) {
    db::EngineSession session("S");
    // The first path's directory does not exist, so no file can be opened there; the second list
    // has a user but no SERVER NAME at all.
    EXPECT_THROW(session.openDatabase(loginTo("/nonexistent/dir/none.db")), db::EngineError);
    EXPECT_THROW(session.openDatabase({"USER NAME=x"}), db::EngineError);
}

TEST(EngineSession, ServerNameMayBeAnAliasOfTheConfiguration) {
    TempDatabase file("create table marker(x); insert into marker values ('aliased');");
    const std::string aliases = file.path() + ".aliases";
    // The file holds a comment line and an alias written in upper case with blanks around '='; the
    // login below uses lower-case planta, so alias lookup ignores case and those blanks.
    std::ofstream(aliases) << "# plant databases\nPLANTA = " << file.path() << "\n";
    db::Engine::setAliasFile(aliases);

    db::EngineSession session("S");
    db::Database database(session);
    database.setDatabaseName("Data_Base");
    // No handle is opened or adopted here; the Query opened below is what makes this Database log
    // in with these parameters.
    database.setParams({"SERVER NAME=planta"});
    db::Query query(session);
    query.setDatabaseName("data_base");
    query.sql().add("select x from marker");
    query.open();
    // The lower-case database name still reached Data_Base, and field X finds column x, so both
    // lookups ignore case.
    EXPECT_EQ(query.fieldByName("X").asString(), "aliased");

    // The alias setting belongs to the engine and outlives this session, so it is restored before
    // the file goes.
    db::Engine::setAliasFile("");
    std::remove(aliases.c_str());
}

// What a login takes from outside holds no control character: not in the server
// name, the user or the password given, nor in the path an alias names.
TEST(EngineSession, ALoginWithAControlCharacterIsRefused) {
    TempDatabase file;
    const std::string aliases = file.path() + ".aliases";
    // The aliased path ends in a control character; only the last case, which logs in through the
    // alias, reaches it.
    std::ofstream(aliases) << "PLANTA=" << file.path() << "\x1b\n";
    db::Engine::setAliasFile(aliases);
    // Each case pairs a login with the start of the expected message, so the error must name the
    // offending parameter or, for an alias, the alias and its file.
    const std::vector<std::pair<db::ParameterList, std::string>> cases = {
        {{"SERVER NAME=" + file.path() + "\r", "USER NAME=x"}, "SERVER NAME"},
        {{"SERVER NAME=" + file.path(), "USER NAME=x\ty"}, "USER NAME"},
        {{"SERVER NAME=" + file.path(),
          "PASSWORD=a\x1f"
          "b"},
         "PASSWORD"},
        {{"SERVER NAME=planta"}, "The alias planta of " + aliases},
    };
    for (const auto& [parameters, what] : cases) {
        db::EngineSession session("S");
        try {
            session.openDatabase(parameters);
            // ADD_FAILURE rather than FAIL keeps the loop running, so one accepted login does not
            // hide the remaining cases.
            ADD_FAILURE() << what << ": logged in";
        } catch (const db::EngineError& error) {
            EXPECT_EQ(std::string(error.what()), what + " must not contain control characters");
        }
    }
    db::Engine::setAliasFile("");
    std::remove(aliases.c_str());
}

// Memory-mapped reading and the page cache: defaults sized for report queries,
// other sizes from the parameter list, nonsense refused before connecting.
TEST(EngineSession, StorageSettingsComeFromTheParametersWithDefaults) {
    TempDatabase file;
    const auto pragma = [&](db::ParameterList parameters, const char* name) {
        db::EngineSession session("S");
        db::Database database(session);
        database.setDatabaseName("Data_Base");
        database.setParams(std::move(parameters));
        db::Query query(session);
        query.setDatabaseName("Data_Base");
        query.sql().add(std::string("PRAGMA ") + name);
        query.open();
        return query.fields().at(0).asFloat();
    };
    // Defaults: 256 MiB of memory mapping, that is 268435456 bytes, and a cache_size of -65536,
    // which SQLite reads as 64 MiB given in KiB rather than as a page count.
    EXPECT_EQ(pragma(loginTo(file.path()), "mmap_size"), 256.0 * 1024 * 1024);
    EXPECT_EQ(pragma(loginTo(file.path()), "cache_size"), -64.0 * 1024);
    EXPECT_EQ(pragma({"SERVER NAME=" + file.path(), "MMAP SIZE=0"}, "mmap_size"), 0);
    // MMAP SIZE=0 was accepted and kept as zero, which turns SQLite's memory mapping off. CACHE
    // SIZE comes back negated: 100 becomes -100, which SQLite reads as 100 KiB rather than 100
    // pages.
    EXPECT_EQ(pragma({"SERVER NAME=" + file.path(), "CACHE SIZE=100"}, "cache_size"), -100);
    // The four values are an empty size, a negative one, one with a unit suffix and one in
    // exponent notation; each must fail at openDatabase, and the streamed value names the one that
    // did not.
    for (const char* wrong : {"MMAP SIZE=", "MMAP SIZE=-1", "CACHE SIZE=64M", "CACHE SIZE=1e3"}) {
        db::EngineSession session("S");
        EXPECT_THROW(session.openDatabase({"SERVER NAME=" + file.path(), wrong}), db::EngineError)
            << wrong;
    }
}

}  // namespace
