#include "Devices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "PagePainter.h"

namespace report {

namespace {

// PDF pages are drawn in the units they were measured in.
constexpr int kPdfDotsPerInch = kMeasuringDotsPerInch;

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

PageDevice::PageDevice(std::unique_ptr<QPagedPaintDevice> device, int dotsPerInch, QString target)
    : device_(std::move(device)), dotsPerInch_(dotsPerInch), target_(std::move(target)) {}

PageDevice::PageDevice(PageDevice&&) noexcept = default;

PageDevice::~PageDevice() {
    endDocument();  // a file not finished is discarded with its saver
}

PageDevice PageDevice::pdfFile(const QString& path) {
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) {
        throw std::runtime_error(
            QCoreApplication::translate("report::Devices", "Não foi possível imprimir em %1")
                .arg(path)
                .toStdString());
    }
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setResolution(kPdfDotsPerInch);
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer->setCreator(QStringLiteral("Vorda"));
    PageDevice device(std::move(writer), kPdfDotsPerInch, QFileInfo(path).absoluteFilePath());
    device.file_ = std::move(file);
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
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    applySettings(*printer);
    const int dotsPerInch = printer->resolution();
    const QString target = printer->printerName();
    return PageDevice(std::move(printer), dotsPerInch, target);
}

bool PageDevice::add(const Page& page, int number) {
    assert(device_ && "no pages after cancel()");
    // The printer's page range counts the pages in order: the range is right
    // only when every page comes, in order, numbered so.
    assert(number == lastNumber_ + 1);
    lastNumber_ = number;
    if ((fromPage_ > 0 && number < fromPage_) || (toPage_ > 0 && number > toPage_)) {
        return true;
    }
    device_->setPageSize(QPageSize(QSizeF(page.size.width / 1000.0, page.size.height / 1000.0),
                                   QPageSize::Millimeter));
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        failed_ = !painter_->begin(device_.get()) || failed_;
    } else {
        failed_ = !device_->newPage() || failed_;
    }
    if (failed_) {
        return false;
    }
    paintPage(page, *painter_, dotsPerInch_ / 25.4);
    return true;
}

void PageDevice::endDocument() {
    if (painter_ && painter_->isActive()) {
        failed_ = !painter_->end() || failed_;
    }
}

bool PageDevice::finish() {
    endDocument();
    if (file_ && painter_ && !failed_) {
        device_.reset();  // the writer flushes into the file before it is committed
        failed_ = !file_->commit();
        file_.reset();
    }
    return !failed_;
}

void PageDevice::cancel() {
    if (auto* printer = dynamic_cast<QPrinter*>(device_.get())) {
        printer->abort();
    }
    endDocument();
    painter_.reset();
    device_.reset();  // the writer lets go of the file before it is dropped
    if (file_) {
        file_->cancelWriting();
        file_.reset();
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
