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
//
// What a function reads of the database it names in `reads`: queries of one
// value, in Oracle's SQL, over the routine's arguments (:1 the first, :2 the
// second...). The statement that calls the routine computes them itself, as
// subqueries of its own (once for the whole statement when the arguments are
// bound values), and the body receives their values after the arguments: it
// computes its result and runs no statement per call. A read's tables take
// aliases of their own, so that no column of the calling statement that an
// argument names is hidden by them.
struct Routine {
    std::string name;                       // dotted, upper case: "VORDA.PKG_VORDA.GET_EMPRESA"
    SqlType returnType = SqlType::Unknown;  // Unknown for a procedure
    std::function<db::Variant(db::Connection&, const std::vector<db::Variant>&)> body;
    std::vector<std::string> reads = {};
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
