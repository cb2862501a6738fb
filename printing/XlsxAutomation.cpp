/*
 * Implements the automation interfaces in memory. Worksheets keep their cells and widths in maps,
 * workbooks own their worksheets, and the application owns its workbooks. Nothing touches a file
 * until saveAs, which writes every worksheet, in order, into a new workbook at the path. Indexes
 * count from 1 and become 0-based only when written.
 */
#include <QFile>

#include <map>
#include <stdexcept>
#include <vector>

#include "SpreadsheetAutomation.h"
#include "XlsxWorkbook.h"

namespace automation {

namespace {

// The width of a column nobody has set, as spreadsheet programs give it.
constexpr double kDefaultColumnWidth = 8.43;

// Cells are kept until the save, which writes them row by row.
class XlsxWorksheet : public Worksheet {
public:
    explicit XlsxWorksheet(QString name) : name_(std::move(name)) {}

    void setCell(int row, int column, const CellValue& value) override {
        // A second write to the same cell replaces the first. A row or column below 1 throws
        // std::out_of_range.
        cells_[{checked(row), checked(column)}] = value;
    }
    double columnWidth(int column) const override {
        // No check here, so any column never set, 0 included, reads as the default width.
        const auto it = widths_.find(column);
        return it == widths_.end() ? kDefaultColumnWidth : it->second;
    }
    void setColumnWidth(int column, double characters) override {
        widths_[checked(column)] = characters;
    }

    void writeTo(xlsx::Workbook& book) const {
        xlsx::Sheet sheet = book.addSheet(name_.toStdString());
        for (const auto& [column, width] : widths_) {
            // Widths go first, then the cells in row-then-column order, each index moved down by
            // one: cell (1,1) lands at (0,0).
            sheet.width(static_cast<std::uint16_t>(column - 1), width);
        }
        for (const auto& [at, value] : cells_) {
            write(book, sheet, static_cast<std::uint32_t>(at.first - 1),
                  static_cast<std::uint16_t>(at.second - 1), value);
        }
    }

private:
    static int checked(int index) {
        if (index < 1) {
            throw std::out_of_range("rows and columns count from 1");
        }
        return index;
    }
    static void write(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row,
                      std::uint16_t column, const CellValue& value) {
        if (const auto* number = std::get_if<double>(&value)) {
            sheet.number(row, column, *number);
        } else if (const auto* date = std::get_if<DateTimeCell>(&value)) {
            sheet.number(row, column, date->dayNumber,
                         book.builtinFormat(xlsx::dateTimeFormat(date->dayNumber)));
        } else {
            // Any other alternative is a QString, the only one left in CellValue.
            sheet.text(row, column, std::get<QString>(value).toStdString());
        }
    }

    QString name_;
    std::map<std::pair<int, int>, CellValue> cells_;  // ordered by row, then column
    std::map<int, double> widths_;
};

class XlsxWorkbook : public Workbook {
public:
    // Starts with one worksheet, as Application::addWorkbook promises.
    XlsxWorkbook() { addWorksheet(); }

    int worksheetCount() const override { return static_cast<int>(sheets_.size()); }
    // at throws std::out_of_range for 0 or for any index past the count.
    Worksheet& worksheet(int index) override { return *sheets_.at(index - 1); }
    Worksheet& addWorksheet() override {
        sheets_.push_back(
            std::make_unique<XlsxWorksheet>(QString("Planilha%1").arg(sheets_.size() + 1)));
        return *sheets_.back();
    }
    void saveAs(const QString& path) override {
        // Cells may come in any order, so the writer keeps them all.
        xlsx::Workbook book(QFile::encodeName(path).toStdString(), {.constantMemory = false});
        for (const auto& sheet : sheets_) {
            sheet->writeTo(book);
        }
        book.commit();
    }

private:
    std::vector<std::unique_ptr<XlsxWorksheet>> sheets_;
};

class XlsxApplication : public Application {
public:
    int workbookCount() const override { return static_cast<int>(books_.size()); }
    Workbook& workbook(int index) override { return *books_.at(index - 1); }
    Workbook& addWorkbook() override {
        books_.push_back(std::make_unique<XlsxWorkbook>());
        return *books_.back();
    }
    // Destroys every workbook and its worksheets, so references handed out earlier no longer refer
    // to anything.
    void quit() override { books_.clear(); }

private:
    std::vector<std::unique_ptr<XlsxWorkbook>> books_;
};

}  // namespace

std::unique_ptr<Application> startApplication() {
    return std::make_unique<XlsxApplication>();
}

}  // namespace automation
