#include "Report.h"

#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

#include "PagePainter.h"
#include "ReportViewer.h"

namespace report {

namespace {

bool hasPrinter(const QString& name) {
    if (!name.isEmpty()) {
        return !QPrinterInfo::printerInfo(name).isNull();
    }
    return !QPrinterInfo::defaultPrinter().isNull();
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
    if (hasPrinter(settings.printerName)) {
        if (!settings.printerName.isEmpty()) {
            printer.setPrinterName(settings.printerName);
        }
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileWithoutPrinter());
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

PrinterDevice::PrinterDevice() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    applySettings(*printer_);
}

PrinterDevice::~PrinterDevice() {
    finish();
}

QString PrinterDevice::target() const {
    return printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName()
                                                           : printer_->printerName();
}

bool PrinterDevice::add(const Page& page, int number) {
    const PrinterSettings& settings = printerSettings();
    if ((settings.fromPage > 0 && number < settings.fromPage) ||
        (settings.toPage > 0 && number > settings.toPage)) {
        return true;
    }
    printer_->setPageSize(QPageSize(QSizeF(page.size.width / 1000.0, page.size.height / 1000.0),
                                    QPageSize::Millimeter));
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(printer_.get())) {
            failed_ = true;
            return false;
        }
    } else if (!printer_->newPage()) {
        failed_ = true;
        return false;
    }
    paintPage(page, *painter_, printer_->resolution() / 25.4);
    ++printed_;
    return true;
}

bool PrinterDevice::finish() {
    if (painter_ && painter_->isActive()) {
        failed_ = !painter_->end() || failed_;
    }
    return !failed_;
}

Generation Report::generateTo(const PageSink& sink, const Progress& progress) {
    if (!data) {
        throw std::logic_error("the report has no data pipeline");
    }
    last_ = generate(layout, *data, sink, progress);
    return last_;
}

void Report::print() {
    if (deviceType == QLatin1String("Printer")) {
        printOnPrinter();
    } else if (deviceType == QLatin1String("PDFFile")) {
        printToPdf();
    } else if (viewer_) {
        viewer_->generate(*this);
    } else {
        throw std::logic_error("the report has no viewer for the screen");
    }
}

void Report::printOnPrinter() {
    if (showPrintDialog && !configurePrinter(nullptr)) {
        return;
    }
    PrinterDevice printer;
    int number = 0;
    bool written = true;
    generateTo([&](Page&& page) { written = printer.add(page, ++number) && written; });
    if (!printer.finish() || !written) {
        throw std::runtime_error("Não foi possível imprimir em " + printer.target().toStdString());
    }
}

void Report::printToPdf() {
    PdfDevice pdf(textFileName);
    bool written = true;
    generateTo([&](Page&& page) { written = pdf.add(page) && written; });
    if (!pdf.finish() || !written) {
        throw std::runtime_error("Não foi possível gravar o arquivo " + textFileName.toStdString());
    }
}

}  // namespace report
