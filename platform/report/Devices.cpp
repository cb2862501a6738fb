#include "Devices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "OutputFile.h"
#include "PdfDocument.h"
#include "PrintQueue.h"

namespace report {

namespace {

bool hasPrinter(const QString& name) {
    return printqueue::exists(name);
}

QString fileWithoutPrinter() {
    const QString configured = printerSettings().fileWithoutPrinter;
    if (!configured.isEmpty()) {
        return configured;
    }
    const QString fromEnvironment = qEnvironmentVariable("VORDA_PRINT_FILE");
    return fromEnvironment.isEmpty() ? QDir::temp().filePath(QStringLiteral("vorda-impressao.pdf"))
                                     : fromEnvironment;
}

// "Não foi possível imprimir em X", and why when it is known.
QString cannotPrintOn(const QString& target, const QString& cause) {
    const QString sentence =
        QCoreApplication::translate("report::Devices", "Não foi possível imprimir em %1")
            .arg(target);
    return cause.isEmpty() ? sentence : sentence + QStringLiteral(": ") + cause;
}

void applySettings(QPrinter& printer) {
    const PrinterSettings& settings = printerSettings();
    if (!hasPrinter(settings.printerName)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileWithoutPrinter());
    } else if (!settings.printerName.isEmpty()) {
        printer.setPrinterName(settings.printerName);
    }
    printer.setCopyCount(std::max(1, settings.copies));
    printer.setFullPage(true);
}

}  // namespace

PrinterSettings& printerSettings() {
    static PrinterSettings settings;
    return settings;
}

bool configurePrinter(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    applySettings(printer);
    PrinterSettings& settings = printerSettings();
    if (settings.fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(settings.fromPage, std::max(settings.fromPage, settings.toPage));
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        settings.printerName = printer.printerName();
    }
    const bool range = printer.printRange() == QPrinter::PageRange;
    settings.fromPage = range ? printer.fromPage() : 0;
    settings.toPage = range ? printer.toPage() : 0;
    settings.copies = printer.copyCount();
    return true;
}

class PageDevice::Output {
public:
    virtual ~Output() = default;
    // False when the page could not be taken.
    virtual bool add(const Page& page) = 0;
    // Ends the document of the pages added; with none, nothing is written.
    virtual bool finish() = 0;
    virtual void cancel() = 0;
    // Why finish() failed, when it is known.
    virtual QString failure() const { return {}; }
};

namespace {

// An output's PDF document, begun on its stream with the first page, so that an
// output given no page writes nothing.
class PagesAsPdf {
public:
    void add(QIODevice& stream, const Page& page) {
        if (!document_) {
            document_ = std::make_unique<PdfDocument>(stream);
        }
        document_->addPage(page);
    }
    bool started() const { return document_ != nullptr; }
    // Ends the document begun; false when writing it failed.
    bool finish() {
        const bool written = document_->finish();
        document_.reset();
        return written;
    }
    void drop() { document_.reset(); }

private:
    std::unique_ptr<PdfDocument> document_;
};

// A PDF file written as an OutputFile, in its place (or in its group, to take it
// with the others) only when the document ends well.
class PdfFileOutput : public PageDevice::Output {
public:
    PdfFileOutput(const QString& path, OutputGroup* group) : group_(group) {
        try {
            file_ = std::make_unique<OutputFile>(path);
        } catch (const OutputFileError& error) {
            throw std::runtime_error(cannotPrintOn(path, error.cause()).toStdString());
        }
    }

    bool add(const Page& page) override {
        pdf_.add(file_->stream(), page);
        return true;
    }

    bool finish() override {
        if (!pdf_.started()) {
            return true;
        }
        if (!pdf_.finish()) {
            failure_ = file_->stream().errorString();
            return false;
        }
        try {
            file_->finish();
            if (group_) {
                group_->add(std::move(file_));
            } else {
                file_->commit();
            }
        } catch (const OutputFileError& error) {
            failure_ = error.cause();
            return false;
        }
        return true;
    }

    void cancel() override {
        pdf_.drop();
        file_.reset();
    }

