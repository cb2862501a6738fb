/*
 * Checks that after a workbook export answered Yes, TF_Print_Form5::exportar_excel2 starts the
 * first program it finds among localc, soffice and xdg-open, passing the file's path, and warns
 * when it finds none. StandInPrograms writes shell scripts into a temporary folder and makes that
 * folder the whole PATH while the object lives. Each script writes its own name and arguments to
 * the file named by VORDA_RECORD, and call() waits for that file. Each case installs a different
 * set of programs, so each branch of the search is reached.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "ExportFixture.h"
#include "printing/C_Print_Form5.h"

namespace {

const QString kNothingStarted =
    "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
    "softwares estão instalado!";

// Programs that only write down how they were called, alone on the PATH.
class StandInPrograms {
public:
    // PATH is saved before the constructor body replaces it, so the destructor can restore it.
    explicit StandInPrograms(const QStringList& names) : savedPath_(qgetenv("PATH")) {
        for (const QString& name : names) {
            QFile program(bin_.filePath(name));
            program.open(QIODevice::WriteOnly);
            program.write(
                "#!/bin/sh\nprintf '%s\\n' \"${0##*/}\" \"$@\" > \"$VORDA_RECORD.part\"\n"
                "/bin/mv \"$VORDA_RECORD.part\" \"$VORDA_RECORD\"\n");
            program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // Only the temporary folder is searched, so no program installed on the machine can be
        // started.
        qputenv("PATH", bin_.path().toLocal8Bit());
        qputenv("VORDA_RECORD", record().toLocal8Bit());
    }
    ~StandInPrograms() {
        qputenv("PATH", savedPath_);
        qunsetenv("VORDA_RECORD");
    }

    QString record() const { return bin_.filePath("called"); }
    // The call written down, one word a line; empty when none came in time.
    QStringList call() const {
        QFile file(record());
        // Polls every 20 ms for up to 5000 ms (250 turns), and qWait processes events while it
        // waits.
        for (int waited = 0; !file.exists() && waited < 5000; waited += 20) {
            QTest::qWait(20);
        }
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        // SkipEmptyParts drops the empty piece after the last newline, so
        // "localc\n/x/caixas.xlsx\n" gives two words.
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir bin_;
    QByteArray savedPath_;
};

struct Installed {
    const char* name;
    QStringList programs;
    QStringList expectedCall;  // before the file's path
};

// Gives gtest the case's name when it prints a parameter in a failure.
void PrintTo(const Installed& installed, std::ostream* out) {
    *out << installed.name;
}

class OpenWorkbook : public ExportFixture, public testing::WithParamInterface<Installed> {};

// Answering Yes after the export starts the first installed program, in this
// order: LibreOffice Calc, soffice --calc, the desktop's handler.
TEST_P(OpenWorkbook, StartsTheFirstInstalledProgramWithTheFile) {
    StandInPrograms programs(GetParam().programs);
    messages->answers = {ui::MessageAnswer::Yes};
    TF_Print_Form5 form;

    form.exportar_excel2(query, path("caixas.xlsx"));

    EXPECT_EQ(messages->shown.size(), 1u);  // the question alone: no warning
    EXPECT_EQ(programs.call().join(" ").toStdString(),
              (GetParam().expectedCall + QStringList{path("caixas.xlsx")}).join(" ").toStdString());
}

// The name generator uses the name field, so each case is reported under Calc, Soffice or
// DesktopHandler.
INSTANTIATE_TEST_SUITE_P(
    Programs, OpenWorkbook,
    testing::Values(Installed{"Calc", {"localc", "soffice", "xdg-open"}, {"localc"}},
                    Installed{"Soffice", {"soffice", "xdg-open"}, {"soffice", "--calc"}},
                    Installed{"DesktopHandler", {"xdg-open"}, {"xdg-open"}}),
    [](const auto& info) { return std::string(info.param.name); });

using NothingToOpen = ExportFixture;

TEST_F(NothingToOpen, TheUserIsWarnedAndTheWorkbookStays) {
    // With no programs the PATH is an empty folder, so every attempt to start one fails.
    StandInPrograms programs({});
    messages->answers = {ui::MessageAnswer::Yes};
    TF_Print_Form5 form;

    form.exportar_excel2(query, path("caixas.xlsx"));

    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->shown[1].kind, ui::MessageKind::Warning);
    EXPECT_EQ(messages->shown[1].text, kNothingStarted);
    EXPECT_EQ(messages->shown[1].title, ".:: Advertência ::.");
    // entries() also lists hidden files, so a single entry means the export left no temporary file
    // beside the workbook.
    EXPECT_EQ(entries(), QStringList{"caixas.xlsx"});
}

}  // namespace
