#include "Devices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "PagePainter.h"
#include "PdfDocument.h"

namespace report {

namespace {

bool hasPrinter(const QString& name) {
    return name.isEmpty() ? !QPrinterInfo::defaultPrinter().isNull()
                          : !QPrinterInfo::printerInfo(name).isNull();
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
};

namespace {

// A PDF file written beside its place, taking it only when the document ends
// well.
class PdfFileOutput : public PageDevice::Output {
public:
    explicit PdfFileOutput(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly)) {
            throw std::runtime_error(
                QCoreApplication::translate("report::Devices", "Não foi possível imprimir em %1")
                    .arg(path)
                    .toStdString());
        }
    }

    bool add(const Page& page) override {
        if (!document_) {
            document_ = std::make_unique<PdfDocument>(file_);
        }
        document_->addPage(page);
        return true;
    }

    bool finish() override {
        if (!document_) {
            return true;
        }
        const bool written = document_->finish();
        document_.reset();
        return written && file_.commit();
    }

    void cancel() override {
        document_.reset();
        file_.cancelWriting();
    }

private:
    QSaveFile file_;  // declared first: outlives the document written into it
    std::unique_ptr<PdfDocument> document_;
};

// The pages painted on the printer through Qt.
class PrinterOutput : public PageDevice::Output {
public:
    PrinterOutput() : printer_(QPrinter::HighResolution) { applySettings(printer_); }

    QString name() const { return printer_.printerName(); }

    bool add(const Page& page) override {
        printer_.setPageSize(QPageSize(QSizeF(page.size.width / 1000.0, page.size.height / 1000.0),
                                       QPageSize::Millimeter));
        const bool ready = painter_.isActive() ? printer_.newPage() : painter_.begin(&printer_);
        if (ready) {
            paintPage(page, painter_, printer_.resolution() / 25.4);
        }
        return ready;
    }

    bool finish() override { return !painter_.isActive() || painter_.end(); }

    void cancel() override {
        printer_.abort();
        if (painter_.isActive()) {
            painter_.end();
        }
    }

private:
    QPrinter printer_;  // declared first: outlives the painter on it
    QPainter painter_;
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

PageDevice PageDevice::pdfFile(const QString& path) {
    return PageDevice(std::make_unique<PdfFileOutput>(path), QFileInfo(path).absoluteFilePath());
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
    auto printer = std::make_unique<PrinterOutput>();
    const QString target = printer->name();
    return PageDevice(std::move(printer), target);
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
    if (output_) {
        failed_ = !output_->finish() || failed_;
        if (failed_) {
            output_->cancel();
        }
        output_.reset();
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
        throw std::runtime_error(
            QCoreApplication::translate("report::Devices", "Não foi possível imprimir em %1")
                .arg(device.target())
                .toStdString());
    }
    return true;
}

}  // namespace report
