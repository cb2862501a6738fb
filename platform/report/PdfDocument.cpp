/*
 * Writes report pages as a PDF through the object writer objects_, whose object numbers are
 * reserved first and filled in later. For each page PdfPageContent visits the items and builds a
 * content stream in measuring units; addPage then reserves the stream's and page's numbers and
 * hands the stream to the global thread pool to be deflated, writing pages oldest first once more
 * than kPagesInFlight are pending. Fonts and images are reserved and numbered as they first
 * appear, and finish gathers all of them into one resources dictionary shared by every page. Call
 * addPage for each page in order, then finish once.
 */
#include "PdfDocument.h"

#include <QFont>
#include <QIODevice>
#include <QImage>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "PagePainter.h"
#include "PdfFont.h"

namespace report {

namespace {

constexpr double kPointsPerInch = 72.0;
// Pages compressed at once: enough to keep every worker busy.
const int kPagesInFlight = 2 * std::max(1, QThreadPool::globalInstance()->maxThreadCount());
constexpr double kMicrometresPerInch = 25400.0;
// Measuring units (dots of kMeasuringDotsPerInch) per micrometre.
constexpr double kUnitsPerMicrometre = kMeasuringDotsPerInch / kMicrometresPerInch;

double units(Micrometres length) {
    return static_cast<double>(length) * kUnitsPerMicrometre;
}

// Page sizes are whole points, as Qt's page sizes have them.
double wholePoints(Micrometres length) {
    // An A4 height of 297000 micrometres gives 297000 × 72 / 25400 = 841.89, written as 842.
    return std::round(static_cast<double>(length) * kPointsPerInch / kMicrometresPerInch);
}

constexpr int kSixtyFourths = 64;

bool sameColour(const QColor& a, const QColor& b) {
    // Only red, green and blue count: two colours that differ in alpha alone share one colour
    // operator.
    return a.rgb() == b.rgb();
}

}  // namespace

// One page's content stream, in measuring units with the y axis pointing
// down as on every other device. Graphics state is written only when it
// changes, and consecutive texts share one text object, each placed by its
// offset from the last.
class PdfPageContent {
public:
    PdfPageContent(PdfDocument& document, const Page& page) : document_(document) {
        // The matrix scales units to points (72 / 1200 = 0.06) and flips y about the page height,
        // so a unit y of 0 lands at the top edge: on an 842-point page y = 0 maps to 842.
        const double toPoints = kPointsPerInch / kMeasuringDotsPerInch;
        appendNumber(out_, toPoints, 3);
        out_ += "0 0 ";
        appendNumber(out_, -toPoints, 3);
        out_ += "0 ";
        appendNumber(out_, wholePoints(page.size.height));
        // Qt's pens end lines square: a line reaches half its width past its ends.
        out_ += "cm 2 J\n";
    }

    void operator()(const TextItem& item) {
        if (!item.transparent) {
            fillRect(item.box, item.background);
        }
        const TextPlacement placement = placeText(item);
        // Path operators may not stand inside a text object, so any open one is closed before the
        // box becomes the clip.
        if (placement.clipped) {
            endText();
            out_ += "q ";
            rectangle(item.box);
            out_ += "W n\n";
        }
        useFont(item.font);
        for (const PlacedLine& line : placement.lines) {
            showLine(line, item.colour);
        }
        if (placement.clipped) {
            endText();
            out_ += "Q\n";
            // Q restores the colours, width and font set before q, which may not be the ones the
            // members last recorded inside the clip, so each is marked unknown and written again
            // on its next use.
            forgetState();  // restored to what it was before the clip
        }
    }

    void operator()(const LineItem& item) {
        endText();
        // A line of weight 0 is still drawn one unit (1/1200 inch) wide.
        const double width = std::max(1.0, units(item.weight));
        if (!strokeSet_ || !sameColour(stroke_, item.colour)) {
            colour(item.colour, "RG\n");
            stroke_ = item.colour;
            strokeSet_ = true;
        }
        if (width != lineWidth_) {
            appendNumber(out_, width);
            out_ += "w\n";
            lineWidth_ = width;
        }
        appendNumber(out_, units(item.x1));
        appendNumber(out_, units(item.y1));
        out_ += "m ";
        appendNumber(out_, units(item.x2));
        appendNumber(out_, units(item.y2));
        out_ += "l S\n";
    }

