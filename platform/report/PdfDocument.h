#pragma once

#include <QByteArray>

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
// is compressed and written at once, so memory holds no page once written.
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
    struct UsedFont {
        std::unique_ptr<PdfFont> font;
        int object = 0;
    };
    using FontKey = std::tuple<QString, bool, bool>;

    // The font resource a text's font draws with, its name in the resources.
    std::pair<PdfFont*, int> embeddedFont(const FontSpec& spec);
    int imageFor(const QImage& image);

    PdfObjects objects_;
    int catalog_;
    int pageTree_;
    int resources_;
    std::vector<int> pages_;
    std::map<FontKey, int> fontIndexes_;
    std::vector<UsedFont> fonts_;
    std::map<qint64, int> imageIndexes_;  // by QImage::cacheKey()
    std::vector<int> images_;
};

}  // namespace report
