#pragma once

#include <string>

#include "Ast.h"

namespace oracle {

// The words of standard SQL that both back ends write for the dialect's query
// forms.

// A set operator between two queries, with blanks around it (MINUS is EXCEPT).
inline const char* setOperatorWords(SetOperator op) {
    switch (op) {
        case SetOperator::Union:
            return " UNION ";
        case SetOperator::UnionAll:
            return " UNION ALL ";
        case SetOperator::Intersect:
            return " INTERSECT ";
        case SetOperator::Minus:
            return " EXCEPT ";
    }
    return " UNION ";
}

// One end of a window frame; `offset` is the back end's text of its offset.
inline std::string frameBoundWords(FrameBound bound, const std::string& offset) {
    switch (bound) {
        case FrameBound::UnboundedPreceding:
            return "UNBOUNDED PRECEDING";
        case FrameBound::Preceding:
            return offset + " PRECEDING";
        case FrameBound::CurrentRow:
            return "CURRENT ROW";
        case FrameBound::Following:
            return offset + " FOLLOWING";
        case FrameBound::UnboundedFollowing:
            return "UNBOUNDED FOLLOWING";
    }
    return "CURRENT ROW";
}

}  // namespace oracle