    void operator()(const RectItem& item) {
        endText();
        fillRect(item.box, item.fill);
    }

    void operator()(const ImageItem& item) {
        if (!item.image || item.image->isNull()) {
            return;
        }
        endText();
        // A PDF image fills the unit square, so the matrix below scales it to the box and places
        // it.
        double x = units(item.box.x), y = units(item.box.y);
        double width = units(item.box.width), height = units(item.box.height);
        if (item.keepAspectRatio) {
            // Scaled to fit, centred in its box.
            const QSizeF fitted =
                QSizeF(item.image->size()).scaled(QSizeF(width, height), Qt::KeepAspectRatio);
            x += (width - fitted.width()) / 2;
            y += (height - fitted.height()) / 2;
            width = fitted.width();
            height = fitted.height();
        }
        const int image = document_.imageFor(*item.image);
        out_ += "q ";
        appendNumber(out_, width);
        out_ += "0 0 ";
        appendNumber(out_, -height);
        appendNumber(out_, x);
        // With y pointing down, the negative height and the bottom edge as origin keep the image
        // upright: a box at y = 100, 50 high, puts the image's top row at 100 and its bottom row
        // at 150.
        appendNumber(out_, y + height);
        // imageFor's numbers start at 1, as the /Im names written in finish do.
        out_ += "cm /Im" + QByteArray::number(image) + " Do Q\n";
    }

    QByteArray finish() {
        endText();
        // The buffer is moved out, so the content is spent once this returns.
        return std::move(out_);
    }

private:
    struct FontInUse {
        FontSpec spec;
        PdfFont* font = nullptr;
        int index = 0;
        int size = 0;
    };

    void useFont(const FontSpec& spec) {
        // On a change only the number is fetched and fontWritten_ cleared; Tf goes out with the
        // next shown line, so a font used by no text writes nothing.
        if (!font_.font || spec.pointSize != font_.spec.pointSize || spec.bold != font_.spec.bold ||
            spec.italic != font_.spec.italic || spec.family != font_.spec.family) {
            // The size in measuring pixels is the one placeText measured with, so the PDF's glyph
            // widths match the layout.
            const int size = measuringPixelSize(spec);
            const auto [font, index] = document_.embeddedFont(spec, size);
            font_ = {spec, font, index, size};
            fontWritten_ = false;
        }
    }

    void showLine(const PlacedLine& line, const QColor& colour) {
        if (line.text.isEmpty()) {
            return;
        }
        if (!inText_) {
            // Text space in 64ths of a unit, its y axis up again so that glyphs
            // stand: every text is then placed by whole numbers from the last.
            out_ += "BT\n0.015625 0 0 -0.015625 0 0 Tm\n";
            inText_ = true;
            lineX_ = 0;
            lineBaseline_ = 0;
        }
        if (!fontWritten_) {
            out_ += "/F" + QByteArray::number(font_.index) + ' ' +
                    QByteArray::number(font_.size * kSixtyFourths) + " Tf\n";
            fontWritten_ = true;
        }
        if (!fillSet_ || !sameColour(fill_, colour)) {
            this->colour(colour, "rg\n");
            fill_ = colour;
            fillSet_ = true;
        }
        // Qt places glyphs in 64ths of a unit, cut towards zero: a viewer that
        // snaps glyphs to whole pixels then snaps them alike.
        const auto x = static_cast<long long>(line.x * kSixtyFourths);
        const auto baseline = static_cast<long long>(line.baseline * kSixtyFourths);
        // Td moves from where the previous text started, tracked in lineX_ and lineBaseline_.
        // Example: x 100.5 gives 6432 against a previous 6400, so 32; a baseline of 200 gives
        // 12800 against 0, written as -12800 because text space points up.
        appendNumber(out_, static_cast<double>(x - lineX_), 0);
        appendNumber(out_, static_cast<double>(lineBaseline_ - baseline), 0);
        out_ += "Td(";
        lineX_ = x;
        lineBaseline_ = baseline;
        font_.font->appendGlyphs(line.text, out_);
        out_ += ")Tj\n";
    }

