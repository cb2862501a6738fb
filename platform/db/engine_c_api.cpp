/*
 * Wraps the engine's default session in plain C functions for any host. Each entry point runs its
 * work inside guarded, which turns a thrown exception into a -1 result (or a null handle for
 * vdb_open) and keeps the message in a per-thread buffer that vdb_last_error returns. vdb_exec
 * first tells prepare the type of each named parameter, then binds every parameter the prepared
 * statement expects by case-insensitive name before executing.
 */
#include "engine_c_api.h"

#include <exception>
#include <memory>
#include <string>

#include "EngineError.h"
#include "ParameterList.h"
#include "Session.h"

namespace {

// One buffer per thread, so a failure on one thread never overwrites the message another thread is
// about to read.
thread_local std::string lastError;

db::DatabaseHandle* toHandle(vdb_handle handle) {
    return reinterpret_cast<db::DatabaseHandle*>(handle);
}

template <typename Action>
int guarded(Action&& action) {
    try {
        // Cleared before the action runs, so after a successful call vdb_last_error reports an
        // empty message.
        lastError.clear();
        action();
        return 0;
    } catch (const std::exception& error) {
        lastError = error.what();
    } catch (...) {
        lastError = "Unknown error";
    }
    return -1;
}

}  // namespace

extern "C" {

vdb_handle vdb_open(const char* server_name, const char* parameters) {
    db::DatabaseHandle* handle = nullptr;
    // handle stays null if anything throws, which is how a failed open returns NULL.
    guarded([&] {
        auto list = db::ParameterList::fromText(parameters ? parameters : "");
        list.set("SERVER NAME", server_name ? server_name : "");
        handle = db::EngineSession::defaultSession().openDatabase(list);
    });
    return reinterpret_cast<vdb_handle>(handle);
}

int vdb_exec(vdb_handle handle, const char* sql, int parameter_count, const char* const* names,
             const char* const* values) {
    return guarded([&] {
        auto& session = db::EngineSession::defaultSession();
        session.verifyOwnership(toHandle(handle));
        db::ParameterTypes types;
        // Each named parameter is announced as Text, or as Unknown when its value is null, under
        // its upper-cased name; unnamed entries are skipped.
        for (int j = 0; j < parameter_count; ++j) {
            if (names && names[j]) {
                types.emplace(db::toUpperAscii(names[j]),
                              values && values[j] ? db::FieldType::Text : db::FieldType::Unknown);
            }
        }
        auto statement = toHandle(handle)->connection().prepare(sql ? sql : "", types);
        const auto& expected = statement->parameterNames();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            bool bound = false;
            // The first given name that matches ignoring case supplies the value; a given name the
            // statement never uses is ignored.
            for (int j = 0; j < parameter_count && !bound; ++j) {
                if (names && names[j] && db::equalsIgnoringCase(names[j], expected[i])) {
                    statement->bind(i,
                                    values && values[j] ? db::Variant(values[j]) : db::Variant());
                    bound = true;
                }
            }
            if (!bound) {
                throw db::EngineError("No value for parameter '" + expected[i] + "'");
            }
        }
        statement->execute();
    });
}

int vdb_close(vdb_handle handle) {
    return guarded([&] { db::EngineSession::defaultSession().closeDatabase(toHandle(handle)); });
}

const char* vdb_last_error(void) {
    return lastError.c_str();
}

}  // extern "C"
