/*
 * Exercises the print-queue functions against a CUPS test server: submitting a PDF file as a job,
 * checking queues by name, naming the default queue, cancelling jobs, and the messages of refused
 * submissions. Each test that needs a server starts its own CupsServer and applies
 * REQUIRE_CUPS_OR_SKIP before using it. The job bytes come from a seeded generator, so what the
 * server printed can be compared byte for byte with what was sent. Jobs are followed by the id
 * submitPdf returns, and their state, copies, name and format are read back from the server.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/report/PrintQueue.h"
#include "support/CupsServer.h"

namespace {

using cupstest::CupsServer;
namespace printqueue = report::printqueue;

// A PDF file's bytes, binary ones (NUL too) among them, several times what goes
// to the server in one write.
std::string pdfBytes(unsigned seed) {
    std::string bytes = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    // Seeding std::mt19937 makes the bytes reproducible: the same seed always gives the same file,
    // so seed 1 gives identical content wherever it is used, while seeds 0, 2 and 3 give other
    // content.
    std::mt19937 random(seed);
    for (int i = 0; i < 200'000; ++i) {
        // Masking with 0xFF keeps each value to one byte, so any value from 0 to 255, NUL
        // included, can occur; a transfer that stopped at a NUL or altered high bytes would fail
        // the comparison.
        bytes += static_cast<char>(random() & 0xFF);
    }
    return bytes + "\n%%EOF\n";
}

// Returns the full path of the written file. QFile opened WriteOnly truncates, so a second call
// with the same name replaces the earlier content, which the loop over cases relies on.
QString writeFile(const QTemporaryDir& dir, const QString& name, const std::string& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The size is passed explicitly so embedded NUL bytes are written too.
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.fileName();
}

// The message of the exception the submission throws; nothing when none.
std::optional<std::string> submissionError(const QString& queue, const QString& path) {
    // Only std::runtime_error is caught; any other exception escapes and fails the calling test.
    try {
        printqueue::submitPdf(queue, path, QStringLiteral("Manifesto 2"), 1);
    } catch (const std::runtime_error& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

// The second case uses the empty queue name and asks for zero copies, and the test expects the job
// to carry one copy.
TEST(PrintQueue, APdfArrivesWholeWithItsTitleAndCopies) {
    CupsServer server;
    REQUIRE_CUPS_OR_SKIP(server);
    QTemporaryDir dir;
    const struct {
        const char* queue;
        int copies;
        int copiesOfTheJob;
    } cases[] = {
        {CupsServer::kQueue, 3, 3},
        // The default queue; one copy at least.
        {"", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        // The copy count doubles as the seed, so the two cases send different bytes (seeds 3 and
        // 0).
        const std::string bytes = pdfBytes(static_cast<unsigned>(c.copies));
        // The title holds non-ASCII letters, so comparing job.name with its UTF-8 form checks that
        // the accents reach the server intact.
        const QString title = QStringLiteral("Conferência de Expedição, %1 cópias").arg(c.copies);
        const int id =
            printqueue::submitPdf(c.queue, writeFile(dir, "report.pdf", bytes), title, c.copies);
        const CupsServer::Job job = server.waitForJob(id);
        ASSERT_EQ(job.state, IPP_JSTATE_COMPLETED) << job.stateMessage << "\n" << server.log();
        const std::optional<std::string> printed = server.printed();
        ASSERT_TRUE(printed);
        // Compared with == instead of EXPECT_EQ so a mismatch reports only the two sizes rather
        // than printing about 200 kB of binary.
        EXPECT_TRUE(*printed == bytes) << printed->size() << " bytes of " << bytes.size();
        EXPECT_EQ(job.copies, c.copiesOfTheJob);
        EXPECT_EQ(job.name, title.toStdString());
        EXPECT_EQ(job.format, "application/pdf");
    }
}

// The empty name stands for the default queue: it exists while the server has one, and
// defaultQueue must name CupsServer::kQueue.
TEST(PrintQueue, QueuesAreFoundByNameAndTheServerNamesTheDefault) {
    CupsServer server;
    REQUIRE_CUPS_OR_SKIP(server);
    EXPECT_TRUE(printqueue::exists(CupsServer::kQueue));
    EXPECT_FALSE(printqueue::exists("nao-existe"));
    EXPECT_TRUE(printqueue::exists(""));
    EXPECT_EQ(printqueue::defaultQueue(), CupsServer::kQueue);
}

TEST(PrintQueue, WithNoServerAnsweringThereIsNoQueueToPrintOn) {
    QTemporaryDir dir;
    // A socket path inside a fresh temporary folder, where nothing listens, so every call finds no
    // server.
    const std::string socket = dir.filePath("no-server.sock").toStdString();
    const cupstest::ScopedVariable server("CUPS_SERVER", socket.c_str());
    // Passing nullptr resets the CUPS library's server to its default, which it reads from
    // CUPS_SERVER, so the variable set just above takes effect.
    cupsSetServer(nullptr);
    EXPECT_FALSE(printqueue::exists(""));
    EXPECT_FALSE(printqueue::exists(CupsServer::kQueue));
    EXPECT_TRUE(printqueue::defaultQueue().isEmpty());
    EXPECT_TRUE(submissionError("", writeFile(dir, "report.pdf", pdfBytes(1))));
    cupsSetServer(nullptr);
}

TEST(PrintQueue, ARefusedSubmissionSaysWhyAndLeavesNoJob) {
    CupsServer server;
    REQUIRE_CUPS_OR_SKIP(server);
    QTemporaryDir dir;
    const QString pdf = writeFile(dir, "report.pdf", pdfBytes(1));
    const QString missing = dir.filePath("missing.pdf");
    const struct {
        const char* what;
        QString queue;
        QString path;
        std::optional<ipp_status_t> status;  // what CUPS answered, when it was asked
    } cases[] = {
        {"no such file", CupsServer::kQueue, missing, std::nullopt},
        {"no such queue", "nao-existe", pdf, IPP_STATUS_ERROR_NOT_FOUND},
        {"a queue that rejects jobs", CupsServer::kQueue, pdf, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Jobs are rejected only for the last case, since the first two need a queue that accepts
        // jobs; the order of the cases matters.
        if (c.status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
            ASSERT_TRUE(server.rejectJobs());
        }
        const std::optional<std::string> error = submissionError(c.queue, c.path);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.queue.toStdString()), std::string::npos) << *error;
        if (c.status) {
            // cupsLastError holds the status of this thread's last CUPS request, so it still
            // reflects the refused submission.
            EXPECT_EQ(cupsLastError(), *c.status) << cupsLastErrorString();
            EXPECT_NE(error->find(cupsLastErrorString()), std::string::npos) << *error;
        } else {
            EXPECT_NE(error->find(c.path.toStdString()), std::string::npos) << *error;
        }
    }
    // None of the three refused submissions may leave a job behind.
    EXPECT_EQ(server.jobCount(), 0);
}

TEST(PrintQueue, ACancelledJobIsNeverPrinted) {
    CupsServer server;
    REQUIRE_CUPS_OR_SKIP(server);
    QTemporaryDir dir;
    // A stopped queue keeps the job pending, so it can be cancelled before anything prints it.
    ASSERT_TRUE(server.stopQueue());
    const int waiting = printqueue::submitPdf(
        CupsServer::kQueue, writeFile(dir, "cancelled.pdf", pdfBytes(1)), "Cancelado", 1);
    // CUPS would read 0 as the queue's current job and -1 as all of its jobs.
    for (const int other : {0, -1, waiting + 1}) {
        // Each id must be refused: 0 and -1 because cancel must not act on the current job or all
        // jobs, waiting + 1 because no such job exists.
        EXPECT_FALSE(printqueue::cancel(CupsServer::kQueue, other)) << other;
    }
    EXPECT_EQ(server.job(waiting).state, IPP_JSTATE_PENDING);
    EXPECT_TRUE(printqueue::cancel(CupsServer::kQueue, waiting));
    // A second cancel, through the default queue name, returns false since the job is already
    // cancelled.
    EXPECT_FALSE(printqueue::cancel("", waiting)) << "a job already cancelled";

    ASSERT_TRUE(server.startQueue());
    const std::string next = pdfBytes(2);
    const int printed = printqueue::submitPdf("", writeFile(dir, "next.pdf", next), "Seguinte", 1);
    ASSERT_EQ(server.waitForJob(printed).state, IPP_JSTATE_COMPLETED) << server.log();
    EXPECT_TRUE(server.printed() == next);
    EXPECT_FALSE(printqueue::cancel("", printed)) << "a job already printed";
    const CupsServer::Job cancelled = server.job(waiting);
    EXPECT_EQ(cancelled.state, IPP_JSTATE_CANCELED);
    // processed stays false: the cancelled job was never handed on, even after the queue restarted
    // and printed the next job.
    EXPECT_FALSE(cancelled.processed);
}

}  // namespace
