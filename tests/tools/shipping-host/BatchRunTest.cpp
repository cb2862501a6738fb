#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

#include "printing/WorkbookReader.h"
#include "support/CharacterDevice.h"
#include "support/PlantSession.h"
#include "support/ShippingReportPlant.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"
#include "support/TestFiles.h"

namespace {

// The batch report of shipping-host on the hand-made plant of the report's
// rows: manifest 10 (company 1) carries 105 kg in six printed boxes of
// quantity 1, 1, 1, 2, 2 and 1. The analytic layout prints boxes 101 and 106 as
// one (their numbers differ only after the 15th character) of quantity 1.
class BatchRun : public testing::Test {
protected:
    TempDatabase file;
    standin::DeploymentSettings secrets = makeStandinFile(
        file.path(),
        std::string(shipping_plant::kPlant) +
            "INSERT INTO \"VORDA.PERMISSAO_EMPRESA\" VALUES ('GERENTE', 1), ('GERENTE', 2);");
    QTemporaryDir work;

    struct Run {
        int status = -1;
        QString out;
        QString err;
        QByteArray bytes;  // the standard output as written
    };

    QString pdf() const { return work.filePath("expedicao.pdf"); }

    // The host's options after the database and the user (a later one wins).
    Run run(QStringList reportOptions, const QStringList& hostOptions = {}) {
        QProcess host;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VORDA_DB_PASSWORD", QString::fromStdString(secrets.demoUsersPassword));
        environment.remove("QT_QPA_PLATFORM");  // the batch run needs no display of its own
        environment.remove("DISPLAY");
        host.setProcessEnvironment(environment);
        host.start(SHIPPING_HOST,
                   QStringList{"--db", QString::fromStdString(file.path()), "--user", "GERENTE"} +
                       hostOptions + QStringList{"report"} + reportOptions);
        EXPECT_TRUE(host.waitForFinished(60000));
        return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()),
                QString::fromUtf8(host.readAllStandardError())};
    }

    QString xlsx() const { return work.filePath("expedicao.xlsx"); }
    // The runs' temporary folder.
    QString temporaries() const { return work.filePath("tmp"); }

    // A report run started with the runs' temporary folder, its signals at their
    // default actions whatever the test runner's are.
    std::unique_ptr<QProcess> start(const QStringList& reportOptions) {
        auto host = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VORDA_DB_PASSWORD", QString::fromStdString(secrets.demoUsersPassword));
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("DISPLAY");
        QDir(work.path()).mkdir("tmp");
        environment.insert("TMPDIR", temporaries());
        host->setProcessEnvironment(environment);
        host->setChildProcessModifier([] {
            for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGPIPE}) {
                ::signal(signal, SIG_DFL);
            }
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
        });
        host->start(SHIPPING_HOST, QStringList{"--db", QString::fromStdString(file.path()),
                                               "--user", "GERENTE", "report"} +
                                       reportOptions);
        return host;
    }

    // A started run, to its end.
    static Run ended(QProcess& host) {
        EXPECT_TRUE(host.waitForFinished(60000));
        const QByteArray bytes = host.readAllStandardOutput();
        return {host.exitCode(), QString::fromUtf8(bytes),
                QString::fromUtf8(host.readAllStandardError()), bytes};
    }

    // What runs left behind: the hidden files of the work folder and of the
    // temporary folder, by name.
    std::string leftovers() const {
        QStringList left;
        for (const QString& folder : {work.path(), temporaries()}) {
            for (const QString& name :
                 QDir(folder).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)) {
                if (name.startsWith('.')) {
                    left << name;
                }
            }
        }
        return left.join(' ').toStdString();
    }

    QString printedText() const {
        QProcess text;
        text.start("pdftotext", {"-layout", pdf(), "-"});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

TEST_F(BatchRun, PrintsTheChosenLayoutIntoThePdfAndSaysHowManyPages) {
    const struct {
        QStringList options;
        const char* heading;
        const char* summary;
    } cases[] = {
        {{"--manifest", "10"},
         "Conferência de Expedição - Analítico",
         ": 1 page, 7 boxes, 105.000 kg net\n"},
        {{"--manifest", "10", "--synthetic", "--break", "order", "--title", "Embarque do dia"},
         "Embarque do dia",
         ": 1 page, 8 boxes, 105.000 kg net\n"},
        {{"--movement", "16/03/2023 00:00", "17/03/2023 12:00"},
         "Conferência de Expedição - Analítico",
         ": 1 page, 7 boxes, 105.000 kg net\n"},
    };
    for (const auto& c : cases) {
        QFile::remove(pdf());
        const Run r = run(c.options + QStringList{"--pdf", pdf()});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.toStdString(), (pdf() + c.summary).toStdString());
        const QString printed = printedText();
        EXPECT_TRUE(printed.contains(c.heading)) << printed.toStdString();
        EXPECT_TRUE(printed.contains("105,000")) << printed.toStdString();
    }
}

