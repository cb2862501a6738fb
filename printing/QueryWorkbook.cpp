/*
 * Exports a query into a workbook. write names the file, adds the data sheet and the empty ones
 * after it, writes the header into row 0 and each record into the rows after it, then commits.
 * writeCell maps each field type to a number, a date-formatted number or text.
 */
#include "QueryWorkbook.h"

#include <QFile>

#include "XlsxWorkbook.h"
#include "platform/db/Query.h"

namespace {

void writeCell(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint16_t column,
               const db::Field& field) {
    // Date and DateTime fields go as day numbers, and dateTimeFormat picks a date, time or
    // date-time display from their whole and fractional parts.
    switch (field.dataType()) {
        case db::FieldType::Float:
            sheet.number(row, column, field.asFloat());
            return;
        case db::FieldType::Integer:
            sheet.number(row, column, static_cast<double>(field.asInteger()));
            return;
        case db::FieldType::Date:
        case db::FieldType::DateTime: {
            const double value = field.asDateTime();
            sheet.number(row, column, value, book.builtinFormat(xlsx::dateTimeFormat(value)));
            return;
        }
        default:
            sheet.text(row, column, field.asString());
            return;
    }
}

void writeHeader(xlsx::Sheet& sheet, const db::Query& query) {
    for (const db::Field& field : query.fields()) {
        sheet.text(0, static_cast<std::uint16_t>(field.index()), field.displayLabel());
    }
}

}  // namespace

void QueryWorkbookWriter::write(db::Query& query, const QString& path, report::OutputGroup* group) {
    fileName_ = path;
    xlsx::Workbook book(QFile::encodeName(path).toStdString());
    xlsx::Sheet data = book.addSheet("Relatório");
    // Counted before the loop. The first export makes sheetCount 2 and adds Sheet2; the second
    // export adds Sheet2 and Sheet3.
    ++appendedSheets_;
    for (int sheet = 2; sheet <= sheetCount(); ++sheet) {
        book.addSheet("Sheet" + std::to_string(sheet));
    }
    query.first();
    writeHeader(data, query);
    for (std::uint32_t row = 1; !query.eof(); ++row, query.next()) {
        for (const db::Field& field : query.fields()) {
            writeCell(book, data, row, static_cast<std::uint16_t>(field.index()), field);
        }
    }
    book.commit(group);
}
