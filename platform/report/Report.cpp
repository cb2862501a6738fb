#include "Report.h"

#include <stdexcept>

#include "ReportViewer.h"

namespace report {

Generation Report::generateTo(const PageSink& sink, const Progress& progress) {
    if (!data) {
        throw std::logic_error("the report has no data pipeline");
    }
    last_ = generate(layout, *data, sink, progress);
    return last_;
}

void Report::print() {
    if (deviceType == QLatin1String("Printer")) {
        if (!showPrintDialog || configurePrinter(nullptr)) {
            printOn(PageDevice::printer());
        }
    } else if (deviceType == QLatin1String("PDFFile")) {
        printOn(PageDevice::pdfFile(textFileName));
    } else if (viewer_) {
        viewer_->generate(*this);
    } else {
        throw std::logic_error("the report has no viewer for the screen");
    }
}

void Report::printOn(PageDevice device) {
    printPages(device, [&](const auto& sink) { generateTo([&](Page&& page) { sink(page); }); });
}

}  // namespace report
