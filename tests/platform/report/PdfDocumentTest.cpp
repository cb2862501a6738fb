// The PDF writer against Qt's own PDF engine painting the same pages with the
// same painter: both files drawn by pdftoppm must show the same pages, give
// the same text to pdftotext, and embed every font.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <vector>

#include "platform/report/PagePainter.h"
#include "platform/report/PdfDocument.h"
#include "platform/report/Report.h"
#include "support/PageDifferences.h"
#include "support/PdfText.h"
#include "tools/report-sample/SampleReport.h"

namespace {

using report::fromMillimetres;

// The pages as Qt's PDF engine paints them at the measuring resolution.
void paintWithQt(const std::vector<report::Page>& pages, const QString& path) {
    // Gives Qt's engine the same page sizes, zero margins and the measuring resolution. The
    // painter scale is that resolution / 25.4 dots per millimetre, so the same paintPage code
    // draws the reference file.
    QPdfWriter writer(path);
    writer.setResolution(report::kMeasuringDotsPerInch);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Each page's size is set in millimetres from its micrometre size before that page starts.
        // The first page begins the painter, and later pages call newPage.
        writer.setPageSize(
            QPageSize(QSizeF(pages[i].size.width / 1000.0, pages[i].size.height / 1000.0),
                      QPageSize::Millimeter));
        if (i == 0) {
            ASSERT_TRUE(painter.begin(&writer));
        } else {
            ASSERT_TRUE(writer.newPage());
        }
        report::paintPage(pages[i], painter, report::kMeasuringDotsPerInch / 25.4);
    }
    painter.end();
}

// Every page of a PDF as pdftoppm draws it at 150 dpi in grey.
std::vector<QImage> drawnPages(const QString& pdf) {
    QProcess pdftoppm;
    // pdftoppm writes prefix-N.pgm files, here beside the PDF, using the PDF's own path as the
    // prefix.
    pdftoppm.start("pdftoppm", {"-gray", "-r", "150", pdf, pdf});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm (poppler-utils) is needed";
        return {};
    }
    std::vector<QImage> pages;
    for (int page = 1;; ++page) {
        // Page numbers may come zero-padded, so the plain name is tried first and then a two-digit
        // one. The first page found under neither name ends the list.
        QImage image(QString("%1-%2.pgm").arg(pdf).arg(page));
        if (image.isNull()) {
            image = QImage(QString("%1-%2.pgm").arg(pdf).arg(page, 2, 10, QChar('0')));
        }
        if (image.isNull()) {
            return pages;
        }
        pages.push_back(image.convertToFormat(QImage::Format_Grayscale8));
    }
}

// A TextItem with default fields apart from text, box and font; the font is the default FontSpec
// when none is given.
report::TextItem text(QString content, report::Box box, report::FontSpec font = {}) {
    report::TextItem item;
    item.text = std::move(content);
    item.box = box;
    item.font = font;
    return item;
}

// Converts each millimetre value to the micrometres a Box holds.
report::Box box(double x, double y, double width, double height) {
    return {fromMillimetres(x), fromMillimetres(y), fromMillimetres(width),
            fromMillimetres(height)};
}

// What the report pages hold besides plain lines: every alignment, text wider
// than its box, several lines (with CR LF, a tab, an empty line), a background,
// bold and italic, colours, lines of every weight, rectangles and an image with
// transparency.
report::Page itemsPage() {
    report::Page page;
    auto& items = page.items;
    const report::FontSpec bold{"Arial", 9, true, false};
    const report::FontSpec italic{"Arial", 7, false, true};
    // Casting 0, 1 and 2 to HorizontalAlignment gives three bold lines, one for each alignment, 8
    // mm apart.
    for (int i = 0; i < 3; ++i) {
        auto item = text("Conferência de Expedição", box(20, 20 + 8 * i, 80, 6), bold);
        item.alignment = static_cast<report::HorizontalAlignment>(i);
        items.push_back(item);
    }
    // Text longer than its 20 mm box, so both engines must treat the overflow the same way.
    items.push_back(text("Nº Peças e mais texto do que cabe", box(20, 50, 20, 5)));
    // CR LF, LF, an empty line, a tab and accented capitals, all in one right-aligned italic item.
    auto lines = text("Observação: entregar\r\npela manhã\n\n\tno cais 3, çãõéíú ÀÉ",
                      box(20, 60, 60, 40), italic);
    lines.alignment = report::HorizontalAlignment::Right;
    items.push_back(lines);
    auto onGrey = text("Total do pedido 1.234,56", box(110, 60, 60, 6), bold);
    // Turning transparency off makes the grey background part of what is drawn, under red text.
    onGrey.transparent = false;
    onGrey.background = QColor(220, 220, 220);
    onGrey.colour = QColor(200, 0, 0);
    items.push_back(onGrey);
    // Four lines in an 8 mm box, more than its height can show.
    items.push_back(
        text("linhas cortadas\npela altura\nda caixa\nque não cabem", box(110, 80, 60, 8)));
    for (int i = 0; i < 4; ++i) {
        // Four lines with weights 0, 250, 500 and 750 for i = 0 to 3; the last one is blue.
        items.push_back(report::LineItem{fromMillimetres(20), fromMillimetres(110 + 3 * i),
                                         fromMillimetres(190), fromMillimetres(110 + 3 * i),
                                         i * 250, i == 3 ? Qt::blue : Qt::black});
    }
    items.push_back(report::RectItem{box(20, 130, 50, 10), Qt::lightGray});
    // A 40 x 20 image with an opaque green left half and a transparent right half. It is drawn
    // kept in shape into a square box, then stretched into a 40 x 10 mm box.
    auto image = std::make_shared<QImage>(40, 20, QImage::Format_ARGB32);
    image->fill(Qt::transparent);
    QPainter(image.get()).fillRect(0, 0, 20, 20, Qt::darkGreen);
    items.push_back(report::ImageItem{box(100, 130, 40, 40), image, true});
    items.push_back(report::ImageItem{box(150, 130, 40, 10), image, false});
    return page;
}

