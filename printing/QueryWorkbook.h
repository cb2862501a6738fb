#pragma once

#include <QString>

namespace db {
class Query;
}
namespace report {
class OutputGroup;
}

// The built-in workbook writer of report forms: a query's rows into a workbook
// file, sheet "Relatório", with a header of display names and each cell typed
// by its field's type. The writer keeps the sheets that its earlier exports
// appended: every export appends one more empty sheet ("Sheet2", "Sheet3", ...)
// behind the data.
class QueryWorkbookWriter {
public:
    // Moves the query to its first record and leaves it after its last. An
    // existing file is replaced; a failure (a closed query, a path that cannot be
    // written) throws and leaves no file behind. Given a group, the finished
    // file waits in it to take its place with the group's other files.
    void write(db::Query& query, const QString& path, report::OutputGroup* group = nullptr);
    // The file of the last export.
    const QString& fileName() const { return fileName_; }
    int sheetCount() const { return 1 + appendedSheets_; }

private:
    int appendedSheets_ = 0;
    QString fileName_;
};
