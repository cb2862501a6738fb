#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace report {
class OutputFile;
class OutputGroup;
}  // namespace report

namespace xlsx {

// The workbook's built-in number formats that the module uses.
enum class BuiltinFormat { Date = 14, Time = 20, DateTime = 22 };

// The format that shows a date-time (a day number): date and time when it has
// both a day and a time of day, the time alone when it has no day, else the date.
BuiltinFormat dateTimeFormat(double dayNumber);

// One sheet of a workbook being written. In constant-memory mode rows go in
// order: a row once left is written out and cannot be returned to.
class Sheet {
public:
    void text(std::uint32_t row, std::uint16_t column, const std::string& value);
    void number(std::uint32_t row, std::uint16_t column, double value);
    void number(std::uint32_t row, std::uint16_t column, double value, lxw_format* format);
    void width(std::uint16_t column, double characters);

private:
    friend class Workbook;
    explicit Sheet(lxw_worksheet* sheet) : sheet_(sheet) {}
    lxw_worksheet* sheet_;
};

struct WorkbookOptions {
    bool constantMemory = true;  // rows streamed out: memory flat in the row count
};

// An Office Open XML workbook written as a report::OutputFile (beside `target`
// and renamed over it by `commit`, or sent whole to a device or FIFO); a
// workbook never committed leaves nothing behind, so a file at `target` is
// always whole. Every failure throws std::runtime_error naming the file.
class Workbook {
public:
    explicit Workbook(std::filesystem::path target, WorkbookOptions options = {});
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Sheet addSheet(std::string_view name);
    lxw_format* builtinFormat(BuiltinFormat format);
    // Finishes the file and puts it in the target's place; given a group, the
    // finished file waits in it to take its place with the group's others.
    void commit(report::OutputGroup* group = nullptr);

private:
    [[noreturn]] void fail(const std::string& what) const;
    void discard();

    std::filesystem::path target_;
    std::unique_ptr<report::OutputFile> file_;
    lxw_workbook* workbook_ = nullptr;
    lxw_format* formats_[3] = {};
};

}  // namespace xlsx
