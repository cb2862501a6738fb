/*
 * Keeps one process-wide registry of routines, keyed by folded dotted names and guarded by a
 * mutex. add() stores a routine in place of any of the same name; find() tries the exact name,
 * then the tail of a longer one.
 */
#include "Routines.h"

#include "Lexer.h"

namespace oracle {

std::string joinName(const Name& name) {
    std::string joined;
    for (const auto& part : name) {
        if (!joined.empty()) {
            joined += '.';
        }
        joined += part;
    }
    return joined;
}

RoutineRegistry& RoutineRegistry::global() {
    static RoutineRegistry registry;
    return registry;
}

void RoutineRegistry::add(Routine routine) {
    std::lock_guard lock(mutex_);
    // Folding the stored name too keeps it equal to its key.
    routine.name = foldIdentifier(routine.name);
    auto name = routine.name;
    routines_.insert_or_assign(std::move(name), std::move(routine));
}

// The name is compared as given, not folded.
const Routine* RoutineRegistry::find(const std::string& dottedName) const {
    std::lock_guard lock(mutex_);
    if (auto it = routines_.find(dottedName); it != routines_.end()) {
        return &it->second;
    }
    const Routine* match = nullptr;
    // The leading dot lets "PKG.F" find "APP.PKG.F" but not "XPKG.F"; a second such hit makes the
    // name ambiguous.
    const std::string suffix = "." + dottedName;
    for (const auto& [name, routine] : routines_) {
        if (name.size() > suffix.size() && name.ends_with(suffix)) {
            if (match) {
                return nullptr;  // ambiguous without the schema
            }
            match = &routine;
        }
    }
    return match;
}

const Routine* RoutineRegistry::find(const Name& name) const {
    return find(joinName(name));
}

}  // namespace oracle