// What the form refuses ends the run with its message and no file.
TEST_F(BatchRun, ARefusedRunExitsWithOneAndTheFormsMessage) {
    const struct {
        QStringList options;
        const char* message;
    } cases[] = {
        {{"--manifest", "99"}, "Não há nada para Imprimir!!!"},
        {{}, "É Necessário escolher uma das opções!!!"},
        {{"--production", "02/01/2023", "01/01/2023"}, "Data de Produção Inválida!!!"},
        {{"--manifest", "10", "--lines", "1,,2"},
         "Lista de Linhas Inválida: informe os códigos separados por vírgula!!!"},
        {{"--company", "3", "--manifest", "10"}, "the user may not see company 3"},
    };
    for (const auto& c : cases) {
        const Run r = run(c.options + QStringList{"--pdf", pdf()});
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf())) << c.message;
    }
}

// A company the user may not see is named as it was asked for, by the host or
// by the run; a user who may see none is told so.
TEST_F(BatchRun, ACompanyTheUserMayNotSeeIsNamed) {
    const struct {
        QStringList hostOptions;
        QStringList reportOptions;
        const char* message;
    } cases[] = {
        {{"--company", "3"}, {}, "the user may not see company 3"},
        {{"--company", "3"}, {"--company", "4"}, "the user may not see company 4"},
        {{"--user", "VENDEDOR"}, {}, "the user may see no company"},
    };
    for (const auto& c : cases) {
        const Run r =
            run(c.reportOptions + QStringList{"--manifest", "10", "--pdf", pdf()}, c.hostOptions);
        EXPECT_EQ(r.status, 1) << c.message;
        const QString said = QStringLiteral("shipping-host: ") + c.message + "\n";
        EXPECT_TRUE(r.err == said || r.err.endsWith("\n" + said)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf())) << c.message;
    }
}

TEST_F(BatchRun, AWrongCommandLineExitsWithTwoBeforeTouchingTheDatabase) {
    const struct {
        QStringList options;
        const char* message;
    } cases[] = {
        {{"--manifest", "dez", "--pdf", "x.pdf"}, "--manifest needs a whole number"},
        {{"--manifest", "10"}, "--pdf names the file"},
        {{"--manifest", "10", "--break", "order", "--pdf", "x.pdf"},
         "--break goes with --synthetic"},
        {{"--manifest", "10", "--synthetic", "--box", "101", "--pdf", "x.pdf"},
         "--box goes with the analytic layout, not --synthetic"},
        {{"--movement", "16/03/2023", "17/03/2023", "--pdf", "x.pdf"}, "\"DD/MM/YYYY HH:MM\""},
        {{"--packing", "31/02/2023", "01/03/2023", "--pdf", "x.pdf"}, "DD/MM/YYYY"},
        {{"--colour", "red", "--pdf", "x.pdf"}, "unknown option --colour"},
        {{"--pdf"}, "--pdf needs a value"},
        {{"--manifest", "10", "--pdf", "--synthetic"},
         "--pdf needs a value, not the option --synthetic"},
        {{"--manifest", "9007199254740993", "--pdf", "x.pdf"},
         "--manifest takes codes up to 9007199254740992, not 9007199254740993"},
        {{"--company", "9223372036854775807", "--manifest", "10", "--pdf", "x.pdf"},
         "--company takes codes up to 9007199254740992, not 9223372036854775807"},
    };
    for (const auto& c : cases) {
        const Run r = run(c.options);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists("--synthetic"));
}

