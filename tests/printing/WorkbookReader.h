/*
 * Runs an external Python reader on a workbook and parses its JSON output into sheet names,
 * first-sheet cells and stored column widths. Tests compare against this view instead of the
 * exporter's own. A missing reader or openpyxl yields an empty result, and READ_WORKBOOK_OR_SKIP
 * turns that into a skipped test.
 */
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

// A workbook as an independent reader (openpyxl) sees it: the sheet names and
// the first sheet's cells that hold a value.
struct ReadCell {
    int row;
    int column;
    std::string type;  // "s" text, "n" number, "d" date
    QJsonValue value;
    std::string numberFormat;
    // Defaulted equality compares every field, so a test's expected cell must match type, value
    // and number format alike.
    bool operator==(const ReadCell&) const = default;
};

struct ReadWorkbook {
    std::vector<std::string> sheets;
    std::vector<ReadCell> cells;
    std::map<std::string, double> widths;  // by column letter, as stored
};

inline void PrintTo(const ReadCell& cell, std::ostream* out) {
    *out << "(" << cell.row << "," << cell.column << " " << cell.type << " "
         << QJsonDocument(QJsonArray{cell.value}).toJson(QJsonDocument::Compact).toStdString()
         << " " << cell.numberFormat << ")";
}

// Empty when openpyxl is not installed; throws when the reader fails otherwise.
inline std::optional<ReadWorkbook> readWorkbook(const QString& path) {
    QProcess reader;
    // Interpreter and script paths come from the build as macros; the workbook path is the
    // script's only argument.
    reader.start(READ_WORKBOOK_PYTHON, {READ_WORKBOOK_SCRIPT, path});
    reader.waitForFinished(30000);
    // A reader that cannot start, or that exits with code 3, means openpyxl is unavailable. This
    // is a skip, not a failure.
    if (reader.error() == QProcess::FailedToStart ||
        (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 3)) {
        return std::nullopt;
    }
    // Any other nonzero exit or crash throws with the reader's stderr, so a broken reader fails
    // the test instead of skipping it.
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        throw std::runtime_error("workbook reader failed: " +
                                 reader.readAllStandardError().toStdString());
    }
    const QJsonObject json = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    ReadWorkbook book;
    for (const QJsonValue& sheet : json["sheets"].toArray()) {
        book.sheets.push_back(sheet.toString().toStdString());
    }
    for (const QJsonValue& item : json["cells"].toArray()) {
        const QJsonArray cell = item.toArray();
        // Each cell arrives as a five-element array: row, column, type, value and number format,
        // in that order.
        book.cells.push_back({cell[0].toInt(), cell[1].toInt(), cell[2].toString().toStdString(),
                              cell[3], cell[4].toString().toStdString()});
    }
    const QJsonObject widths = json["widths"].toObject();
    for (auto it = widths.begin(); it != widths.end(); ++it) {
        book.widths[it.key().toStdString()] = it.value().toDouble();
    }
    return book;
}

// Declares both `book##Read` and `book` in the caller's scope. GTEST_SKIP returns from the
// enclosing function, so the macro belongs in a void test body.
#define READ_WORKBOOK_OR_SKIP(book, path)                                      \
    const std::optional<ReadWorkbook> book##Read = readWorkbook(path);         \
    if (!book##Read) {                                                         \
        GTEST_SKIP() << "python3-openpyxl is not installed to read workbooks"; \
    }                                                                          \
    const ReadWorkbook& book = *book##Read
