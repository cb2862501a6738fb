#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "DisplayList.h"

class QPainter;
class QFont;
class QPdfWriter;

namespace report {

// The one painter of pages: the same drawing for the viewer, the printer and PDF.
// `dotsPerMillimetre` is the device's resolution.
void paintPage(const Page& page, QPainter& painter, double dotsPerMillimetre);

// The font a FontSpec draws with (Arial through Liberation Sans).
QFont fontFor(const FontSpec& spec);

// Text measured once, in micrometres, with the font's own metrics: every device
// breaks lines the same way.
Micrometres textWidth(const QString& text, const FontSpec& font);
Micrometres lineHeight(const FontSpec& font);
// Lines of `text` broken at word boundaries to fit `width`.
QStringList wrapText(const QString& text, const FontSpec& font, Micrometres width);

// Pages drawn into a PDF file as they come (fonts embedded, text selectable).
class PdfDevice {
public:
    explicit PdfDevice(const QString& path);
    ~PdfDevice();
    PdfDevice(const PdfDevice&) = delete;
    PdfDevice& operator=(const PdfDevice&) = delete;

    bool add(const Page& page);
    // Closes the file; false when nothing was written or writing failed.
    bool finish();

private:
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
    bool failed_ = false;
};

// Writes pages to a PDF file (fonts embedded, text selectable); false on failure.
bool writePdf(const std::vector<Page>& pages, const QString& path);

}  // namespace report