// The host's own options too: a language is 1, 2 or 3, a company a code.
TEST_F(BatchRun, TheHostsWrongOptionsExitWithTwoAndNameTheOption) {
    const struct {
        QStringList options;
        const char* message;
    } cases[] = {
        {{"--language", "9"},
         "--language is 1 (Portuguese), 2 (Spanish) or 3 (English), not \"9\""},
        {{"--company", "abc"}, "--company needs a whole number, not \"abc\""},
        {{"--company", "-1"}, "--company needs a whole number, not \"-1\""},
        {{"--company", "9007199254740993"},
         "--company takes codes up to 9007199254740992, not 9007199254740993"},
        {{"--company", "9223372036854775807"},
         "--company takes codes up to 9007199254740992, not 9223372036854775807"},
        {{"--user", "--company", "1"}, "--user needs a value, not the option --company"},
        {{"--user", ""}, "--user needs a login name"},
    };
    for (const auto& c : cases) {
        const Run r = run(QStringList{"--manifest", "10", "--pdf", pdf()}, c.options);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf())) << c.message;
    }
}

// Each of the host's values becomes one connection parameter or hand-off row: a
// control character, which would add settings of its own, is a wrong command
// line; a server name's password is never shown, even in a malformed one.
TEST_F(BatchRun, ValuesThatWouldAddSettingsOrShowAPasswordAreRefused) {
    const QString plant = QString::fromStdString(file.path());
    const struct {
        QStringList options;
        int status;
        const char* message;
    } cases[] = {
        {{"--user", "GERENTE\nMMAP SIZE=0"}, 2, "--user must not contain control characters"},
        {{"--db", plant + "\nUSER NAME=VORDA$ADMIN"},
         2,
         "--db must not contain control characters"},
        {{"--company", "1\r\nLANGUAGE=3"}, 2, "--company must not contain control characters"},
        {{"--language", "3\x1b"}, 2, "--language must not contain control characters"},
        {{"--db", "postgresql://ana:S3nha@[::1/plant"}, 3, "must not carry a password"},
        {{"--db", "postgresql://ana:S3%ZZnha@host/plant"}, 3, "must not carry a password"},
    };
    for (const auto& c : cases) {
        const Run r = run(QStringList{"--manifest", "10", "--pdf", pdf()}, c.options);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("S3")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf())) << c.message;
    }
}

// The run needs no display whatever platform the environment names: one that
// cannot start without a display gives way to the offscreen platform.
TEST_F(BatchRun, RunsWithoutADisplayWhateverPlatformIsNamed) {
    const struct {
        const char* platform;
        const char* display;  // "": none
    } cases[] = {{"xcb", ""}, {"wayland", ""}, {"", ""}, {"xcb:nograb", ""}, {"xcb", ":987"}};
    for (const auto& [platform, display] : cases) {
        QProcess host;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VORDA_DB_PASSWORD", QString::fromStdString(secrets.demoUsersPassword));
        environment.insert("QT_QPA_PLATFORM", platform);
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        if (*display) {
            environment.insert("DISPLAY", display);  // a display nobody serves
        }
        host.setProcessEnvironment(environment);
        host.start(SHIPPING_HOST, {"--db", QString::fromStdString(file.path()), "--user", "GERENTE",
                                   "report", "--manifest", "10", "--pdf", pdf()});
        ASSERT_TRUE(host.waitForFinished(60000)) << platform;
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << platform;
        EXPECT_EQ(host.exitCode(), 0) << platform << "\n"
                                      << host.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(host.readAllStandardOutput()).toStdString(),
                  (pdf() + ": 1 page, 7 boxes, 105.000 kg net\n").toStdString())
            << platform;
    }
}

