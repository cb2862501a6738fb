#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Ast.h"
#include "platform/db/Driver.h"
#include "platform/db/Variant.h"

namespace oracle {

// A database routine (function or procedure) written in C++: the stand-in for
// stored PL/SQL. It runs on the connection that called it.
struct Routine {
    std::string name;                       // dotted, upper case: "VORDA.PKG_VORDA.GET_EMPRESA"
    SqlType returnType = SqlType::Unknown;  // Unknown for a procedure
    std::function<db::Variant(db::Connection&, const std::vector<db::Variant>&)> body;
};

// Routines by name. A call may leave out leading parts of the name (the schema),
// as a synonym would allow, when that leaves one routine.
class RoutineRegistry {
public:
    static RoutineRegistry& global();

    void add(Routine routine);
    const Routine* find(const Name& name) const;
    const Routine* find(const std::string& dottedName) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Routine> routines_;
};

std::string joinName(const Name& name);

}  // namespace oracle
