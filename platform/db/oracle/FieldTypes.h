#pragma once

#include "Ast.h"
#include "platform/db/Variant.h"

namespace oracle {

// The Oracle type of a value the engine reads as `type`.
inline SqlType sqlTypeOf(db::FieldType type) {
    switch (type) {
        case db::FieldType::Float:
        case db::FieldType::Integer:
        case db::FieldType::Boolean:
            return SqlType::Number;
        case db::FieldType::Text:
            return SqlType::Text;
        case db::FieldType::Date:
        case db::FieldType::DateTime:
            return SqlType::Date;
        case db::FieldType::Blob:
            return SqlType::Blob;
        case db::FieldType::Unknown:
            break;
    }
    return SqlType::Unknown;
}

// The type the engine reads a value of the Oracle type `type` as.
inline db::FieldType fieldTypeOf(SqlType type) {
    switch (type) {
        case SqlType::Number:
            return db::FieldType::Float;
        case SqlType::Text:
            return db::FieldType::Text;
        case SqlType::Date:
            return db::FieldType::Date;
        case SqlType::Blob:
            return db::FieldType::Blob;
        case SqlType::Boolean:
            return db::FieldType::Integer;
        case SqlType::Unknown:
            break;
    }
    return db::FieldType::Unknown;
}

}  // namespace oracle
