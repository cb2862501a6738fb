#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ParameterList.h"
#include "Session.h"

namespace db {

class Query;

// The database component: a named connection that statements reach by its
// database name. It either logs in by itself with its parameter list, or adopts a
// handle that a host opened in the same engine session.
class Database {
public:
    enum class State { Closed, OwnConnection, Adopted };

    explicit Database(EngineSession& session = EngineSession::defaultSession());
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& databaseName() const { return databaseName_; }
    void setDatabaseName(std::string name);
    const std::string& driverName() const { return driverName_; }
    void setDriverName(std::string name) { driverName_ = std::move(name); }
    bool loginPrompt() const { return loginPrompt_; }
    void setLoginPrompt(bool prompt) { loginPrompt_ = prompt; }
    EngineSession& session() const { return *session_; }

    const ParameterList& params() const { return params_; }
    // Only while no handle is held.
    void setParams(ParameterList params);

    // Runs before every login of its own, never before an adoption: what it
    // throws refuses the login.
    void setBeforeConnect(std::function<void(Database&)> handler) {
        beforeConnect_ = std::move(handler);
    }
    // Runs after every login of its own, never after an adoption.
    void setAfterConnect(std::function<void(Database&)> handler) {
        afterConnect_ = std::move(handler);
    }

    State state() const { return state_; }
    bool connected() const { return state_ != State::Closed; }
    // Null exactly when Closed; otherwise a handle open in session(): an own one
    // closes only through close(), and the session lets an adopter go
    // (handleClosed) before it closes an adopted one.
    DatabaseHandle* handle() const { return handle_; }

    // Adopts a handle of the same session; a null handle adopts nothing.
    void adoptHandle(DatabaseHandle* handle);
    // Lets go of the handle: an adopted one is released, an own connection closed.
    void dropHandle();
    // Logs in with the parameter list unless a handle is held.
    void open();
    // Closes the datasets first; an adopted handle is released, never closed.
    void close();
    void closeDatasets();

    // The connection statements run on; logs in first when closed.
    Connection& connection();

    void attach(Query& query);
    void detach(Query& query);
    // The session closed the adopted handle underneath.
    void handleClosed();

private:
    void requireNoHandle() const;

    EngineSession* session_;
    std::string databaseName_;
    std::string driverName_;
    bool loginPrompt_ = true;
    ParameterList params_;
    std::function<void(Database&)> beforeConnect_;
    std::function<void(Database&)> afterConnect_;
    State state_ = State::Closed;
    DatabaseHandle* handle_ = nullptr;
    std::vector<Query*> datasets_;
};

}  // namespace db
