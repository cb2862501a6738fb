#pragma once

#include <QString>

#include <memory>
#include <variant>

// Driving a spreadsheet application as automation does: an application with
// workbooks, each with worksheets of cells and column widths, saved under a
// name. Rows and columns count from 1, as the application counts them.
namespace automation {

struct DateTimeCell {
    double dayNumber;
};
using CellValue = std::variant<double, DateTimeCell, QString>;

class Worksheet {
public:
    virtual ~Worksheet() = default;
    virtual void setCell(int row, int column, const CellValue& value) = 0;
    // In characters; a column never set has the application's default width.
    virtual double columnWidth(int column) const = 0;
    virtual void setColumnWidth(int column, double characters) = 0;
};

class Workbook {
public:
    virtual ~Workbook() = default;
    virtual int worksheetCount() const = 0;
    virtual Worksheet& worksheet(int index) = 0;
    // A new worksheet behind the last.
    virtual Worksheet& addWorksheet() = 0;
    // Writes the workbook; throws std::runtime_error when it cannot.
    virtual void saveAs(const QString& path) = 0;
};

class Application {
public:
    virtual ~Application() = default;
    virtual int workbookCount() const = 0;
    virtual Workbook& workbook(int index) = 0;
    // A new workbook made of one worksheet.
    virtual Workbook& addWorkbook() = 0;
    virtual void quit() = 0;
};

// A new application instance of its own, never shown: the module's, which
// writes Office Open XML workbooks.
std::unique_ptr<Application> startApplication();

}  // namespace automation
