/*
 * Tests TF_Print_Form5::exportar_excel, which writes an open query's rows to an .xlsx workbook,
 * using ExportFixture's query, temporary folder and scripted messages. Each test reads the
 * workbook back with WorkbookReader and compares its cells (row, column, type, value, number
 * format) and the stored column widths. The last argument is a column count: 0 exports every
 * field, 1 only the first, and a count above the query's fields throws std::out_of_range with no
 * file left behind. An existing file is replaced only after a Yes to a warning question.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "ExportFixture.h"
#include "WorkbookReader.h"
#include "printing/C_Print_Form5.h"

namespace {

// The exact texts the module shows; the tests compare whole messages.
const QString kOverwrite =
    "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
const QString kExported = "Relatório exportado com sucesso";

QJsonValue text(const char* value) {
    return QJsonValue(QString::fromUtf8(value));
}

// The writer stores a width of w characters as w plus its 5-pixel padding over
// 7-pixel digits, cut to 1/256: 15 is kept as 15.7109375.
double stored(double characters) {
    return characters + 0.7109375;
}

class AutomationExport : public ExportFixture {
protected:
    TF_Print_Form5 form;
};

// Each value goes in as the module writes it ("12,5", "15/03/2023 06:00:00")
// and is read back as a number, else a date, else kept as text. Widths start at
// 8.43: "Peso Líquido" (12) gives 15, "embalagem" (9) 12, "Picanha Maturada"
// (16) 26, "15/03/2023 06:00:00" (19) 29; nothing else is longer than its column.
TEST_F(AutomationExport, ValuesAreTriedAsNumbersThenDatesAndColumnsWidenToTheirTexts) {
    // Column count 0: all five fields are exported.
    form.exportar_excel(query, path("caixas.xlsx"), 0);

    EXPECT_EQ(texts(), std::vector<QString>{kExported});
    // The export reads the query through to its end.
    EXPECT_TRUE(query.eof());
    READ_WORKBOOK_OR_SKIP(book, path("caixas.xlsx"));
    EXPECT_EQ(book.sheets.size(), 1u);
    // A date without a time is formatted mm-dd-yy, a date with a time m/d/yy h:mm, and a time
    // alone h:mm.
    const std::vector<ReadCell> expected = {
        {1, 1, "s", text("Peso Líquido"), "General"},
        {1, 2, "s", text("qtde"), "General"},
        {1, 3, "s", text("produto"), "General"},
        {1, 4, "s", text("embalagem"), "General"},
        {1, 5, "s", text("saida"), "General"},
        {2, 1, "n", 12.5, "General"},
        {2, 2, "n", 3, "General"},
        {2, 3, "s", text("Picanha Maturada"), "General"},
        {2, 4, "d", text("2023-03-15T00:00:00"), "mm-dd-yy"},
        {2, 5, "d", text("2023-03-15T06:00:00"), "m/d/yy h:mm"},
        // Nulls give empty texts: no cell.
        {3, 5, "d", text("18:00:00"), "h:mm"},
        {4, 1, "n", 0.125, "General"},
        {4, 2, "n", -7, "General"},
        {4, 3, "s", text("Coração de Boi Açougue"), "General"},
        {4, 4, "d", text("2023-03-16T00:00:00"), "mm-dd-yy"},
        {4, 5, "d", text("2023-03-16T00:00:00"), "mm-dd-yy"},
    };
    EXPECT_EQ(book.cells, expected);
    // Column B's texts never exceed the starting 8.43, so no width is stored for it.
    EXPECT_EQ(book.widths,
              (std::map<std::string, double>{
                  {"A", stored(15)}, {"C", stored(26)}, {"D", stored(12)}, {"E", stored(29)}}));
}

TEST_F(AutomationExport, ATextOfDigitsLosesItsZerosAndTheColumnCountLimitsTheFields) {
    query.close();
    query.sql().clear();
    // '007' is text in the query, yet it is read back as the number 7; count 1 leaves out the nome
    // field.
    query.sql().add("select '007' codigo, 'Picanha' nome");
    query.open();

    form.exportar_excel(query, path("codigos.xlsx"), 1);

    READ_WORKBOOK_OR_SKIP(book, path("codigos.xlsx"));
    EXPECT_EQ(book.cells, (std::vector<ReadCell>{{1, 1, "s", text("codigo"), "General"},
                                                 {2, 1, "n", 7, "General"}}));
}

TEST_F(AutomationExport, AnEmptyQueryGivesAWorkbookWithNoCells) {
    // A filter that matches no row: the success message still appears, and not even a header row
    // is written.
    openBoxes("where ordem > 99");
    form.exportar_excel(query, path("vazio.xlsx"), 0);
    EXPECT_EQ(texts(), std::vector<QString>{kExported});
    READ_WORKBOOK_OR_SKIP(book, path("vazio.xlsx"));
    EXPECT_TRUE(book.cells.empty());
}

TEST_F(AutomationExport, AColumnCountAboveTheFieldsFailsAndLeavesNoFile) {
    EXPECT_THROW(form.exportar_excel(query, path("caixas.xlsx"), 6), std::out_of_range);
    // entries lists the temporary folder; empty means no file at all, not even a partial one.
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(AutomationExport, AnExistingFileIsReplacedOnlyOnYes) {
    QFile existing(path("caixas.xlsx"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();

    // Answering No keeps the old file and shows no success message.
    messages->answers = {ui::MessageAnswer::No};
    form.exportar_excel(query, path("caixas.xlsx"), 0);
    EXPECT_EQ(texts(), std::vector<QString>{kOverwrite});
    EXPECT_EQ(messages->shown[0].kind, ui::MessageKind::WarningQuestion);
    existing.open(QIODevice::ReadOnly);
    EXPECT_EQ(existing.readAll(), "kept");
    existing.close();

    messages->answers = {ui::MessageAnswer::Yes};
    form.exportar_excel(query, path("caixas.xlsx"), 0);
    // Messages add up over both exports: the first question, then the question again and the
    // success message.
    EXPECT_EQ(texts(), (std::vector<QString>{kOverwrite, kOverwrite, kExported}));
    existing.open(QIODevice::ReadOnly);
    // An .xlsx file is a zip package, and zip files start with "PK".
    EXPECT_TRUE(existing.readAll().startsWith("PK"));  // a zip package: the workbook
}

}  // namespace
