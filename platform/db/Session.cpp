/*
 * Keeps engine-wide state (two drivers, the alias file and the set of open handles) in one lazily
 * built object behind a mutex, and builds sessions on it. Opening a database checks the login
 * values, resolves an alias, picks a driver from the resolved path, connects, and records the
 * handle in the session and in the engine-wide set. Closing lets adopting Database components drop
 * the handle first, then removes it from the set and destroys it.
 */
#include "Session.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>

#include "Database.h"
#include "EngineError.h"
#include "PostgresDriver.h"
#include "SqliteDriver.h"

namespace db {

namespace {

struct EngineSettings {
    std::mutex mutex;
    std::shared_ptr<Driver> driver = std::make_shared<SqliteDriver>();
    std::shared_ptr<Driver> serverDriver = std::make_shared<PostgresDriver>();
    std::optional<std::string> aliasFile;
    // Raw pointers kept only for lookup, so a host's pointer can be checked without being
    // dereferenced.
    std::set<const DatabaseHandle*> openHandles;
};

EngineSettings& settings() {
    static EngineSettings instance;
    return instance;
}

// Strips spaces, tabs and carriage returns, so " plant\r" read from a CR LF file becomes "plant".
std::string trim(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

std::shared_ptr<Driver> Engine::driver() {
    std::lock_guard lock(settings().mutex);
    return settings().driver;
}

void Engine::setDriver(std::shared_ptr<Driver> driver) {
    std::lock_guard lock(settings().mutex);
    settings().driver = std::move(driver);
}

std::shared_ptr<Driver> Engine::driverFor(std::string_view serverName) {
    std::lock_guard lock(settings().mutex);
    return isPostgresServerName(serverName) ? settings().serverDriver : settings().driver;
}

void Engine::setServerDriver(std::shared_ptr<Driver> driver) {
    std::lock_guard lock(settings().mutex);
    settings().serverDriver = std::move(driver);
}

void Engine::setAliasFile(std::string path) {
    std::lock_guard lock(settings().mutex);
    settings().aliasFile = std::move(path);
}

// The path is copied under the lock and the file read without it. The first line whose trimmed
// alias matches the trimmed name, ignoring case, wins: "Plant = x.db" resolves "plant" to "x.db".
// With no file, an unreadable one or no match, the name comes back unchanged.
std::string Engine::resolveServerName(const std::string& serverName) {
    std::string file;
    {
        std::lock_guard lock(settings().mutex);
        if (settings().aliasFile) {
            file = *settings().aliasFile;
        } else if (const char* fromEnvironment = std::getenv("VORDA_DB_ALIASES")) {
            file = fromEnvironment;
        }
    }
    if (!file.empty()) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            const auto equals = line.find('=');
            if (equals != std::string::npos &&
                equalsIgnoringCase(trim(line.substr(0, equals)), trim(serverName))) {
                const std::string resolved = trim(line.substr(equals + 1));
                refuseControlCharacters("The alias " + trim(serverName) + " of " + file, resolved);
                return resolved;
            }
        }
    }
    return serverName;
}

bool Engine::isOpenHandle(const DatabaseHandle* handle) {
    std::lock_guard lock(settings().mutex);
    return settings().openHandles.contains(handle);
}

namespace {

// A size given in the parameter list, or the default when the line is absent.
std::int64_t sizeParameter(const ParameterList& parameters, std::string_view name,
                           std::int64_t fallback) {
    const auto text = parameters.find(name);
    if (!text) {
        return fallback;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must parse, so "12k", " 12", "-1" and values beyond int64 are refused.
    if (error != std::errc() || end != text->data() + text->size() || value < 0) {
        throw EngineError("Invalid " + std::string(name) + " '" + *text +
                          "': give a whole number, 0 or more");
    }
    return value;
}

StorageSettings storageSettings(const ParameterList& parameters) {
    const StorageSettings defaults;
    return {sizeParameter(parameters, "MMAP SIZE", defaults.mmapBytes),
            sizeParameter(parameters, "CACHE SIZE", defaults.cacheKibibytes)};
}

}  // namespace

EngineSession::EngineSession(std::string name) : name_(std::move(name)) {}

EngineSession::~EngineSession() {
    // Each close erases the handle from handles_, so the loop ends.
    while (!handles_.empty()) {
        closeDatabase(handles_.back().get());
    }
}

EngineSession& EngineSession::defaultSession() {
    static EngineSession session("Default");
    return session;
}

DatabaseHandle* EngineSession::openDatabase(const ParameterList& parameters) {
    const std::string serverName = parameters.value("SERVER NAME");
    if (serverName.empty()) {
        throw EngineError("Unable to connect: no SERVER NAME given");
    }
    for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD"}) {
        refuseControlCharacters(name, parameters.value(name));
    }
    LoginRequest request{Engine::resolveServerName(serverName), parameters.value("USER NAME"),
                         parameters.value("PASSWORD"), storageSettings(parameters),
                         parameters.lines()};
    // The driver follows the resolved path, so an alias naming a PostgreSQL URI logs in through
    // the server driver; if connecting throws, nothing is recorded.
    auto connection = Engine::driverFor(request.path)->connect(request);
    auto& handle =
        handles_.emplace_back(std::make_unique<DatabaseHandle>(*this, std::move(connection)));
    std::lock_guard lock(settings().mutex);
    settings().openHandles.insert(handle.get());
    return handle.get();
}

void EngineSession::verifyOwnership(const DatabaseHandle* handle) const {
    // The engine-wide set is checked first, so a closed or foreign pointer is refused before
    // handle->session() dereferences it.
    if (!Engine::isOpenHandle(handle)) {
        throw EngineError("Invalid database handle");
    }
    if (&handle->session() != this) {
        throw EngineError("Database handle owned by a different session");
    }
}

void EngineSession::closeDatabase(DatabaseHandle* handle) {
    verifyOwnership(handle);
    // Components that adopted the handle let it go before the connection closes.
    const auto adopters = databases_;
    for (Database* database : adopters) {
        if (database->handle() == handle) {
            database->handleClosed();
        }
    }
    assert(std::ranges::none_of(databases_,
                                [handle](const Database* d) { return d->handle() == handle; }) &&
           "no component holds a handle being closed");
    {
        std::lock_guard lock(settings().mutex);
        settings().openHandles.erase(handle);
    }
    // Erasing the owning pointer destroys the handle and its connection.
    std::erase_if(handles_, [handle](const auto& owned) { return owned.get() == handle; });
}

void EngineSession::registerDatabase(Database& database) {
    if (std::ranges::find(databases_, &database) == databases_.end()) {
        databases_.push_back(&database);
    }
}

void EngineSession::unregisterDatabase(Database& database) {
    std::erase(databases_, &database);
}

Database* EngineSession::findDatabase(std::string_view databaseName) const {
    for (Database* database : databases_) {
        // A component with an empty name is never found; the first registered match wins.
        if (!database->databaseName().empty() &&
            equalsIgnoringCase(database->databaseName(), databaseName)) {
            return database;
        }
    }
    return nullptr;
}

}  // namespace db
