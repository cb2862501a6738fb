/*
 * Implements ora_listagg, Oracle's LISTAGG, as a SQLite aggregate that also works as a window
 * function. Each step appends the row's value and sort keys to a deque; SQLite's aggregate context
 * holds only a pointer to that deque. inverse drops the oldest row as the frame moves. value and
 * finish sort the non-null entries by their keys under the order text, drop repeats when asked,
 * and join the values with the delimiter. Only finish frees the state, so value may run any number
 * of times between steps.
 */
#include "ListAggregate.h"

#include <sqlite3.h>

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "FunctionCalls.h"
#include "platform/db/EngineError.h"
#include "platform/db/oracle/Formats.h"

namespace oracle {

namespace {

// A sort key as SQLite holds it: null, a number or a text (compared by bytes,
// as Oracle's binary sort does).
struct Key {
    // Integers and floats both become FLOAT, so 2 and 2.0 compare equal. Texts and blobs become
    // TEXT, compared by their bytes.
    int type = SQLITE_NULL;
    double number = 0;
    std::string text;

    explicit Key(sqlite3_value* value) : type(sqlite3_value_type(value)) {
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            type = SQLITE_FLOAT;
            number = sqlite3_value_double(value);
        } else if (type != SQLITE_NULL) {
            type = SQLITE_TEXT;
            const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
            text.assign(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
        }
    }

    // Below zero when this key comes first in ascending order; numbers before texts.
    int compare(const Key& other) const {
        // Only FLOAT and TEXT reach this point, because before() settles nulls first. When the
        // types differ, a number sorts before any text.
        if (type != other.type) {
            return type == SQLITE_FLOAT ? -1 : 1;
        }
        if (type == SQLITE_FLOAT) {
            return number < other.number ? -1 : (number > other.number ? 1 : 0);
        }
        return text.compare(other.text);
    }
};

struct Entry {
    bool present;  // false for a null value: kept so that the window's rows stay in step
    std::string value;
    std::vector<Key> keys;
};

// delimiter and order are read whenever the deque is empty, then kept for the rows that follow.
struct State {
    std::string delimiter;
    std::string order;
    std::deque<Entry> entries;
};

// The aggregate context holds only a pointer, which SQLite zero-fills on first use. The State
// lives on the heap because it owns strings and a deque. With create false and no earlier step,
// SQLite returns null, and so does this.
State* stateOf(sqlite3_context* context, bool create) {
    auto** slot =
        static_cast<State**>(sqlite3_aggregate_context(context, create ? sizeof(State*) : 0));
    if (!slot) {
        return nullptr;
    }
    if (!*slot && create) {
        *slot = new State;
    }
    return *slot;
}

void step(sqlite3_context* context, int argc, sqlite3_value** argv) {
    State* state = stateOf(context, true);
    if (!state || argc < 3) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (state->entries.empty()) {
        state->delimiter = calls::rawText(argv[1]);
        state->order = calls::rawText(argv[2]);
    }
    // A null value is still pushed, so each inverse pops the very row its step pushed.
    Entry entry{sqlite3_value_type(argv[0]) != SQLITE_NULL, calls::rawText(argv[0]), {}};
    for (int i = 3; i < argc; ++i) {
        entry.keys.emplace_back(argv[i]);
    }
    state->entries.push_back(std::move(entry));
}

// Treats the row leaving the frame as the oldest one pushed.
void inverse(sqlite3_context* context, int, sqlite3_value**) {
    if (State* state = stateOf(context, false); state && !state->entries.empty()) {
        state->entries.pop_front();
    }
}

// Key i's flags sit at order[1+2i] ('A' or 'D') and order[2+2i] ('F' or 'L'). For example, "-DL"
// sorts one key descending with nulls last. A null ties with a null, and against a value it is
// placed by nullsFirst alone, whatever the direction. Entries equal on every key give false, so
// stable_sort keeps their arrival order.
bool before(const Entry& a, const Entry& b, const std::string& order) {
    for (std::size_t i = 0; i < a.keys.size(); ++i) {
        const bool descending = order[1 + 2 * i] == 'D';
        const bool nullsFirst = order[2 + 2 * i] == 'F';
        const bool aNull = a.keys[i].type == SQLITE_NULL;
        const bool bNull = b.keys[i].type == SQLITE_NULL;
        if (aNull || bNull) {
            if (aNull != bNull) {
                return aNull == nullsFirst;
            }
            continue;
        }
        const int compared = a.keys[i].compare(b.keys[i]);
        if (compared != 0) {
            return descending ? compared > 0 : compared < 0;
        }
    }
    return false;
}

void result(sqlite3_context* context, const State* state) {
    if (!state) {
        sqlite3_result_null(context);
        return;
    }
    std::vector<const Entry*> present;
    for (const Entry& entry : state->entries) {
        if (entry.present) {
            present.push_back(&entry);
        }
    }
    // The first present entry gives the key count for the call. With no present entries, no order
    // flags are needed.
    const std::size_t keyCount = present.empty() ? 0 : present.front()->keys.size();
    // The order text needs one leading flag plus two per key, so one key needs at least 3
    // characters.
    if (state->order.size() < 1 + 2 * keyCount) {
        sqlite3_result_error(context, "ora_listagg: an order for every key", -1);
        return;
    }
    std::stable_sort(present.begin(), present.end(), [state](const Entry* a, const Entry* b) {
        return before(*a, *b, state->order);
    });
    // With distinct set, the first of equal values in sorted order is kept. The views in seen
    // point into the entries, which outlive the loop.
    const bool distinct = !state->order.empty() && state->order[0] == 'D';
    std::unordered_set<std::string_view> seen;
    std::size_t joined = 0;
    std::string text;
    for (const Entry* entry : present) {
        if (distinct && !seen.insert(entry->value).second) {
            continue;
        }
        text += (joined++ == 0 ? "" : state->delimiter) + entry->value;
        // Checked after each append, so the error comes as soon as the joined text passes
        // kMaxVarcharBytes.
        if (text.size() > kMaxVarcharBytes) {
            sqlite3_result_error(context, "ORA-01489: result of string concatenation is too long",
                                 -1);
            return;
        }
    }
    // A group of only nulls, or of values that join to nothing, gives null, as Oracle treats an
    // empty string.
    if (text.empty()) {
        sqlite3_result_null(context);
    } else {
        sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
}

void value(sqlite3_context* context) {
    result(context, stateOf(context, false));
}

// finish runs once at the end, so the State is deleted here and never in value.
void finish(sqlite3_context* context) {
    State* state = stateOf(context, false);
    result(context, state);
    delete state;
}

}  // namespace

// Arity -1 accepts any argument count. The user data is null because these callbacks read no
// connection.
void registerListAggregate(sqlite3* db) {
    if (sqlite3_create_window_function(db, "ora_listagg", -1, SQLITE_UTF8, nullptr, step, finish,
                                       value, inverse, nullptr) != SQLITE_OK) {
        throw db::EngineError(std::string("cannot register ora_listagg: ") + sqlite3_errmsg(db));
    }
}

}  // namespace oracle
