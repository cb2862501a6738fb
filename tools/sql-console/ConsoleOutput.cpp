#include "ConsoleOutput.h"

#include <istream>
#include <ostream>

namespace console {

namespace {
bool isSeparatorLine(const std::string& line) {
    const auto begin = line.find_first_not_of(" \t\r");
    return begin != std::string::npos && line[begin] == '/' &&
           line.find_first_not_of(" \t\r", begin + 1) == std::string::npos;
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string escapeText(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string hex(const db::Blob& blob) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "\\x";
    for (auto byte : blob) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}
}  // namespace

std::vector<std::string> splitStatements(std::istream& in) {
    std::vector<std::string> statements;
    std::string current;
    std::string line;
    while (std::getline(in, line)) {
        if (isSeparatorLine(line)) {
            if (!isBlank(current)) {
                statements.push_back(current);
            }
            current.clear();
            continue;
        }
        current += line;
        current += '\n';
    }
    if (!isBlank(current)) {
        statements.push_back(current);
    }
    return statements;
}

std::string formatValue(const db::Variant& value) {
    if (value.isNull()) {
        return "\\N";
    }
    if (value.isDate()) {
        return db::formatDayNumber(value.toDayNumber());
    }
    if (value.isBlob()) {
        return hex(value.toBlob());
    }
    return escapeText(value.toString());
}

void writeResult(std::ostream& out, db::Query& query, bool withTypes) {
    const auto& fields = query.fields();
    auto writeLine = [&out, &fields](auto&& cell) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            out << (i ? "\t" : "") << cell(fields[i]);
        }
        out << '\n';
    };
    writeLine([](const db::Field& field) { return escapeText(field.fieldName()); });
    if (withTypes) {
        writeLine([](const db::Field& field) { return db::fieldTypeName(field.dataType()); });
    }
    for (query.first(); !query.eof(); query.next()) {
        writeLine([](const db::Field& field) { return formatValue(field.value()); });
    }
}

}  // namespace console
