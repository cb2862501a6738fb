/*
 * Runs a report: a device name becomes an OutputDevice, and the layout is generated over the data
 * pipeline into a page sink chosen by the device. The screen path hands pages to a ScreenSink in
 * one pass and stops once the sink refuses a page. The printer and file paths generate into a
 * PageDevice and record where the pages went only when printPages returns true.
 */
#include "Report.h"

#include <array>
#include <cassert>
#include <stdexcept>
#include <utility>

#include "ScreenSink.h"

namespace report {

OutputDevice outputDeviceNamed(QStringView name) {
    static const std::array<std::pair<QLatin1String, OutputDevice>, 3> kNames{{
        {QLatin1String("Screen"), OutputDevice::Screen},
        {QLatin1String("Printer"), OutputDevice::Printer},
        {QLatin1String("PDFFile"), OutputDevice::PdfFile},
    }};
    // The comparison is exact and case-sensitive, so "screen" is not Screen and throws below.
    for (const auto& [known, device] : kNames) {
        if (name == known) {
            return device;
        }
    }
    throw std::invalid_argument("unknown report device \"" + name.toString().toStdString() +
                                "\": Screen, Printer or PDFFile");
}

Generation Report::generateTo(const PageSink& sink, const Progress& progress) {
    if (!data) {
        throw std::logic_error("the report has no data pipeline");
    }
    // last_ keeps the result for lastGeneration; it stays as it was when generate throws.
    last_ = generate(layout, *data, format, sink, progress);
    return last_;
}

Generation Report::generateInOnePassTo(const PageSink& sink, const Progress& progress) {
    if (!data) {
        throw std::logic_error("the report has no data pipeline");
    }
    last_ = generateInOnePass(layout, *data, format, sink, progress);
    return last_;
}

void Report::print(ScreenSink* screen, const Progress& progress) {
    // Cleared first, so a screen run, a cancelled job or a failed job never reports an earlier
    // job's destination.
    printedTo_ = {};
    switch (device) {
        case OutputDevice::Screen:
            if (!screen) {
                throw std::logic_error("the report has no screen to show it on");
            }
            showOn(*screen);
            return;
        case OutputDevice::Printer:
            // Without the dialog it prints at once; with it, it prints only when
            // configurePrinter(nullptr) returns true, and otherwise nothing is generated.
            if (!showPrintDialog || configurePrinter(nullptr)) {
                printOn(PageDevice::printer(), progress);
            }
            return;
        case OutputDevice::PdfFile:
            printOn(PageDevice::pdfFile(textFileName, textFileGroup), progress);
            return;
    }
}

void Report::showOn(ScreenSink& screen) {
    if (!screen.beginPages()) {
        return;
    }
    // Once the screen says stop, the generation ends at its next page and calls
    // the screen no more: the screen may be gone.
    bool stopped = false;
    // Numbers the pages from 1 in order, as addPage requires.
    int handed = 0;
    Progress progress;
    // The screen's answer is kept so the generator sees it through cancelled; the asserts catch
    // any call made into a screen after it said stop.
    progress.pageDone = [&](int page, int total) {
        assert(!stopped);
        stopped = !screen.pageDone(page, total);
    };
    progress.cancelled = [&] { return stopped; };
    try {
        // One pass: the first page shows at once whatever the report's length,
        // and the page count is filled in when the last page is made.
        generateInOnePassTo(
            [&](Page&& page) {
                assert(!stopped);
                screen.addPage(std::move(page), ++handed);
            },
            progress);
    } catch (...) {
        // A stopped screen is not told of the end, as it may be gone; the error still goes on to
        // the caller.
        if (!stopped) {
            screen.endPages(false);
        }
        throw;
    }
    if (!stopped) {
        screen.endPages(true);
    }
}

void Report::printOn(PageDevice device, const Progress& progress) {
    if (printPages(device, [&](const auto& sink) {
            // The callback is true only when generation ran to its end without being cancelled.
            return !generateTo([&](Page&& page) { sink(page); }, progress).cancelled;
        })) {
        printedTo_ = {device.target(), device.toFile()};
    }
}

}  // namespace report
