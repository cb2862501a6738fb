/*
 * Keeps one named connection in an engine session. It registers itself with the session on
 * construction and unregisters on destruction. Its state says whether it holds nothing, a
 * connection it logged in itself, or a handle adopted from a host. Queries attach to it so that
 * every close path shuts them first; only an own connection is ever closed through the session.
 */
#include "Database.h"

#include <algorithm>
#include <cassert>

#include "EngineError.h"
#include "Query.h"

namespace db {

Database::Database(EngineSession& session) : session_(&session) {
    session_->registerDatabase(*this);
}

Database::~Database() {
    close();
    session_->unregisterDatabase(*this);
}

void Database::setDatabaseName(std::string name) {
    if (connected()) {
        throw EngineError("Cannot perform this operation on an open database");
    }
    // Another component in the same session may not hold the name; setting the current name again
    // is allowed.
    Database* other = session_->findDatabase(name);
    if (other && other != this) {
        throw EngineError("Duplicate database name '" + name + "'");
    }
    databaseName_ = std::move(name);
}

void Database::requireNoHandle() const {
    if (handle_) {
        throw EngineError("Cannot perform this operation on an open database");
    }
}

void Database::setParams(ParameterList params) {
    requireNoHandle();
    params_ = std::move(params);
}

void Database::adoptHandle(DatabaseHandle* handle) {
    if (!handle) {
        return;
    }
    requireNoHandle();
    session_->verifyOwnership(handle);
    handle_ = handle;
    state_ = State::Adopted;
}

void Database::dropHandle() {
    // Only an own connection is closed; an adopted handle is released and stays open in its
    // session.
    if (state_ == State::OwnConnection) {
        close();
        return;
    }
    closeDatasets();
    handle_ = nullptr;
    state_ = State::Closed;
}

void Database::open() {
    if (connected()) {
        return;
    }
    if (beforeConnect_) {
        beforeConnect_(*this);
    }
    // Both fields are set only after the login returns, so a login that throws leaves the
    // component Closed.
    handle_ = session_->openDatabase(params_);
    state_ = State::OwnConnection;
    // A failing after-connect statement leaves the login in place.
    if (afterConnect_) {
        afterConnect_(*this);
    }
}

void Database::close() {
    closeDatasets();
    if (state_ == State::OwnConnection) {
        // Handle and state are cleared before the session closes the handle, so the component
        // already reads Closed if that call throws or calls back.
        DatabaseHandle* own = handle_;
        handle_ = nullptr;
        state_ = State::Closed;
        session_->closeDatabase(own);
    }
    handle_ = nullptr;
    state_ = State::Closed;
}

void Database::closeDatasets() {
    // Iterates a copy, so the loop stays valid if a query detaches itself while closing.
    const auto open = datasets_;
    for (Query* query : open) {
        query->close();
    }
}

Connection& Database::connection() {
    // `open()` does nothing when a handle is already held, adopted or own.
    open();
    assert(handle_ && &handle_->session() == session_ && Engine::isOpenHandle(handle_) &&
           "a component's handle is open in its session");
    return handle_->connection();
}

void Database::attach(Query& query) {
    // Attaching the same query twice keeps a single entry.
    if (std::ranges::find(datasets_, &query) == datasets_.end()) {
        datasets_.push_back(&query);
    }
}

void Database::detach(Query& query) {
    std::erase(datasets_, &query);
}

void Database::handleClosed() {
    closeDatasets();
    handle_ = nullptr;
    state_ = State::Closed;
}

}  // namespace db