// The program's own options are its own: the toolkit has a -plugin option too,
// and must not take this one.
TEST_F(BatchRun, ThePluginOptionNamesTheModuleToLoad) {
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VORDA_DB_PASSWORD", QString::fromStdString(secrets.demoUsersPassword));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(environment);
    host.start(SHIPPING_HOST, {"--db", QString::fromStdString(file.path()), "--plugin",
                               work.filePath("no-such-module.so")});
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(host.readAllStandardError()).contains("no-such-module.so"));
}

// The rows go to the workbook as the export dialog writes them: sheet
// "Relatório" with a header and one row per row of the report's query, five
// for manifest 10 (its six boxes, 101 and 106 as one), 105 kg in all.
TEST_F(BatchRun, TheReportsRowsGoToTheWorkbookToo) {
    const QString xlsx = work.filePath("expedicao.xlsx");
    const Run r = run({"--manifest", "10", "--pdf", pdf(), "--xlsx", xlsx});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(xlsx + ": 5 rows\n")) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(pdf()));
    READ_WORKBOOK_OR_SKIP(book, xlsx);
    EXPECT_EQ(book.sheets, (std::vector<std::string>{"Relatório", "Sheet2"}));
    double weight = 0;
    int weightColumn = 0;
    int lastRow = 0;
    for (const ReadCell& cell : book.cells) {
        if (cell.row == 1 && cell.value == QJsonValue("PESO")) {
            weightColumn = cell.column;
        } else if (cell.row > 1 && cell.column == weightColumn) {
            weight += cell.value.toDouble();
        }
        lastRow = std::max(lastRow, cell.row);
    }
    EXPECT_EQ(lastRow, 6);
    EXPECT_EQ(weight, 105);
}

// The PDF waits for the workbook: a workbook that cannot be written leaves the
// previous PDF as it was, and nothing of the run behind.
TEST_F(BatchRun, AWorkbookThatCannotBeWrittenLeavesThePreviousPdf) {
    QDir(work.path()).mkdir("pasta");
    const struct {
        const char* name;
        QString workbook;
        const char* cause;  // null: the system's words
    } cases[] = {
        {"a missing folder", work.filePath("nada/x.xlsx"), nullptr},
        {"a full disk", characterDevice(QDir(work.path()), "full"), nullptr},
        {"a folder", work.filePath("pasta"), "é uma pasta"},
    };
    writeFile(pdf(), "an older report");
    for (const auto& c : cases) {
        const Run r = ended(*start({"--manifest", "10", "--pdf", pdf(), "--xlsx", c.workbook}));
        EXPECT_EQ(r.status, 3) << c.name;
        const QString message = "shipping-host: " + c.workbook + ": ";
        EXPECT_TRUE(r.err.contains(message + (c.cause ? c.cause : ""))) << r.err.toStdString();
        EXPECT_GT(r.err.size(), message.size() + 1) << c.name;
        EXPECT_EQ(contents(pdf()), "an older report") << c.name;
        EXPECT_EQ(leftovers(), "") << c.name;
    }
    EXPECT_FALSE(QFile::exists(work.filePath("nada")));
}

// Killed while it sends the workbook into a FIFO whose reader takes nothing
// (the run blocked after a page of it): an interrupted or terminated run
// removes its files; one killed outright leaves them to the next run, which
// sweeps them. The previous PDF stays as it was.
TEST_F(BatchRun, ARunEndedDuringTheWorkbookLeavesThePreviousPdfAndNoTemporaryFile) {
    const QString fifo = work.filePath("livro.xlsx");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString null = characterDevice(QDir(work.path()), "null");
    for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
        const char* name = ::sigabbrev_np(signal);
        writeFile(pdf(), "an older report");
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        ASSERT_GE(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
        const std::unique_ptr<QProcess> host =
            start({"--manifest", "10", "--pdf", pdf(), "--xlsx", fifo});
        pollfd written = {reader, POLLIN, 0};
        ASSERT_EQ(::poll(&written, 1, 60000), 1) << name << ": the workbook never came";
        ::kill(static_cast<pid_t>(host->processId()), signal);
        ASSERT_TRUE(host->waitForFinished(60000)) << name;
        ::close(reader);
        EXPECT_EQ(host->exitStatus(), QProcess::CrashExit) << name;
        EXPECT_EQ(contents(pdf()), "an older report") << name;
        if (signal == SIGKILL) {
            EXPECT_NE(leftovers(), "");
            const Run next = ended(
                *start({"--manifest", "10", "--pdf", work.filePath("outra.pdf"), "--xlsx", null}));
            EXPECT_EQ(next.status, 0) << next.err.toStdString();
        }
        EXPECT_EQ(leftovers(), "") << name;
    }
}

