// The demo database and its deployment settings are written whole or not at
// all, and the secrets file is private from its creation.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include "standin/DemoData.h"

namespace {

// Returns the whole file, or an empty array when it can't be opened, so a missing file compares as
// empty.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test works in its own temporary folder, removed when the fixture is destroyed.
class DemoFiles : public testing::Test {
protected:
    QTemporaryDir dir;
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    // QDir::System also lists special entries such as broken links, so a leftover of any kind
    // shows up.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::System); }
};

// A write that fails in its settings callback throws and leaves the earlier database byte for byte
// as it was, with no other file left beside it.
TEST_F(DemoFiles, AFailureBeforeTheEndLeavesThePreviousDatabaseAsItWas) {
    const std::string db = path("demo.db");
    standin::writeDemoDatabase(db, {50, 1});
    const QByteArray before = contents(QString::fromStdString(db));
    // The secrets cannot be saved (their folder is missing): nothing changes.
    EXPECT_THROW(standin::writeDemoDatabase(db, {80, 2},
                                            [&](const standin::DeploymentSettings& settings) {
                                                // The folder doesn't exist, so saving fails inside
                                                // `writeDemoDatabase`, after the new data has been
                                                // produced.
                                                standin::writeConfiguration(
                                                    path("missing/expedicao.conf"), settings);
                                            }),
                 std::runtime_error);
    EXPECT_EQ(contents(QString::fromStdString(db)), before);
    EXPECT_EQ(files(), QStringList{"demo.db"});
}

// A folder at the database path makes the write throw, and the folder is still there afterwards.
TEST_F(DemoFiles, AFolderNamedAsTheDatabaseIsRefusedAndKept) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("demo.db"));
    EXPECT_THROW(standin::writeDemoDatabase(path("demo.db"), {50, 1}), std::runtime_error);
    EXPECT_TRUE(QFileInfo(dir.filePath("demo.db")).isDir());
}

// A link at the secrets path is replaced by a regular file with owner-only permissions; the file
// the link pointed to stays empty.
TEST_F(DemoFiles, TheSecretsFileIsPrivateAndReplacesALinkWithoutFollowingIt) {
    const QString other = dir.filePath("other.txt");
    QFile(other).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(other, dir.filePath("expedicao.conf")));
    standin::DeploymentSettings settings;
    settings.password = "segredo";
    standin::writeConfiguration(path("expedicao.conf"), settings);
    struct stat info {};
    // `lstat` inspects the path itself, so a link left in place would fail the regular-file check.
    ASSERT_EQ(::lstat(path("expedicao.conf").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_TRUE(contents(dir.filePath("expedicao.conf")).contains("PASSWORD=segredo"));
    EXPECT_TRUE(contents(other).isEmpty());
}

}  // namespace
