#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "Generator.h"
#include "Layout.h"

class QPrinter;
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

// Pages drawn on the printer of the current settings as they come.
class PrinterDevice {
public:
    PrinterDevice();
    ~PrinterDevice();
    PrinterDevice(const PrinterDevice&) = delete;
    PrinterDevice& operator=(const PrinterDevice&) = delete;

    // Pages outside the settings' range are skipped; `number` counts from 1.
    bool add(const Page& page, int number);
    bool finish();
    // The printer's name, or the file it writes to when there is no printer.
    QString target() const;

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<class QPainter> painter_;
    bool failed_ = false;
    int printed_ = 0;
};

class ReportViewer;

// A report ready to run: its layout, its rows and the device it prints on:
// "Screen" (the attached viewer), "Printer" or "PDFFile" (`textFileName`).
class Report {
public:
    ReportLayout layout;
    DataPipeline* data = nullptr;
    QString deviceType = QStringLiteral("Screen");
    QString textFileName;
    // The print dialog before printing on the printer.
    bool showPrintDialog = false;

    // Generates on the device type; errors of the engine or the device throw.
    void print();
    Generation generateTo(const PageSink& sink, const Progress& progress = {});

    // What the last generation made: its page count, whether it was cancelled.
    Generation lastGeneration() const { return last_; }

    void attachViewer(ReportViewer* viewer) { viewer_ = viewer; }
    ReportViewer* viewer() const { return viewer_; }

private:
    void printOnPrinter();
    void printToPdf();

    ReportViewer* viewer_ = nullptr;
    Generation last_;
};

}  // namespace report
