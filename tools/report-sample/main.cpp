// Prints the sample analytic report over generated rows: to a PDF file with
// --pdf, on the device named by --device, else in the preview window.
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "SampleReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "printing/C_Print_Form5.h"
#include "printing/U_Preview.h"

namespace {

// The most boxes a sample prints: 25,000 pages, some fifteen seconds to PDF.
constexpr long long kMostRows = 1'000'000;

// Waits for the generation to end (it lets events through), then saves the
// window's picture and closes it; `failure` then says why the picture could not
// be saved, if it could not.
void saveWhenShown(TF_Preview& preview, const QString& file, QString& failure) {
    // The timer is tied to the preview, so no poll runs once the preview is gone. Until then the
    // lambda writes through its reference to `failure`, which main keeps alive until after Execute
    // returns.
    QTimer::singleShot(100, &preview, [&preview, file, &failure] {
        // A running generation and an empty viewer both count as not yet shown. In either case the
        // check is scheduled again, 100 ms later each time.
        if (preview.ppViewer1->generating() || preview.ppViewer1->pageCount() == 0) {
            saveWhenShown(preview, file, failure);
            return;
        }
        // Without an explicit format, QImageWriter picks the image format from the file's suffix,
        // so "shot.png" is written as PNG.
        QImageWriter writer(file);
        if (!writer.write(preview.grab().toImage())) {
            failure = writer.errorString();
        }
        // The preview closes whether or not the save worked. Main then turns a non-empty `failure`
        // into exit status 1.
        preview.close();
    });
}

// "-" and a letter, or "--": an option, which no option takes as its value.
bool isOption(const QString& word) {
    // "--pdf" and "-h" are options. "-5" is not, because a digit follows the dash, and "-" alone
    // is too short. Both of those stay usable as values.
    return word.size() > 1 && word[0] == '-' && (word[1] == '-' || word[1].isLetter());
}

}  // namespace

int main(int argc, char** argv) {
    // --help and a PDF need no display.
    const bool withoutWindow = [&] {
        // This raw argv scan runs before ui::Application is constructed below. Any argument equal
        // to --pdf counts, even when it is another option's value.
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            if (argument == "--pdf" || argument == "--help" || argument == "-h") {
                return true;
            }
        }
        return false;
    }();
    if (withoutWindow) {
        ui::useOffscreenWithoutDisplay();
    }
    ui::Application application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("Sample analytic shipping report over generated rows");
    options.addHelpOption();
    options.addOption(
        {"rows", "Number of shipped boxes (default 2000, at most 1000000).", "N", "2000"});
    options.addOption(
        {"pdf", "Write the report to this PDF file instead of previewing it.", "OUT.pdf"});
    options.addOption({"device",
                       "Where the report goes: Screen (the preview window), Printer or PDFFile "
                       "(the file of --pdf). Default: PDFFile with --pdf, else Screen.",
                       "NAME"});
    options.addOption({"screenshot",
                       "Save a picture of the preview window once the report is shown, then close.",
                       "FILE.png"});
    options.process(application);
    // The parser takes the next word as a value even when it is another option, as in "--rows
    // --pdf". This catches that case and exits with status 2.
    for (const char* name : {"rows", "pdf", "device", "screenshot"}) {
        if (options.isSet(name) && isOption(options.value(name))) {
            std::fprintf(stderr, "report-sample: --%s needs a value, not the option %s\n", name,
                         qPrintable(options.value(name)));
            return 2;
        }
    }
    bool valid = false;
    // Text that is not a number, like "abc", fails conversion. "-3" is not an option (a digit
    // follows the dash), so it converts and is then refused as negative.
    const long long rows = options.value("rows").toLongLong(&valid);
    if (!valid || rows < 0) {
        std::fprintf(stderr, "report-sample: --rows takes a number of rows\n");
        return 2;
    }
    if (rows > kMostRows) {
        std::fprintf(stderr, "report-sample: --rows takes at most %lld rows, not %lld\n", kMostRows,
                     rows);
        return 2;
    }
    sample::GeneratedBoxes boxes(rows);
    sample::GeneratedLots lots(12);
    report::Report report;
    report.layout = sample::analyticLayout(boxes, lots);
    // The report keeps only a pointer to `boxes`. The generator lives in main's frame for as long
    // as printing or the preview can read it.
    report.data = &boxes;
    report.format = reportFormatSettings();
    report.textFileName = options.value("pdf");
    try {
        // The device is chosen in order: an explicit --device name, else PdfFile when --pdf is
        // given, else Screen. An unknown name throws invalid_argument, which becomes exit status
        // 2.
        report.device = options.isSet("device") ? report::outputDeviceNamed(options.value("device"))
                        : options.isSet("pdf")  ? report::OutputDevice::PdfFile
                                                : report::OutputDevice::Screen;
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "report-sample: %s\n", error.what());
        return 2;
    }
    // "--device PDFFile" without --pdf leaves textFileName empty, so this is refused before
    // anything prints.
    if (report.device == report::OutputDevice::PdfFile && report.textFileName.isEmpty()) {
        std::fprintf(stderr, "report-sample: PDFFile writes the file given with --pdf\n");
        return 2;
    }
    try {
        // Printer and PDF runs print without a preview window. The timing divides milliseconds by
        // 1000, so 15300 ms prints as "15.3 s".
        if (report.device != report::OutputDevice::Screen) {
            QElapsedTimer clock;
            clock.start();
            report.print();
            const QString target = report.device == report::OutputDevice::PdfFile
                                       ? report.textFileName
                                       : QStringLiteral("the printer");
            std::printf("%d pages written to %s in %.1f s\n", report.lastGeneration().pages,
                        qPrintable(target), clock.elapsed() / 1000.0);
            return 0;
        }
        TF_Preview preview;
        QString screenshotFailure;
        // This is armed before Execute, so the first poll is already pending when the preview
        // starts showing the report.
        if (options.isSet("screenshot")) {
            saveWhenShown(preview, options.value("screenshot"), screenshotFailure);
        }
        preview.Execute(report);
        if (!screenshotFailure.isEmpty()) {
            std::fprintf(stderr, "report-sample: cannot save the picture %s: %s\n",
                         qPrintable(options.value("screenshot")), qPrintable(screenshotFailure));
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "report-sample: %s\n", error.what());
        return 1;
    }
}
