#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "platform/report/OutputFile.h"
#include "support/TestFiles.h"

namespace {

QStringList everything(const QTemporaryDir& dir) {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

std::unique_ptr<report::OutputFile> finished(const QString& path, const QByteArray& bytes) {
    auto file = std::make_unique<report::OutputFile>(path);
    file->stream().write(bytes);
    file->finish();
    return file;
}

// When one file of a group cannot take its place (its name became a folder
// meanwhile), the others give theirs back: a replaced file its previous
// contents, a new one its name.
TEST(OutputGroup, EveryFileTakesItsPlaceOrNone) {
    for (const bool existed : {true, false}) {
        QTemporaryDir dir;
        const QString first = dir.filePath("relatorio.pdf");
        const QString second = dir.filePath("linhas.xlsx");
        if (existed) {
            writeFile(first, "the previous report");
        }
        {
            report::OutputGroup group;
            group.add(finished(first, "a new report"));
            group.add(finished(second, "new rows"));
            ASSERT_TRUE(QDir(dir.path()).mkpath("linhas.xlsx/dentro"));
            EXPECT_THROW(group.commit(), report::OutputFileError);
        }
        EXPECT_EQ(QFile::exists(first), existed);
        EXPECT_EQ(contents(first), existed ? "the previous report" : "");
        EXPECT_EQ(everything(dir), existed ? QStringList({"linhas.xlsx", "relatorio.pdf"})
                                           : QStringList({"linhas.xlsx"}));

        ASSERT_TRUE(QDir(second).removeRecursively());
        report::OutputGroup group;
        group.add(finished(first, "a new report"));
        group.add(finished(second, "new rows"));
        group.commit();
        EXPECT_EQ(contents(first), "a new report");
        EXPECT_EQ(contents(second), "new rows");
        EXPECT_EQ(everything(dir), QStringList({"linhas.xlsx", "relatorio.pdf"}));
    }
}

// A new output file sweeps what dead runs left in its folder by the name of our
// temporary files, but never a file that a living writer is still writing, nor
// a hidden file of another name.
TEST(OutputFile, TheSweepTakesOnlyWhatDeadRunsLeft) {
    QTemporaryDir dir;
    auto living = std::make_unique<report::OutputFile>(dir.filePath("vivo.pdf"));
    writeFile(dir.filePath(".velho.pdf.vorda-Ab12Cd"), "left by a killed run");
    writeFile(dir.filePath(".velho.pdf.guardado"), "someone's");
    const QStringList whileLiving = everything(dir);
    ASSERT_EQ(whileLiving.size(), 3);

    report::OutputFile another(dir.filePath("outro.pdf"));

    QStringList left = everything(dir);
    EXPECT_FALSE(left.contains(".velho.pdf.vorda-Ab12Cd"));
    EXPECT_TRUE(left.contains(".velho.pdf.guardado"));
    for (const QString& name : whileLiving) {
        EXPECT_EQ(left.contains(name), name != ".velho.pdf.vorda-Ab12Cd") << name.toStdString();
    }
    living->stream().write("written all along");
    living->finish();
    living->commit();
    EXPECT_EQ(contents(dir.filePath("vivo.pdf")), "written all along");
}

}  // namespace