    QString failure() const override { return failure_; }

private:
    OutputGroup* group_;
    std::unique_ptr<OutputFile> file_;  // declared first: outlives the document written into it
    PagesAsPdf pdf_;
    QString failure_;
};

// The pages as a PDF document for a print queue: written to a temporary file
// and sent as one job once the document ends well, so that a job cancelled or
// failed on the way never reaches the printer.
class PrintQueueOutput : public PageDevice::Output {
public:
    PrintQueueOutput(QString queue, int copies) : queue_(std::move(queue)), copies_(copies) {
        if (!spool_.open()) {
            throw std::runtime_error(
                QCoreApplication::translate("report::Devices", "Não foi possível imprimir em %1")
                    .arg(queue_)
                    .toStdString());
        }
    }

    bool add(const Page& page) override {
        pdf_.add(spool_, page);
        return true;
    }

    bool finish() override {
        if (!pdf_.started()) {
            return true;
        }
        const bool written = pdf_.finish() && spool_.flush();
        if (written) {
            printqueue::submitPdf(queue_, spool_.fileName(),
                                  QCoreApplication::translate("report::Devices", "Relatório"),
                                  copies_);
        }
        return written;
    }

    void cancel() override { pdf_.drop(); }

private:
    QString queue_;
    int copies_;
    QTemporaryFile spool_;  // declared before: outlives the document written into it
    PagesAsPdf pdf_;
};

}  // namespace

PageDevice::PageDevice(std::unique_ptr<Output> output, QString target)
    : output_(std::move(output)), target_(std::move(target)) {}

PageDevice::PageDevice(PageDevice&&) noexcept = default;

PageDevice::~PageDevice() {
    if (output_) {
        output_->cancel();  // a document not finished is dropped
    }
}

PageDevice PageDevice::pdfFile(const QString& path, OutputGroup* group) {
    PageDevice device(std::make_unique<PdfFileOutput>(path, group),
                      QFileInfo(path).absoluteFilePath());
    device.toFile_ = true;
    return device;
}

PageDevice PageDevice::printer() {
    const PrinterSettings& settings = printerSettings();
    PageDevice device =
        hasPrinter(settings.printerName) ? realPrinter() : pdfFile(fileWithoutPrinter());
    device.fromPage_ = settings.fromPage;
    device.toPage_ = settings.toPage;
    return device;
}

PageDevice PageDevice::realPrinter() {
    const PrinterSettings& settings = printerSettings();
    const QString queue =
        settings.printerName.isEmpty() ? printqueue::defaultQueue() : settings.printerName;
    return PageDevice(std::make_unique<PrintQueueOutput>(queue, std::max(1, settings.copies)),
                      queue);
}

bool PageDevice::add(const Page& page, int number) {
    assert(output_ && "no pages after finish() or cancel()");
    // The printer's page range counts the pages in order: the range is right
    // only when every page comes, in order, numbered so.
    assert(number == lastNumber_ + 1);
    lastNumber_ = number;
    if ((fromPage_ > 0 && number < fromPage_) || (toPage_ > 0 && number > toPage_)) {
        return true;
    }
    if (!failed_) {
        failed_ = !output_->add(page);
    }
    return !failed_;
}

bool PageDevice::finish() {
    if (const std::unique_ptr<Output> output = std::move(output_)) {
        failed_ = !output->finish() || failed_;
        if (failed_) {
            failure_ = output->failure();
            output->cancel();
        }
    }
    return !failed_;
}

void PageDevice::cancel() {
    if (output_) {
        output_->cancel();
        output_.reset();
    }
}

bool printPages(PageDevice& device,
                const std::function<bool(const std::function<void(const Page&)>&)>& produce) {
    int number = 0;
    bool written = true;
    if (!produce([&](const Page& page) { written = device.add(page, ++number) && written; })) {
        device.cancel();
        return false;
    }
    if (!device.finish() || !written) {
        throw std::runtime_error(cannotPrintOn(device.target(), device.failure()).toStdString());
    }
    return true;
}

}  // namespace report
