/*
 * Exports the fixture's query to an .xlsx file through TF_Print_Form5::exportar_excel2, then
 * checks three things: the message shown, the files left in the fixture's folder, and the workbook
 * as the openpyxl reader and LibreOffice see it. Each test gets a fresh form and fixture; SetUp
 * queues one answer for the message box. Failure cases, whether a bad target path or a closed
 * query, must end in kFailed and leave the folder as it was. Reading tests skip when the outside
 * tools are absent.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "CalcConversion.h"
#include "ExportFixture.h"
#include "WorkbookReader.h"
#include "printing/C_Print_Form5.h"

namespace {

// The text shown whenever an export fails; failure tests compare the shown messages against it
// alone.
const QString kFailed =
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.";
const QString kDone = "Exportação concluída! \r\nDeseja visualizar a planilha?";

QJsonValue text(const char* value) {
    return QJsonValue(QString::fromUtf8(value));
}

class WorkbookExport : public ExportFixture {
protected:
    TF_Print_Form5 form;

    void SetUp() override {
        ExportFixture::SetUp();
        // The single queued answer, No, answers the question kDone ends with. Exactly one message
        // is expected per export.
        messages->answers = {ui::MessageAnswer::No};
    }
};

// openpyxl names the built-in formats 14, 20 and 22 "mm-dd-yy", "h:mm" and
// "m/d/yy h:mm", and reads a cell under a date format as a date-time, or as a
// time of day when it is less than a day (the zero date reads as midnight).
TEST_F(WorkbookExport, CellsAreTypedByTheirFieldsWithTheBuiltInDateFormats) {
    form.exportar_excel2(query, path("caixas.xlsx"));

    EXPECT_EQ(texts(), std::vector<QString>{kDone});
    EXPECT_EQ(messages->shown.at(0).title, ".:: Processo Concluído ::.");
    // The export walks the query through to its last row.
    EXPECT_TRUE(query.eof());
    READ_WORKBOOK_OR_SKIP(book, path("caixas.xlsx"));
    // Only the first sheet's cells are compared. Row 3 has no column 3 entry because the reader
    // lists only cells that hold a value, and that row's text is null.
    EXPECT_EQ(book.sheets, (std::vector<std::string>{"Relatório", "Sheet2"}));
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
        // Nulls: numbers 0, no text, the zero date.
        {3, 1, "n", 0, "General"},
        {3, 2, "n", 0, "General"},
        {3, 4, "d", text("00:00:00"), "mm-dd-yy"},
        {3, 5, "d", text("18:00:00"), "h:mm"},
        {4, 1, "n", 0.125, "General"},
        {4, 2, "n", -7, "General"},
        {4, 3, "s", text("Coração de Boi Açougue"), "General"},
        {4, 4, "d", text("2023-03-16T00:00:00"), "mm-dd-yy"},
        {4, 5, "d", text("2023-03-16T00:00:00"), "mm-dd-yy"},
    };
    EXPECT_EQ(book.cells, expected);
}

// LibreOffice shows the built-in formats as US English gives them: 14 as
// M/D/YYYY, 22 as M/D/YYYY H:MM, 20 as H:MM; the null date is day 0.
TEST_F(WorkbookExport, LibreOfficeReadsTheSameValues) {
    form.exportar_excel2(query, path("caixas.xlsx"));
    // An empty optional means soffice could not be run; otherwise the first sheet comes back as
    // comma-separated lines.
    const std::optional<QStringList> lines = convertWithCalc(path("caixas.xlsx"));
    if (!lines) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed to convert workbooks";
    }
    // Row 3's null text shows as an empty field between two commas.
    EXPECT_EQ(lines->join("\n").toStdString(),
              "Peso Líquido,qtde,produto,embalagem,saida\n"
              "12.5,3,Picanha Maturada,3/15/2023,3/15/2023 6:00\n"
              "0,0,,12/30/1899,18:00\n"
              "0.125,-7,Coração de Boi Açougue,3/16/2023,3/16/2023");
}

TEST_F(WorkbookExport, NoRowsGiveTheHeaderAloneAndAnExistingFileIsReplaced) {
    // Writing non-workbook bytes first proves the export overwrites the file instead of failing on
    // it or keeping it.
    QFile old(path("vazio.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older export");
    old.close();
    openBoxes("where ordem > 99");

    form.exportar_excel2(query, path("vazio.xlsx"));

    EXPECT_EQ(texts(), std::vector<QString>{kDone});
    // Only the target is left in the folder, so nothing temporary survives a successful export.
    EXPECT_EQ(entries(), QStringList{"vazio.xlsx"});
    READ_WORKBOOK_OR_SKIP(book, path("vazio.xlsx"));
    EXPECT_EQ(book.sheets, (std::vector<std::string>{"Relatório", "Sheet2"}));
    // Five cells: the header row's five column captions and nothing below them.
    ASSERT_EQ(book.cells.size(), 5u);
    EXPECT_EQ(book.cells.back(), (ReadCell{1, 5, "s", text("saida"), "General"}));
}

// `name` labels the generated test through PrintTo and the suite's name generator; `target` builds
// the path to export to from the fixture's folder.
struct BadTarget {
    const char* name;
    QString (*target)(const QDir& folder);
};

void PrintTo(const BadTarget& target, std::ostream* out) {
    *out << target.name;
}

class WorkbookExportFailure : public WorkbookExport,
                              public testing::WithParamInterface<BadTarget> {};

// Whatever the failure, the message, no file and no temporary file left.
TEST_P(WorkbookExportFailure, EndsInTheMessageAndLeavesNoFile) {
    // The target is built before the folder is listed. That way a folder the target creates, as in
    // AFolder, counts as already there.
    const QString target = GetParam().target(QDir(folder.path()));
    const QStringList before = entries();
    form.exportar_excel2(query, target);
    EXPECT_EQ(texts(), std::vector<QString>{kFailed});
    EXPECT_EQ(entries(), before);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Targets, WorkbookExportFailure,
                         testing::Values(BadTarget{"MissingFolder",
                                                   [](const QDir& folder) {
                                                       return folder.filePath("nada/caixas.xlsx");
                                                   }},
                                         BadTarget{"AFolder",
                                                   [](const QDir& folder) {
                                                       // The path names an existing directory, so no file
                                                       // can be written at it.
                                                       folder.mkdir("pasta");
                                                       return folder.filePath("pasta");
                                                   }},
                                         // Not even the superuser may create files there.
                                         BadTarget{"UnwritableFolder",
                                                   [](const QDir&) {
                                                       return QString("/proc/caixas.xlsx");
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the query closed the export has no rows to read and must still fail without leaving a file.
TEST_F(WorkbookExport, AClosedQueryEndsInTheMessageAndLeavesNoFile) {
    query.close();
    form.exportar_excel2(query, path("caixas.xlsx"));
    EXPECT_EQ(texts(), std::vector<QString>{kFailed});
    EXPECT_TRUE(entries().isEmpty());
}

}  // namespace