// --pdf /dev/null must not replace the machine's /dev/null: a device or a FIFO
// is written into, the standard output too (the summary then goes to standard
// error).
TEST_F(BatchRun, DevicesAndPipesAreWrittenIntoAndNeverReplaced) {
    const QString null = characterDevice(QDir(work.path()), "null");
    const struct {
        const char* name;
        QStringList outputs;
        QByteArray begins;  // of the standard output
        QByteArray ends;
    } cases[] = {
        {"the PDF into a device", {"--pdf", null}, {}, {}},
        {"the workbook into a device", {"--pdf", pdf(), "--xlsx", null}, {}, {}},
        {"the PDF into the standard output", {"--pdf", "/dev/stdout"}, "%PDF-", "%%EOF\n"},
        {"the workbook into the standard output",
         {"--pdf", pdf(), "--xlsx", "/dev/stdout"},
         "PK\x03\x04",
         {}},
    };
    for (const auto& c : cases) {
        const Run r = ended(*start(QStringList{"--manifest", "10"} + c.outputs));
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(isCharacterDevice(null)) << c.name;
        EXPECT_TRUE(r.bytes.startsWith(c.begins)) << c.name;
        EXPECT_TRUE(r.bytes.endsWith(c.ends)) << c.name;
        if (!c.begins.isEmpty()) {
            EXPECT_TRUE(r.err.contains(": 1 page, 7 boxes, 105.000 kg net\n")) << c.name;
        }
        EXPECT_EQ(leftovers(), "") << c.name;
    }
}

TEST_F(BatchRun, AnOutputThatIsNeitherAFileNorADeviceIsRefused) {
    const QString socketPath = work.filePath("socket");
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    ASSERT_LT(encoded.size(), qsizetype(sizeof address.sun_path));
    std::memcpy(address.sun_path, encoded.constData(), encoded.size());
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QString cause = ": não é um arquivo, um dispositivo de caracteres nem um FIFO";
    const struct {
        QStringList outputs;
        QString message;
    } cases[] = {
        {{"--pdf", socketPath}, "Não foi possível imprimir em " + socketPath + cause},
        {{"--pdf", pdf(), "--xlsx", socketPath}, socketPath + cause},
    };
    writeFile(pdf(), "an older report");
    for (const auto& c : cases) {
        const Run r = ended(*start(QStringList{"--manifest", "10"} + c.outputs));
        EXPECT_EQ(r.status, 3) << c.message.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        struct stat info = {};
        EXPECT_TRUE(::lstat(encoded.constData(), &info) == 0 && S_ISSOCK(info.st_mode));
        EXPECT_EQ(contents(pdf()), "an older report");
    }
    ::close(server);
}