    void fillRect(const Box& box, const QColor& colour) {
        endText();
        if (!fillSet_ || !sameColour(fill_, colour)) {
            this->colour(colour, "rg\n");
            fill_ = colour;
            fillSet_ = true;
        }
        rectangle(box);
        out_ += "f\n";
    }

    void rectangle(const Box& box) {
        appendNumber(out_, units(box.x));
        appendNumber(out_, units(box.y));
        appendNumber(out_, units(box.width));
        appendNumber(out_, units(box.height));
        out_ += "re ";
    }

    void colour(const QColor& colour, const char* operation) {
        appendNumber(out_, colour.redF(), 3);
        appendNumber(out_, colour.greenF(), 3);
        appendNumber(out_, colour.blueF(), 3);
        out_ += operation;
    }

    void endText() {
        if (inText_) {
            out_ += "ET\n";
            inText_ = false;
        }
    }

    void forgetState() {
        fillSet_ = false;
        strokeSet_ = false;
        lineWidth_ = -1;
        fontWritten_ = false;
    }

    PdfDocument& document_;
    QByteArray out_;
    FontInUse font_;
    bool fontWritten_ = false;
    bool inText_ = false;
    long long lineX_ = 0;  // where the last text started, in 64ths of a unit
    long long lineBaseline_ = 0;
    bool fillSet_ = false;
    QColor fill_;
    bool strokeSet_ = false;
    QColor stroke_;
    double lineWidth_ = 1;  // the PDF default
};

// The catalog, page tree and resources are reserved first, so every page can refer to the tree and
// the resources before either is written.
PdfDocument::PdfDocument(QIODevice& out)
    : objects_(out),
      catalog_(objects_.reserve()),
      pageTree_(objects_.reserve()),
      resources_(objects_.reserve()) {}

PdfDocument::~PdfDocument() = default;

void PdfDocument::addPage(const Page& page) {
    PdfPageContent content(*this, page);
    for (const auto& item : page.items) {
        std::visit(content, item);
    }
    // Reserved now in page order, although written only when the page leaves the queue.
    const int contents = objects_.reserve();
    const int number = objects_.reserve();
    QByteArray dictionary = "<</Type/Page/Parent " + QByteArray::number(pageTree_) +
                            " 0 R/Resources " + QByteArray::number(resources_) +
                            " 0 R/MediaBox[0 0 ";
    appendNumber(dictionary, wholePoints(page.size.width));
    appendNumber(dictionary, wholePoints(page.size.height));
    dictionary += "]/Contents " + QByteArray::number(contents) + " 0 R>>";
    pages_.push_back(number);
    // content.finish() is moved into the task; the deflating runs on QtConcurrent's global pool
    // while more pages are built.
    pending_.push_back(
        {contents, number, std::move(dictionary), QtConcurrent::run(&deflated, content.finish())});
    while (static_cast<int>(pending_.size()) > kPagesInFlight) {
        writeOldestPage();
    }
}

void PdfDocument::writeOldestPage() {
    PendingPage& oldest = pending_.front();
    // result() waits for this page's deflating if it has not finished.
    objects_.compressedStream(oldest.contents, {}, oldest.compressed.result());
    objects_.object(oldest.number, oldest.page);
    pending_.pop_front();
}

std::pair<PdfFont*, int> PdfDocument::embeddedFont(const FontSpec& spec, int pixelSize) {
    // One PdfFont per family, bold and italic; each pixel size of it gets its own reserved object
    // and a number from 1 in fontObjects_ order, matching the /F names in finish. The same face at
    // 10 and 12 points thus gets two numbers.
    std::unique_ptr<PdfFont>& face = faces_[FaceKey{spec.family, spec.bold, spec.italic}];
    if (!face) {
        face = std::make_unique<PdfFont>(report::fontFor(spec));
    }
    auto [it, added] = fontNumbers_.emplace(SizeKey{face.get(), pixelSize}, 0);
    if (added) {
        fontObjects_.push_back(objects_.reserve());
        face->addSize(pixelSize, fontObjects_.back());
        it->second = static_cast<int>(fontObjects_.size());
    }
    return {face.get(), it->second};
}

int PdfDocument::imageFor(const QImage& image) {
    // Copies of a QImage that share its data share its cache key, so a logo repeated on every page
    // is embedded once.
    auto it = imageIndexes_.find(image.cacheKey());
    if (it != imageIndexes_.end()) {
        return it->second;
    }
    const int number = objects_.reserve();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    pixels.reserve(rgb.width() * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y) {
        // Scanlines may be padded to a multiple of four bytes; only width × 3 bytes of each are
        // copied, because a PDF image's rows are packed. A width of 5 copies 15 bytes of a 16-byte
        // scanline.
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    }
    QByteArray dictionary = "/Type/XObject/Subtype/Image/Width " + QByteArray::number(rgb.width()) +
                            "/Height " + QByteArray::number(rgb.height()) +
                            "/ColorSpace/DeviceRGB/BitsPerComponent 8";
    // Transparency goes into a separate gray image that the colour image names as its soft mask.
    if (image.hasAlphaChannel()) {
        const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
        QByteArray coverage;
        coverage.reserve(alpha.width() * alpha.height());
        for (int y = 0; y < alpha.height(); ++y) {
            coverage.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
        }
        const int mask = objects_.reserve();
        objects_.stream(mask,
                        "/Type/XObject/Subtype/Image/Width " + QByteArray::number(alpha.width()) +
                            "/Height " + QByteArray::number(alpha.height()) +
                            "/ColorSpace/DeviceGray/BitsPerComponent 8",
                        coverage);
        dictionary += "/SMask " + QByteArray::number(mask) + " 0 R";
    }
    objects_.stream(number, dictionary, pixels);
    images_.push_back(number);
    const int index = static_cast<int>(images_.size());
    imageIndexes_.emplace(image.cacheKey(), index);
    return index;
}

bool PdfDocument::finish() {
    // Every pending page is written first, so all fonts and images the pages use are numbered
    // before the resources list them.
    while (!pending_.empty()) {
        writeOldestPage();
    }
    QByteArray resources = "<</ProcSet[/PDF/Text/ImageC]/Font<<";
    for (std::size_t i = 0; i < fontObjects_.size(); ++i) {
        resources += "/F" + QByteArray::number(static_cast<int>(i + 1)) + ' ' +
                     QByteArray::number(fontObjects_[i]) + " 0 R";
    }
    resources += ">>/XObject<<";
    for (std::size_t i = 0; i < images_.size(); ++i) {
        resources += "/Im" + QByteArray::number(static_cast<int>(i + 1)) + ' ' +
                     QByteArray::number(images_[i]) + " 0 R";
    }
    objects_.object(resources_, resources + ">>>>");
    // Faces are written only after every page has been added, so each holds all the sizes added to
    // it.
    for (const auto& [key, face] : faces_) {
        face->write(objects_);
    }
    QByteArray kids = "<</Type/Pages/Count " + QByteArray::number(pageCount()) + "/Kids[";
    for (const int page : pages_) {
        kids += QByteArray::number(page) + " 0 R ";
    }
    objects_.object(pageTree_, kids + "]>>");
    objects_.object(catalog_, "<</Type/Catalog/Pages " + QByteArray::number(pageTree_) + " 0 R>>");
    const int info = objects_.reserve();
    objects_.object(info, "<</Creator(Vorda)/Producer(Vorda)>>");
    objects_.finish(catalog_, info);
    // The result is the writer's state, reporting any failed write on the way.
    return objects_.good();
}

}  // namespace report
