#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Driver.h"
#include "ParameterList.h"

namespace db {

class Database;
class EngineSession;

// An open database of an engine session. Hosts hold it as an opaque pointer; it
// stays valid until the session closes it, and always has its connection.
class DatabaseHandle {
public:
    DatabaseHandle(EngineSession& session, std::unique_ptr<Connection> connection)
        : session_(&session), connection_(std::move(connection)) {
        assert(connection_ && "a handle is an open database");
    }

    EngineSession& session() const { return *session_; }
    Connection& connection() const { return *connection_; }

private:
    EngineSession* session_;
    std::unique_ptr<Connection> connection_;
};

// A named engine session. It owns the databases opened in it and knows the
// database components that statements find by name.
class EngineSession {
public:
    explicit EngineSession(std::string name);
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // The engine's "Default" session, which hosts and the module share.
    static EngineSession& defaultSession();

    const std::string& name() const { return name_; }

    // Logs in with SERVER NAME (a database file or an alias of the engine's
    // configuration), USER NAME and PASSWORD; any of them with a control
    // character is refused, as is an alias's path with one.
    DatabaseHandle* openDatabase(const ParameterList& parameters);
    // Closes a database opened in this session; components that adopted it drop it
    // first, so no component holds a closed handle.
    void closeDatabase(DatabaseHandle* handle);
    // Throws unless the handle is open and was issued by this session.
    void verifyOwnership(const DatabaseHandle* handle) const;

    void registerDatabase(Database& database);
    void unregisterDatabase(Database& database);
    // The component with that database name, compared without regard to case.
    Database* findDatabase(std::string_view databaseName) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<DatabaseHandle>> handles_;
    std::vector<Database*> databases_;
};

// Engine-wide settings: the drivers sessions log in through and the
// configuration file of database aliases ("ALIAS=path" lines; the file named by
// VORDA_DB_ALIASES unless set here). A server name (an alias resolved) that is a
// PostgreSQL URI ("postgresql://...") logs in through the server driver, any
// other, a database file, through the embedded driver.
class Engine {
public:
    // The embedded (SQLite) driver.
    static std::shared_ptr<Driver> driver();
    static void setDriver(std::shared_ptr<Driver> driver);
    // The driver that serves a server name.
    static std::shared_ptr<Driver> driverFor(std::string_view serverName);
    // The database server's (PostgreSQL) driver.
    static void setServerDriver(std::shared_ptr<Driver> driver);
    static void setAliasFile(std::string path);
    static std::string resolveServerName(const std::string& serverName);
    // True when the pointer is a handle that some session has open.
    static bool isOpenHandle(const DatabaseHandle* handle);
};

}  // namespace db
