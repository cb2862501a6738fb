/*
 * Drives a sample report of numbered rows through its three output devices: a PDF file, the
 * printer and the on-screen viewer. The produced PDFs are checked through their extracted text,
 * page by page. With no printer on the machine, printer output goes to the file in
 * report::printerSettings().fileWithoutPrinter; with a CUPS test server it goes to the server's
 * queue as a PDF job. printerSettings() is shared state, so each test that changes it resets it to
 * {} before its results are checked or before it ends. The viewer tests cover a viewer deleted or
 * failing mid-generation and printing requested midway; PageStore covers pages stored and read
 * back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <optional>

#include "platform/report/PagePainter.h"
#include "platform/report/PageStore.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "support/CharacterDevice.h"
#include "support/CupsServer.h"
#include "support/PdfText.h"
#include "support/ReportFixtures.h"
#include "support/TestFiles.h"

namespace {

using namespace reportfixtures;

// Splits the extracted text at form feeds, one piece per page; text ending in a form feed leaves a
// blank piece after it, which is dropped, so a three-page PDF gives three entries rather than
// four.
QStringList pdfPages(const QString& path) {
    QStringList pages = pdfText(path, {"-layout"}).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// Widens the first detail component of the fixture layout to 100 mm. r.data points at rows, so
// rows must outlive the returned report.
report::Report sampleReport(Rows& rows) {
    report::Report r;
    r.layout = layout();
    r.layout.detail.components[0].box.width = fromMillimetres(100);
    r.data = &rows;
    return r;
}

TEST(ReportDevices, PdfFileCarriesEveryPageWithItsNumberAndCount) {
    QTemporaryDir dir;
    Rows rows(numbered(60));
    report::Report r = sampleReport(rows);
    r.device = report::OutputDevice::PdfFile;
    r.textFileName = dir.filePath("expedicao.pdf");
    r.print();
    const QStringList pages = pdfPages(r.textFileName);
    // At this layout 60 rows fill exactly three pages, and every page, the first included, must
    // show the total, so the count is known before page 1 is written.
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(pages[p].contains("Conferência de Expedição")) << p;
        EXPECT_TRUE(pages[p].contains(QString("Página %1 de 3").arg(p + 1))) << p;
    }
    // The newline after 'linha 1' keeps 'linha 10' to 'linha 19' from matching.
    EXPECT_TRUE(pages[0].contains("linha 1\n")) << pages[0].toStdString();
    EXPECT_TRUE(pages[2].contains("linha 60"));
}

// outputDeviceNamed takes only the exact spellings; anything else, the empty name and a trailing
// space included, throws std::invalid_argument whose message quotes the name.
TEST(ReportDevices, OnlyTheThreeDeviceNamesAreTaken) {
    using report::OutputDevice;
    const struct {
        const char* name;
        std::optional<OutputDevice> device;
    } cases[] = {
        {"Screen", OutputDevice::Screen},
        {"Printer", OutputDevice::Printer},
        {"PDFFile", OutputDevice::PdfFile},
        {"", std::nullopt},
        {"Tela", std::nullopt},
        {"pdffile", std::nullopt},  // names are spelt exactly
        {"Printer ", std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.device) {
            EXPECT_EQ(report::outputDeviceNamed(QString::fromUtf8(c.name)), *c.device) << c.name;
            continue;
        }
        try {
            report::outputDeviceNamed(QString::fromUtf8(c.name));
            ADD_FAILURE() << "'" << c.name << "' was taken for a device";
        } catch (const std::invalid_argument& error) {
            // The name is searched with its double quotes, so for the empty name the message must
            // contain "" literally.
            EXPECT_TRUE(std::string(error.what()).find('"' + std::string(c.name) + '"') !=
                        std::string::npos)
                << error.what();
        }
    }
}

TEST(ReportDevices, EachDeviceNameSendsThePagesToItsDevice) {
    // The Printer case relies on there being no default printer, so that its pages go to
    // fileWithoutPrinter.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    QTemporaryDir dir;
    const QString printed = dir.filePath("impressao.pdf");
    const QString file = dir.filePath("expedicao.pdf");
    report::printerSettings().fileWithoutPrinter = printed;
    // Screen shows three pages in the viewer and writes no file; Printer and PDFFile show none and
    // each writes only its own file, checked by testing both paths in every case.
    const struct {
        const char* name;
        int shownPages;
        QString pdf;
    } cases[] = {
        {"Screen", 3, {}},
        {"Printer", 0, printed},
        {"PDFFile", 0, file},
    };
    for (const auto& c : cases) {
        Rows rows(numbered(60));
        report::Report r = sampleReport(rows);
        r.device = report::outputDeviceNamed(QString::fromUtf8(c.name));
        // textFileName is set in every case, so Screen and Printer must ignore it.
        r.textFileName = file;
        report::ReportViewer viewer;
        viewer.setReport(&r);
        viewer.printToDevices();
        EXPECT_EQ(viewer.pageCount(), c.shownPages) << c.name;
        for (const QString& pdf : {printed, file}) {
            EXPECT_EQ(QFile::exists(pdf), pdf == c.pdf) << c.name << " " << pdf.toStdString();
        }
        if (!c.pdf.isEmpty()) {
            EXPECT_EQ(pdfPages(c.pdf).size(), 3) << c.name;
            // Removing the file keeps the next case's existence checks independent of this one.
            QFile::remove(c.pdf);
        }
    }
    // Reset so the file setting does not reach later tests.
    report::printerSettings() = {};
}

// A PDF file that cannot be written says where, then why.
TEST(ReportDevices, APdfFileThatCannotBeWrittenSaysWhy) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("pasta");
    // A missing parent folder, a path that is a folder, and a device whose writes fail with
    // ENOSPC; each message must be 'Não foi possível imprimir em <path>: <cause>' exactly.
    const struct {
        QString path;
        QString cause;
    } cases[] = {
        {dir.filePath("nada/relatorio.pdf"), qt_error_string(ENOENT)},
        {dir.filePath("pasta"), "é uma pasta"},
        {characterDevice(QDir(dir.path()), "full"), qt_error_string(ENOSPC)},
    };
    for (const auto& c : cases) {
        Rows rows(numbered(60));
        report::Report r = sampleReport(rows);
        r.device = report::OutputDevice::PdfFile;
        r.textFileName = c.path;
        try {
            r.print();
            ADD_FAILURE() << c.path.toStdString() << " was written";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(),
                      ("Não foi possível imprimir em " + c.path + ": " + c.cause).toStdString());
        }
    }
}

// A run that fails on its second page (the counting pass has seen all 60 rows)
// leaves the last good file as it was: the
// new one is written beside it and takes its place only when complete.
TEST(ReportDevices, APdfFileThatFailsMidwayLeavesThePreviousFileAsItWas) {
    QTemporaryDir dir;
    Rows rows(numbered(60));
    report::Report r = sampleReport(rows);
    r.device = report::OutputDevice::PdfFile;
    r.textFileName = dir.filePath("expedicao.pdf");
    // A first, complete print gives the file whose pages must survive the failing run.
    r.print();
    const QStringList before = pdfPages(r.textFileName);
    int details = 0;
    r.layout.detail.beforePrint = [&](report::Band&) {
        // beforePrint runs once per row in each pass: calls 1 to 60 are the counting pass over all
        // rows, so call 90 is row 30 of the writing pass.
        if (++details == 60 + 30) {
            throw std::runtime_error("falha no meio");
        }
    };
    EXPECT_THROW(r.print(), std::runtime_error);
    EXPECT_EQ(pdfPages(r.textFileName), before);
    // The folder listing catches a partial file left beside the kept one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"expedicao.pdf"});
}

TEST(ReportDevices, WithoutAPrinterThePrintedPagesGoToTheConfiguredFile) {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    QTemporaryDir dir;
    report::printerSettings().fileWithoutPrinter = dir.filePath("impressao.pdf");
    // fromPage and toPage are 1-based and inclusive here: 2 to 3 gives two pages, and their
    // footers still count all three.
    report::printerSettings().fromPage = 2;
    report::printerSettings().toPage = 3;
    Rows rows(numbered(60));
    report::Report r = sampleReport(rows);
    r.device = report::OutputDevice::Printer;
    r.print();
    // Reset before the assertions, so a failing ASSERT cannot return with the settings still
    // changed.
    report::printerSettings() = {};
    const QStringList pages = pdfPages(dir.filePath("impressao.pdf"));
    ASSERT_EQ(pages.size(), 2);  // the chosen page range
    EXPECT_TRUE(pages[0].contains("Página 2 de 3"));
    EXPECT_TRUE(pages[1].contains("Página 3 de 3"));
}

// Without a printer, a job cancelled after some pages leaves the file that took
// the pages before as it was: what was printed is dropped, not ended early.
TEST(ReportDevices, WithoutAPrinterACancelledJobLeavesThePreviousFileAsItWas) {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    QTemporaryDir dir;
    report::printerSettings().fileWithoutPrinter = dir.filePath("impressao.pdf");
    Rows rows(numbered(60));
    report::Report r = sampleReport(rows);
    r.device = report::OutputDevice::Printer;
    r.print();
    const QStringList before = pdfPages(dir.filePath("impressao.pdf"));
    report::PageDevice printer = report::PageDevice::printer();
    // The callback generates the whole report but hands only the first page to the sink, then
    // returns false; printPages must then report that it did not end.
    const bool ended = report::printPages(printer, [&](const auto& sink) {
        int handed = 0;
        r.generateTo([&](report::Page&& page) {
            if (handed++ == 0) {
                sink(page);
            }
        });
        return false;  // cancelled after the first page
    });
    report::printerSettings() = {};
    EXPECT_FALSE(ended);
    EXPECT_EQ(pdfPages(dir.filePath("impressao.pdf")), before);
    // No spooled or partial file may stay beside the kept one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"impressao.pdf"});
}

// The status names the file the printed pages went to by its whole path, also
// when it was configured relative to the working folder.
TEST(ReportDevices, WithoutAPrinterTheTargetIsTheFilesWholePath) {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    QTemporaryDir dir;
    const QString working = QDir::currentPath();
    // The working folder is switched so that the relative name resolves there; target() is read
    // while it is current, and the folder is restored before the checks.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    report::printerSettings().fileWithoutPrinter = "impressao.pdf";
    const QString target = report::PageDevice::printer().target();
    report::printerSettings() = {};
    QDir::setCurrent(working);
    EXPECT_EQ(target.toStdString(),
              QDir(dir.path()).absoluteFilePath("impressao.pdf").toStdString());
    EXPECT_TRUE(QDir(dir.path())
                    .entryList(QDir::Files)
                    .isEmpty());  // a device given no page writes nothing
}

// The viewer lets events through while it generates; one of them may delete
// it. The generation then stops without touching the viewer again.
TEST(ReportViewer, AViewerDeletedWhileGeneratingStopsTheGeneration) {
    // 2000 rows make generation long enough that the zero-delay timer fires during it, from the
    // events the viewer lets through.
    Rows rows(numbered(2000));
    report::Report r = sampleReport(rows);
    auto* viewer = new report::ReportViewer;
    // QPointer turns null when the viewer is destroyed, so alive can be read after the delete
    // without touching freed memory.
    const QPointer<report::ReportViewer> alive(viewer);
    viewer->setReport(&r);
    QTimer::singleShot(0, viewer, [viewer] { delete viewer; });
    viewer->printToDevices();
    EXPECT_FALSE(alive);
    // r outlives the viewer, so it can still be asked whether the last generation was cancelled.
    EXPECT_TRUE(r.lastGeneration().cancelled);
}

TEST(ReportViewer, AFailedGenerationLeavesTheViewerReadyForTheNext) {
    Rows rows(numbered(60));
    report::Report r = sampleReport(rows);
    // With no data, printToDevices throws std::logic_error; the viewer must then not be
    // generating, and a second run with data restored gives three pages and shows page 1.
    r.data = nullptr;
    report::ReportViewer viewer;
    viewer.setReport(&r);
    EXPECT_THROW(viewer.printToDevices(), std::logic_error);
    EXPECT_FALSE(viewer.generating());
    r.data = &rows;
    viewer.printToDevices();
    EXPECT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.status(), "Página 1 de 3");
}

// The page stands on the button-shadow grey, so its edge shows; the page itself
// is white.
TEST(ReportViewer, ThePageStandsOnGreyWithAVisibleEdge) {
    Rows rows(numbered(60));
    report::Report r = sampleReport(rows);
    report::ReportViewer viewer;
    // A fixed size fixes where the page lands, so (10,10) falls before the page and (60,60) on its
    // margin.
    viewer.resize(900, 700);
    viewer.setReport(&r);
    viewer.show();
    viewer.printToDevices();
    const QImage shown = viewer.grab().toImage();
    // QPalette::Dark is the colour compared; it must differ from white, or the edge would not show
    // against the page.
    const QColor surround = viewer.palette().color(QPalette::Dark);
    EXPECT_EQ(shown.pixel(10, 10), surround.rgb());  // in the dead space before the page
    EXPECT_NE(surround, QColor(Qt::white));
    EXPECT_EQ(shown.pixel(60, 60), QColor(Qt::white).rgb());  // on the page's margin
}

// "Imprime" while the pages are still being counted prints the whole report
// once it is made, and says where the pages went.
TEST(ReportViewer, PrintingWhileGeneratingPrintsTheWholeReport) {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    QTemporaryDir dir;
    report::printerSettings().fileWithoutPrinter = dir.filePath("impressao.pdf");
    Rows rows(numbered(300));
    report::Report r = sampleReport(rows);
    report::ReportViewer viewer;
    viewer.setReport(&r);
    // The zero-delay timer calls print() while printToDevices is still counting the 300 rows; the
    // file must then hold every page the viewer ends with, more than one, and the status must name
    // the file.
    QTimer::singleShot(0, &viewer, [&] { viewer.print(); });
    viewer.printToDevices();
    report::printerSettings() = {};
    EXPECT_EQ(pdfPages(dir.filePath("impressao.pdf")).size(), viewer.pageCount());
    EXPECT_GT(viewer.pageCount(), 1);
    EXPECT_EQ(viewer.status(), "Impresso em " + dir.filePath("impressao.pdf"));
}

TEST(PageStore, PagesReadBackDrawTheSameAsWhenGenerated) {
    // A solid colour makes any lost or altered image pixels show up in the rendered comparison.
    auto image = std::make_shared<QImage>(40, 20, QImage::Format_RGB32);
    image->fill(QColor(0, 120, 0));
    report::Page page;
    page.items.push_back(report::TextItem{
        {fromMillimetres(10), fromMillimetres(10), fromMillimetres(60), fromMillimetres(20)},
        "Observação: entregar pela manhã e conferir a temperatura",
        {"Arial", 9, true, true},
        QColor(0, 0, 128),
        report::HorizontalAlignment::Right,
        false,
        QColor(230, 230, 230)});
    page.items.push_back(report::LineItem{fromMillimetres(5), fromMillimetres(40),
                                          fromMillimetres(200), fromMillimetres(40), 750,
                                          Qt::black});
    page.items.push_back(report::RectItem{
        {fromMillimetres(150), fromMillimetres(50), fromMillimetres(14.6), fromMillimetres(5)},
        QColor(0xD7, 0xD7, 0xD7)});
    page.items.push_back(report::ImageItem{
        {fromMillimetres(5), fromMillimetres(60), fromMillimetres(36.5), fromMillimetres(13.2)},
        image,
        false});
    // Pages are stored with an empty one between two copies; load is zero-based, so load(2) is the
    // second copy, load(1) the empty page and load(3) is out of range.
    report::PageStore store;
    store.append(page);
    store.append(report::Page{});
    store.append(page);
    ASSERT_EQ(store.count(), 3);
    const auto render = [](const report::Page& p) {
        // 840 by 1188 dots at 4 dots per millimetre is 210 by 297 mm.
        QImage target(840, 1188, QImage::Format_RGB32);  // 4 dots per millimetre
        target.fill(Qt::white);
        QPainter painter(&target);
        report::paintPage(p, painter, 4);
        return target;
    };
    // Comparing renderings rather than items checks everything the painter uses, text, font,
    // colours, line width, fill and image, in one step.
    EXPECT_EQ(render(store.load(2)), render(page));
    EXPECT_TRUE(store.load(1).items.empty());
    EXPECT_THROW(store.load(3), std::out_of_range);
}

}  // namespace

namespace {

using cupstest::CupsServer;

// Saves the bytes the server printed so they can be read back as PDF pages; every call overwrites
// the same file.
QString savedTo(const QTemporaryDir& dir, const std::string& bytes) {
    QFile file(dir.filePath("impresso.pdf"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.fileName();
}

// The printer is sent the very PDF the PDF file device writes, as one job on
// the chosen queue (the default one here) with the chosen copies; a page range
// sends only its pages.
TEST(PrinterDevice, TheQueueGetsThePdfOfThePdfFileDevice) {
    CupsServer server;
    REQUIRE_CUPS_OR_SKIP(server);
    QTemporaryDir dir;
    const struct {
        int from, to, copies;
        QStringList pageNumbers;
    } cases[] = {
        {0, 0, 1, {"Página 1 de 3", "Página 2 de 3", "Página 3 de 3"}},
        {2, 3, 2, {"Página 2 de 3", "Página 3 de 3"}},
    };
    // Each case submits one job, and the server's jobs are expected to be numbered 1, 2 and so on
    // in submission order, so ++job is this case's job id.
    int job = 0;
    for (const auto& c : cases) {
        // Reset at the start of each case so the previous case's range and copies do not carry
        // over; from and to of 0 mean the whole report, as the first case's three pages show.
        report::printerSettings() = {};
        report::printerSettings().fromPage = c.from;
        report::printerSettings().toPage = c.to;
        report::printerSettings().copies = c.copies;
        Rows rows(numbered(60));
        report::Report r = sampleReport(rows);
        r.device = report::OutputDevice::Printer;
        r.print();
        const CupsServer::Job sent = server.waitForJob(++job);
        ASSERT_EQ(sent.state, IPP_JSTATE_COMPLETED) << sent.stateMessage << server.log();
        EXPECT_EQ(sent.copies, c.copies);
        EXPECT_EQ(sent.format, "application/pdf");
        const std::optional<std::string> printed = server.printed();
        ASSERT_TRUE(printed);
        const QStringList pages = pdfPages(savedTo(dir, *printed));
        ASSERT_EQ(pages.size(), c.pageNumbers.size());
        for (int p = 0; p < pages.size(); ++p) {
            EXPECT_TRUE(pages[p].contains(c.pageNumbers[p])) << pages[p].toStdString();
        }
        // Only for the whole report: the PDF file device's output must equal the printed bytes
        // exactly.
        if (c.from == 0) {
            r.device = report::OutputDevice::PdfFile;
            r.textFileName = dir.filePath("expedicao.pdf");
            r.print();
            EXPECT_TRUE(contents(r.textFileName) == QByteArray::fromStdString(*printed));
        }
    }
    report::printerSettings() = {};
    EXPECT_FALSE(QFile::exists(report::printerSettings().fileWithoutPrinter));
}

// A job cancelled while its pages are made never reaches the queue; a queue
// that refuses the job is an error naming it, and no spooled file stays.
TEST(PrinterDevice, ACancelledOrRefusedJobPrintsNothing) {
    CupsServer server;
    REQUIRE_CUPS_OR_SKIP(server);
    report::printerSettings() = {};
    Rows rows(numbered(60));
    report::Report r = sampleReport(rows);
    report::PageDevice printer = report::PageDevice::printer();
    // With the settings reset, the printer device targets the server's default queue.
    EXPECT_EQ(printer.target().toStdString(), CupsServer::kQueue);
    // Cancelled after one page, as in the file test above, so the queue must get no job at all.
    const bool ended = report::printPages(printer, [&](const auto& sink) {
        int handed = 0;
        r.generateTo([&](report::Page&& page) {
            if (handed++ == 0) {
                sink(page);
            }
        });
        return false;
    });
    EXPECT_FALSE(ended);
    EXPECT_EQ(server.jobCount(), 0);

    // Once the queue rejects jobs, printing must throw an error naming the queue, and nothing may
    // reach the printer.
    ASSERT_TRUE(server.rejectJobs());
    r.device = report::OutputDevice::Printer;
    try {
        r.print();
        ADD_FAILURE() << "a refused job was taken for printed";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(CupsServer::kQueue), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(server.printed());
}

}  // namespace
