#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

#include "Devices.h"
#include "Generator.h"
#include "Layout.h"

namespace report {

class ScreenSink;

// Where a report's pages go: a screen (the viewer), the printer of the current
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
    // Given, the PDF file waits in it, finished, to take its place with the
    // group's other files.
    OutputGroup* textFileGroup = nullptr;
    // The print dialog before printing on the printer.
    bool showPrintDialog = false;

    // Generates on the device: for the screen into `screen`, which a report for
    // the screen must be given. Errors of the engine or the device throw. A
    // printer or file job tells `progress` of every page made (its total 0 in
    // the counting pass) and stops when it says cancelled: no file is written
    // and no job sent then.
    void print(ScreenSink* screen = nullptr, const Progress& progress = {});
    Generation generateTo(const PageSink& sink, const Progress& progress = {});
    // One pass, the page count left to withPageTotal: for a screen.
    Generation generateInOnePassTo(const PageSink& sink, const Progress& progress = {});

    // What the last generation made: its page count, whether it was cancelled.
    Generation lastGeneration() const { return last_; }

    // Where the last printer or file job's pages went, once it ended well: the
    // device's target (a file's whole path or a print queue) and whether it is
    // a file. An empty target after a cancelled job.
    struct Destination {
        QString target;
        bool file = false;
    };
    const Destination& printedTo() const { return printedTo_; }

private:
    void printOn(PageDevice device, const Progress& progress);
    void showOn(ScreenSink& screen);

    Generation last_;
    Destination printedTo_;
};

}  // namespace report
