#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "DisplayList.h"

class QWidget;

namespace report {

// The application's current printer settings: what the printer set-up dialog
// chose, and the file that takes the printed pages on a machine without a
// printer (VORDA_PRINT_FILE, else "vorda-impressao.pdf" in the temporary
// folder).
struct PrinterSettings {
    QString printerName;  // empty: the default printer
    int fromPage = 0;     // 0: from the first page
    int toPage = 0;       // 0: to the last page
    int copies = 1;
    QString fileWithoutPrinter;
};

PrinterSettings& printerSettings();

// Shows the platform's print dialog (with the page range) over the current
// settings; an accepted dialog changes them. True when accepted.
bool configurePrinter(QWidget* parent);

class OutputGroup;

// A paged device that takes a report's pages one at a time: a PDF file (fonts
// embedded, text selectable) or the print queue of the current settings, which
// is sent the same PDF as one job. A file appears complete or not at all: it is
// an OutputFile (written beside, or straight into a device or FIFO), in place
// only when the document ends well; a job is sent only then.
class PageDevice {
public:
    // Opening a file that cannot be written throws std::runtime_error
    // "Não foi possível imprimir em PATH: cause". Given a group, the finished
    // file waits in it to take its place with the group's other files.
    static PageDevice pdfFile(const QString& path, OutputGroup* group = nullptr);
    // The printer of the current settings; without one, the file that takes the
    // printed pages (PrinterSettings::fileWithoutPrinter).
    static PageDevice printer();

    PageDevice(PageDevice&&) noexcept;
    ~PageDevice();

    // Pages come in document order: `number` counts from 1, one more each
    // page, skipped or not; pages outside the printer's range are skipped.
    bool add(const Page& page, int number);
    // Ends the document; false when a page or the ending failed. A PDF file
    // exists only once finished well.
    bool finish();
    // Drops the document instead of ending it, and takes no more pages: a file
    // is not written (one there before stays as it was), a print queue is sent
    // no job.
    void cancel();
    // The file (its whole path) or the printer the pages go to.
    const QString& target() const { return target_; }
    // Whether that is a PDF file (the one that takes the printed pages on a
    // machine without a printer too) rather than a print queue.
    bool toFile() const { return toFile_; }
    // Why the document could not be ended, when it is known.
    const QString& failure() const { return failure_; }

    // What takes the pages: a PDF file or a print queue's job.
    class Output;

private:
    PageDevice(std::unique_ptr<Output> output, QString target);
    static PageDevice realPrinter();

    std::unique_ptr<Output> output_;
    QString target_;
    bool toFile_ = false;
    QString failure_;
    int fromPage_ = 0;
    int toPage_ = 0;
    int lastNumber_ = 0;
    bool failed_ = false;
};

// Hands `device` every page that `produce` makes, then ends the document;
// `produce` returns false when the job was cancelled, and the device then drops
// the document. Returns whether the document was ended; throws
// std::runtime_error naming the device, and the cause when known, when it fails.
bool printPages(PageDevice& device,
                const std::function<bool(const std::function<void(const Page&)>&)>& produce);

}  // namespace report