std::vector<report::Page> samplePages() {
    // The sample report's analytic pages, with itemsPage appended as the last page.
    std::vector<report::Page> pages = sample::analyticPages(90);
    pages.push_back(itemsPage());
    return pages;
}

class PdfDocumentAgainstQt : public ::testing::Test {
protected:
    // Before each test, both files are written fresh into that test's own temporary directory:
    // ours through printToPdf, the reference through paintWithQt.
    void SetUp() override {
        pages_ = samplePages();
        ours_ = dir_.filePath("ours.pdf");
        qt_ = dir_.filePath("qt.pdf");
        printToPdf(pages_, ours_);
        paintWithQt(pages_, qt_);
    }

    QTemporaryDir dir_;
    std::vector<report::Page> pages_;
    QString ours_;
    QString qt_;
};

TEST_F(PdfDocumentAgainstQt, DrawsTheSamePages) {
    const std::vector<QImage> ours = drawnPages(ours_);
    const std::vector<QImage> qt = drawnPages(qt_);
    ASSERT_EQ(ours.size(), pages_.size());
    ASSERT_EQ(qt.size(), pages_.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // Equal pixel sizes at 150 dpi mean equal page sizes; only then are the contents compared.
        ASSERT_EQ(ours[i].size(), qt[i].size()) << "page " << i + 1;
        EXPECT_EQ(strongDifferences(ours[i], qt[i]), 0) << "page " << i + 1;
    }
}

TEST_F(PdfDocumentAgainstQt, GivesTheSameText) {
    // Text is compared in pdftotext's default layout mode and in -raw, which follows
    // content-stream order, so both where the text sits and the order it is drawn in must match.
    for (const QStringList& options : {QStringList{}, QStringList{"-raw"}}) {
        const QString ours = pdfText(ours_, options);
        ASSERT_FALSE(ours.isEmpty());
        EXPECT_EQ(ours.toStdString(), pdfText(qt_, options).toStdString())
            << options.join(' ').toStdString();
    }
}

TEST_F(PdfDocumentAgainstQt, EmbedsEveryFontAsASubset) {
    QProcess pdffonts;
    pdffonts.start("pdffonts", {ours_});
    ASSERT_TRUE(pdffonts.waitForFinished(30000));
    // pdffonts prints two header lines before one line per font; mid(2) drops them.
    const QStringList fonts =
        QString::fromUtf8(pdffonts.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2);
    QSet<QString> faces;
    for (const QString& font : fonts) {
        const QStringList columns = font.simplified().split(' ');
        // name type encoding emb sub uni object generation
        ASSERT_GE(columns.size(), 8) << font.toStdString();
        // Columns are counted from the end because the type column can span several words. The
        // last five columns are emb, sub, uni, object and generation, so this takes emb, sub and
        // uni.
        EXPECT_EQ(columns.mid(columns.size() - 5, 3), QStringList({"yes", "yes", "yes"}))
            << font.toStdString();
        // Subset font names have the form TAG+Face; the part after '+' is the face name.
        faces.insert(columns[0].section('+', 1));
    }
    // A face shown at several sizes is one subset under every size's font.
    EXPECT_GT(fonts.size(), 4);
    EXPECT_EQ(faces, QSet<QString>({"LiberationSans", "LiberationSans-Bold",
                                    "LiberationSans-Italic", "LiberationSans-BoldItalic"}));
}

// Two runs over the same pages into memory must give identical bytes, so the output holds nothing
// that varies between runs.
TEST(PdfDocument, WritesTheSameFileForTheSamePages) {
    const std::vector<report::Page> pages = samplePages();
    QByteArray first, second;
    for (QByteArray* bytes : {&first, &second}) {
        QBuffer buffer(bytes);
        buffer.open(QIODevice::WriteOnly);
        report::PdfDocument document(buffer);
        for (const auto& page : pages) {
            document.addPage(page);
        }
        ASSERT_TRUE(document.finish());
    }
    EXPECT_EQ(first, second);
}

TEST(PdfDocument, AFailedWriteIsReported) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A read-only buffer rejects every write. The failure must surface as false from finish, since
    // addPage returns nothing.
    buffer.open(QIODevice::ReadOnly);  // every write fails
    report::PdfDocument document(buffer);
    document.addPage(itemsPage());
    EXPECT_FALSE(document.finish());
}

}  // namespace
