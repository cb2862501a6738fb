#include "Report.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "ReportViewer.h"

namespace report {

OutputDevice outputDeviceNamed(QStringView name) {
    static const std::array<std::pair<QLatin1String, OutputDevice>, 3> kNames{{
        {QLatin1String("Screen"), OutputDevice::Screen},
        {QLatin1String("Printer"), OutputDevice::Printer},
        {QLatin1String("PDFFile"), OutputDevice::PdfFile},
    }};
    for (const auto& [known, device] : kNames) {
        if (name == known) {
            return device;
        }
    }
    throw std::invalid_argument("unknown report device \"" + name.toString().toStdString() +
                                "\": Screen, Printer or PDFFile");
}

Generation Report::generateTo(const PageSink& sink, const Progress& progress) {
    if (!data) {
        throw std::logic_error("the report has no data pipeline");
    }
    last_ = generate(layout, *data, format, sink, progress);
    return last_;
}

void Report::print() {
    switch (device) {
        case OutputDevice::Screen:
            if (!viewer_) {
                throw std::logic_error("the report has no viewer for the screen");
            }
            viewer_->generate(*this);
            return;
        case OutputDevice::Printer:
            if (!showPrintDialog || configurePrinter(nullptr)) {
                printOn(PageDevice::printer());
            }
            return;
        case OutputDevice::PdfFile:
            printOn(PageDevice::pdfFile(textFileName));
            return;
    }
}

void Report::printOn(PageDevice device) {
    printPages(device, [&](const auto& sink) { generateTo([&](Page&& page) { sink(page); }); });
}

}  // namespace report
