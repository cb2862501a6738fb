#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "Devices.h"
#include "Generator.h"
#include "Layout.h"

namespace report {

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
    void printOn(PageDevice device);

    ReportViewer* viewer_ = nullptr;
    Generation last_;
};

}  // namespace report
