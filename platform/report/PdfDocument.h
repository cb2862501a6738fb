#pragma once

#include <QByteArray>
#include <QFuture>

#include <deque>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "DisplayList.h"
#include "PdfObjects.h"

class QIODevice;
class QImage;

namespace report {

class PdfFont;

// A PDF document written page by page as the pages come: each page's content
// is compressed on a worker thread while the next pages are drawn, and written
// in order as soon as it is ready, so that memory holds only the few pages
// being compressed.
// Text is drawn with the fonts and at the places every device draws it
// (PagePainter.h), its fonts embedded as subsets and its characters kept, so
// that it can be selected and searched; geometry is kept in the measuring
// units it was laid out in.
class PdfDocument {
public:
    explicit PdfDocument(QIODevice& out);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void addPage(const Page& page);
    // Writes what the pages share (fonts, images' names, the page tree) and
    // ends the file. False when a write failed.
    bool finish();
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    friend class PdfPageContent;
    using FaceKey = std::tuple<QString, bool, bool>;  // family, bold, italic
    using SizeKey = std::pair<PdfFont*, int>;         // a face at a pixel size

    // The face a text's font draws with, and the number of its font resource
    // at the text's size (pixelSize, of the measuring resolution).
    std::pair<PdfFont*, int> embeddedFont(const FontSpec& spec, int pixelSize);
    int imageFor(const QImage& image);

    // A page whose content is being compressed.
    struct PendingPage {
        int contents = 0;
        int number = 0;
        QByteArray page;  // its page object
        QFuture<QByteArray> compressed;
    };
    void writeOldestPage();

    PdfObjects objects_;
    std::deque<PendingPage> pending_;
    int catalog_;
    int pageTree_;
    int resources_;
    std::vector<int> pages_;
    std::map<FaceKey, std::unique_ptr<PdfFont>> faces_;
    std::map<SizeKey, int> fontNumbers_;
    std::vector<int> fontObjects_;        // of font resource N at N - 1
    std::map<qint64, int> imageIndexes_;  // by QImage::cacheKey()
    std::vector<int> images_;
};

}  // namespace report
