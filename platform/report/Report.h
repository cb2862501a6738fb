#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

#include "Devices.h"
#include "Generator.h"
#include "Layout.h"

namespace report {

class ReportViewer;

// Where a report's pages go: the attached viewer, the printer of the current
// settings, or a PDF file.
enum class OutputDevice { Screen, Printer, PdfFile };

// The device a caller gives by name: "Screen", "Printer" or "PDFFile", spelt
// exactly so. Any other name throws std::invalid_argument naming it: a report
// sent to an unknown device goes nowhere, never to the screen.
OutputDevice outputDeviceNamed(QStringView name);

// A report ready to run: its layout, its rows, how it writes numbers and dates,
// and the device it prints on (`textFileName` for a PDF file).
class Report {
public:
    ReportLayout layout;
    DataPipeline* data = nullptr;
    // Filled by the caller from the application's format settings.
    FormatSettings format;
    OutputDevice device = OutputDevice::Screen;
    QString textFileName;
    // The print dialog before printing on the printer.
    bool showPrintDialog = false;

    // Generates on the device; errors of the engine or the device throw.
    void print();
    Generation generateTo(const PageSink& sink, const Progress& progress = {});

    // What the last generation made: its page count, whether it was cancelled.
    Generation lastGeneration() const { return last_; }

    void attachViewer(ReportViewer* viewer) { viewer_ = viewer; }
    ReportViewer* viewer() const { return viewer_; }

private:
    void printOn(PageDevice device);

    ReportViewer* viewer_ = nullptr;
    Generation last_;
};

}  // namespace report