// However the workbook's path names the PDF's file (its very name, another
// spelling, a symbolic or a hard link), the command line is wrong and nothing
// is written.
TEST_F(BatchRun, ThePdfAndTheWorkbookMustBeTwoFiles) {
    writeFile(pdf(), "an older report");
    QDir(work.path()).mkdir("sub");
    ASSERT_EQ(::symlink("expedicao.pdf", QFile::encodeName(work.filePath("ligacao")).constData()),
              0);
    ASSERT_EQ(::link(QFile::encodeName(pdf()).constData(),
                     QFile::encodeName(work.filePath("outro-nome")).constData()),
              0);
    const QString fresh = work.filePath("novo.pdf");
    const struct {
        QString pdf;
        QString workbook;
    } cases[] = {
        {pdf(), pdf()},
        {pdf(), work.filePath("sub/../expedicao.pdf")},
        {pdf(), work.filePath("ligacao")},
        {pdf(), work.filePath("outro-nome")},
        {fresh, work.filePath("sub/.././novo.pdf")},
    };
    for (const auto& c : cases) {
        const Run r = run({"--manifest", "10", "--pdf", c.pdf, "--xlsx", c.workbook});
        EXPECT_EQ(r.status, 2) << c.workbook.toStdString();
        EXPECT_TRUE(r.err.contains("--pdf and --xlsx name the same file")) << r.err.toStdString();
        EXPECT_EQ(contents(pdf()), "an older report");
        EXPECT_FALSE(QFile::exists(fresh));
    }
}

// Both files follow one rule for a symbolic link: the file it names takes the
// new contents, and the link stays.
TEST_F(BatchRun, BothFilesAreWrittenThroughALinkThatStays) {
    QDir(work.path()).mkdir("real");
    writeFile(work.filePath("real/r.pdf"), "an older report");
    writeFile(work.filePath("real/r.xlsx"), "an older workbook");
    ASSERT_EQ(::symlink("real/r.pdf", QFile::encodeName(pdf()).constData()), 0);
    ASSERT_EQ(::symlink("real/r.xlsx", QFile::encodeName(xlsx()).constData()), 0);
    const Run r = ended(*start({"--manifest", "10", "--pdf", pdf(), "--xlsx", xlsx()}));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(pdf()).isSymLink());
    EXPECT_TRUE(QFileInfo(xlsx()).isSymLink());
    EXPECT_TRUE(contents(work.filePath("real/r.pdf")).startsWith("%PDF-"));
    EXPECT_TRUE(contents(work.filePath("real/r.xlsx")).startsWith("PK\x03\x04"));
    EXPECT_EQ(leftovers(), "");
}

// In a folder that other users can write, as the temporary folder, a link of
// another user might lead anywhere: neither file follows it.
TEST_F(BatchRun, ALinkOfAnotherUserInAFolderOthersWriteIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can make a link that belongs to another user";
    }
    const QString shared = work.filePath("shared");
    ASSERT_TRUE(QDir(work.path()).mkdir("shared"));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString target = work.filePath("alvo");
    writeFile(target, "someone's file");
    const QString link = shared + "/relatorio";
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
              0);
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
    const QString cause = ": é uma ligação simbólica de outro usuário";
    const struct {
        QStringList outputs;
        QString message;
    } cases[] = {
        {{"--pdf", link}, "Não foi possível imprimir em " + link + cause},
        {{"--pdf", pdf(), "--xlsx", link}, link + cause},
    };
    for (const auto& c : cases) {
        const Run r = ended(*start(QStringList{"--manifest", "10"} + c.outputs));
        EXPECT_EQ(r.status, 3) << c.message.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_EQ(contents(target), "someone's file");
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(BatchRun, ReplacedFilesKeepTheirPermissions) {
    for (const unsigned permissions : {0600u, 0640u}) {
        for (const QString& path : {pdf(), xlsx()}) {
            writeFile(path, "an older file");
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), permissions), 0);
        }
        const Run r = ended(*start({"--manifest", "10", "--pdf", pdf(), "--xlsx", xlsx()}));
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        for (const QString& path : {pdf(), xlsx()}) {
            struct stat info = {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, permissions) << path.toStdString();
            EXPECT_NE(contents(path), "an older file");
        }
    }
}

TEST_F(BatchRun, ADatabaseErrorExitsWithThreeAndTheDatabasesMessage) {
    plant_session::dropView(file.path(), "VORDA_VEN.V_LOTE_ABATE_ROMANEIO");
    const Run r = run({"--manifest", "10", "--pdf", pdf()});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains("ORA-00942: table or view does not exist")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
}

}  // namespace
