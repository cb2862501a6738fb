/*
 * Wraps the libxlsxwriter C library. A Workbook writes under an OutputFile's writer name, hands
 * out Sheets for cells and widths, and caches the three built-in date formats. On commit it closes
 * the library's workbook and finishes the file. Library errors become std::runtime_error, and each
 * failure path discards the workbook and the output file before throwing.
 */
#include "XlsxWorkbook.h"

#include <xlsxwriter.h>

#include <QString>

#include <cmath>
#include <stdexcept>

#include "platform/report/OutputFile.h"

namespace xlsx {

namespace {

void check(lxw_error error, const char* what) {
    if (error != LXW_NO_ERROR) {
        throw std::runtime_error(std::string(what) + ": " + lxw_strerror(error));
    }
}

}  // namespace

BuiltinFormat dateTimeFormat(double dayNumber) {
    double day = 0;
    const double time = std::modf(dayNumber, &day);
    // The value is split into whole days and a fraction: 45000.5 gives DateTime, 0.25 gives Time,
    // and 45000 or 0 gives Date.
    if (day != 0 && time != 0) {
        return BuiltinFormat::DateTime;
    }
    if (day == 0 && time != 0) {
        return BuiltinFormat::Time;
    }
    return BuiltinFormat::Date;
}

void Sheet::text(std::uint32_t row, std::uint16_t column, const std::string& value) {
    check(worksheet_write_string(sheet_, row, column, value.c_str(), nullptr), "text cell");
}

void Sheet::number(std::uint32_t row, std::uint16_t column, double value) {
    number(row, column, value, nullptr);
}

void Sheet::number(std::uint32_t row, std::uint16_t column, double value, lxw_format* format) {
    check(worksheet_write_number(sheet_, row, column, value, format), "number cell");
}

void Sheet::width(std::uint16_t column, double characters) {
    check(worksheet_set_column(sheet_, column, column, characters, nullptr), "column width");
}

Workbook::Workbook(std::filesystem::path target, WorkbookOptions options)
    : target_(std::move(target)) {
    std::string name;
    try {
        file_ =
            std::make_unique<report::OutputFile>(QString::fromStdU16String(target_.u16string()));
        // The library is given the OutputFile's name for the writer, not the target path.
        name = file_->nameForWriter();
    } catch (const report::OutputFileError& error) {
        discard();
        fail(error.cause().toStdString());
    }
    lxw_workbook_options settings = {};
    settings.constant_memory = options.constantMemory ? LXW_TRUE : LXW_FALSE;
    workbook_ = workbook_new_opt(name.c_str(), &settings);
    if (!workbook_) {
        discard();
        fail("cannot start the workbook");
    }
}

Workbook::~Workbook() {
    discard();
}

Sheet Workbook::addSheet(std::string_view name) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook_, std::string(name).c_str());
    if (!sheet) {
        fail("cannot add the sheet " + std::string(name));
    }
    return Sheet(sheet);
}

lxw_format* Workbook::builtinFormat(BuiltinFormat format) {
    // One cached format per built-in kind, made on first use. The enum's value is the library's
    // number format index.
    const int slot = format == BuiltinFormat::Date ? 0 : format == BuiltinFormat::Time ? 1 : 2;
    if (!formats_[slot]) {
        formats_[slot] = workbook_add_format(workbook_);
        format_set_num_format_index(formats_[slot], static_cast<std::uint8_t>(format));
    }
    return formats_[slot];
}

void Workbook::commit(report::OutputGroup* group) {
    const lxw_error closed = workbook_close(workbook_);
    workbook_ = nullptr;  // closing frees it, whatever the outcome
    // A failed close discards the file, so no partial workbook is kept.
    if (closed != LXW_NO_ERROR) {
        discard();
        fail(std::string("cannot write the workbook: ") + lxw_strerror(closed));
    }
    try {
        file_->finish();
        if (group) {
            // With a group, the finished file is handed over to take its place with the group's
            // other files, and file_ is left empty.
            group->add(std::move(file_));
        } else {
            file_->commit();
        }
    } catch (const report::OutputFileError& error) {
        discard();
        fail(error.cause().toStdString());
    }
}

void Workbook::fail(const std::string& what) const {
    throw std::runtime_error(target_.string() + ": " + what);
}

void Workbook::discard() {
    if (workbook_) {
        // Writing the unfinished workbook is the only way the library frees it;
        // it goes to the file being written, which is dropped next.
        workbook_close(workbook_);
        workbook_ = nullptr;
    }
    // Also runs from the destructor. After a commit the workbook is already null, so this only
    // drops the file object.
    file_.reset();
}

}  // namespace xlsx
