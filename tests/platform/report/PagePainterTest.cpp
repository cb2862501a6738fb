/*
 * Checks the text measure and the page painter. wrapText and textWidth must agree with Qt's own
 * layout at the measuring resolution. paintPage must put rectangles, text and images at the
 * millimetre positions of their boxes, whatever dots per millimetre it is given. Positions are
 * checked by sampling pixels of QImages painted at a known scale. The last test reads back,
 * through pdfText, the PDF made by printToPdf to confirm that each page keeps its own selectable
 * text.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

#include "platform/report/Devices.h"
#include "platform/report/PagePainter.h"
#include "support/PdfText.h"

namespace {

using report::fromMillimetres;

// Every wrapped line fits the width, and joining the lines with single spaces gives back the
// input, so breaks only replace spaces. LF, CR LF and a lone CR each end a line. A blank line
// stays as an empty entry, and a trailing break yields a final empty line. A single word wider
// than the width stays whole on one line.
TEST(TextMeasure, WrapsAtWordBoundariesWithinTheWidth) {
    const report::FontSpec font{"Arial", 10, false, false};
    const report::Micrometres width = fromMillimetres(40);
    const QString text =
        QStringLiteral("Entregar pela manhã, conferir a temperatura na saída e exigir o laudo");
    const QStringList lines = report::wrapText(text, font, width);
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QLatin1Char(' ')), text);
    for (const QString& line : lines) {
        EXPECT_LE(report::textWidth(line, font), width) << line.toStdString();
    }
    for (const char* twoLines : {"um\ndois", "um\r\ndois", "um\rdois"}) {
        EXPECT_EQ(report::wrapText(QString::fromUtf8(twoLines), font, width),
                  (QStringList{"um", "dois"}));
    }
    EXPECT_EQ(report::wrapText(QStringLiteral("um\r\n\r\ndois\r\n"), font, width),
              (QStringList{"um", "", "dois", ""}));
    EXPECT_EQ(report::wrapText(QStringLiteral("Paralelepípedo"), font, fromMillimetres(5)).size(),
              1);
}

// Range checks: this 10 pt text spans 30 to 60 mm, bold is wider, and one line is more than 3 mm
// tall.
TEST(TextMeasure, BoldIsWiderAndLinesHaveAHeight) {
    const QString text = QStringLiteral("Conferência de Expedição");
    const report::Micrometres regular = report::textWidth(text, {"Arial", 10, false, false});
    EXPECT_GT(regular, fromMillimetres(30));
    EXPECT_LT(regular, fromMillimetres(60));
    EXPECT_GT(report::textWidth(text, {"Arial", 10, true, false}), regular);
    EXPECT_GT(report::lineHeight({"Arial", 10, false, false}), fromMillimetres(3));
}

// Text is measured as Qt lays it out at the measuring resolution, whatever
// path measures it: Latin text, text Qt must shape (combining marks, other
// scripts, characters another font must draw) and every face.
TEST(TextMeasure, WidthsAreQtsLayoutWidths) {
    // Covers ligature and kerning pairs, spaces at both ends, accented Latin, a combining mark,
    // Greek and Cyrillic, characters another font must draw, a tab and a control character, and
    // the empty string.
    const char* const texts[] = {"Conferência de Expedição - Analítico",
                                 "fi fl ffi AV Wa To 1.234,56 kg",
                                 "  espaços nas pontas  ",
                                 "Ñandú ÿ ß Œ ł ŧ ɐ",
                                 "e\u0301 combinando",
                                 "Ωμέγα Москва",
                                 "日本語",
                                 "tab\tand\x01control",
                                 ""};
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            const report::FontSpec font{"Arial", 7, bold, italic};
            // Uses Qt's metrics for the same font the measuring code uses. The advance in dots
            // becomes micrometres as advance x 25400 / dots per inch, rounded to the nearest whole
            // number.
            const QFontMetricsF qt(report::measuringFontFor(font));
            for (const char* text : texts) {
                const QString string = QString::fromUtf8(text);
                EXPECT_EQ(report::textWidth(string, font),
                          std::lround(qt.horizontalAdvance(string) * 25400.0 /
                                      report::kMeasuringDotsPerInch))
                    << text << " bold " << bold << " italic " << italic;
            }
        }
    }
}

TEST(PagePainting, PrimitivesLandWhereTheirMillimetresSay) {
    report::Page page;
    page.items.push_back(report::RectItem{
        {fromMillimetres(10), fromMillimetres(20), fromMillimetres(5), fromMillimetres(5)},
        QColor(200, 0, 0)});
    // At 10 dots per millimetre the rectangle at x 10 to 15 mm and y 20 to 25 mm covers pixels 100
    // to 150 by 200 to 250.
    QImage image(2100, 2970, QImage::Format_RGB32);  // 10 dots per millimetre
    image.fill(Qt::white);
    QPainter painter(&image);
    report::paintPage(page, painter, 10);
    painter.end();
    // Pixel (120, 220) lies inside; columns 98 and 152 lie just outside on either side.
    EXPECT_EQ(image.pixelColor(120, 220), QColor(200, 0, 0));
    EXPECT_EQ(image.pixelColor(98, 220), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(152, 220), QColor(Qt::white));
}

// The rightmost inked column of a page drawn at `dotsPerMillimetre`, in millimetres.
double inkRight(const report::Page& page, double dotsPerMillimetre) {
    // Paints onto a 120 x 20 mm canvas at the given scale. Columns are scanned right to left, and
    // the first one holding a pixel darker than mid-grey gives the ink's right edge in
    // millimetres, or 0 if nothing was drawn.
    QImage image(static_cast<int>(120 * dotsPerMillimetre),
                 static_cast<int>(20 * dotsPerMillimetre), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    report::paintPage(page, painter, dotsPerMillimetre);
    painter.end();
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                return x / dotsPerMillimetre;
            }
        }
    }
    return 0;
}

TEST(PagePainting, TextSpansTheSameMillimetresAtEveryResolution) {
    const QString text = QStringLiteral("Conferência de Expedição - Analítico, página 1 de 76");
    const report::FontSpec font{"Arial", 9, false, false};
    report::Page page;
    page.items.push_back(report::TextItem{
        {fromMillimetres(5), fromMillimetres(5), fromMillimetres(110), fromMillimetres(8)},
        text,
        font});
    // Expected right edge in millimetres: the 5 mm x offset plus the measured width in micrometres
    // / 1000. Each scale must land within 0.6 mm of it.
    const double measured = 5 + report::textWidth(text, font) / 1000.0;
    // Screen zooms round font sizes to whole pixels unless text is scaled.
    for (const double dots : {2.7, 3.78, 5.1, 11.8}) {
        EXPECT_NEAR(inkRight(page, dots), measured, 0.6) << dots << " dots per millimetre";
    }
}

TEST(PagePainting, ImagesStretchOrKeepTheirShapeCentred) {
    // A 20 x 10 pixel picture, twice as wide as tall, drawn into a 20 x 20 mm box at 10 dots per
    // millimetre.
    auto picture = std::make_shared<QImage>(20, 10, QImage::Format_RGB32);  // twice as wide
    picture->fill(QColor(0, 0, 200));
    const report::Box square{fromMillimetres(10), fromMillimetres(10), fromMillimetres(20),
                             fromMillimetres(20)};
    const auto draw = [&](bool keepAspectRatio) {
        report::Page page;
        page.items.push_back(report::ImageItem{square, picture, keepAspectRatio});
        QImage image(400, 400, QImage::Format_RGB32);  // 10 dots per millimetre
        image.fill(Qt::white);
        QPainter painter(&image);
        report::paintPage(page, painter, 10);
        return image;
    };
    const QImage stretched = draw(false);
    // Stretched, the picture fills the whole box, pixels 100 to 300 in both directions.
    EXPECT_EQ(stretched.pixelColor(105, 105), QColor(0, 0, 200));
    EXPECT_EQ(stretched.pixelColor(295, 295), QColor(0, 0, 200));
    // Keeping the shape gives 20 x 10 mm, centred vertically at y 15 to 25 mm, which leaves white
    // above and below.
    const QImage kept = draw(true);  // 20 x 10 mm, centred: rows 150 to 250
    EXPECT_EQ(kept.pixelColor(200, 105), QColor(Qt::white));
    EXPECT_EQ(kept.pixelColor(200, 160), QColor(0, 0, 200));
    EXPECT_EQ(kept.pixelColor(200, 240), QColor(0, 0, 200));
    EXPECT_EQ(kept.pixelColor(200, 295), QColor(Qt::white));
}

TEST(PagePainting, PdfHoldsSelectableTextPageByPage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pages.pdf");
    std::vector<report::Page> pages(2);
    pages[0].items.push_back(report::TextItem{
        {fromMillimetres(10), fromMillimetres(10), fromMillimetres(150), fromMillimetres(8)},
        "Conferência de Expedição - Analítico"});
    pages[1].items.push_back(report::TextItem{
        {fromMillimetres(10), fromMillimetres(10), fromMillimetres(150), fromMillimetres(8)},
        "Página 2 de 2"});
    printToPdf(pages, path);
    const QString text = pdfText(path);
    // Splitting on form feed separates the extracted text into pages, so each string can be
    // checked against its own page.
    const QStringList pageTexts = text.split(QChar('\f'));
    ASSERT_GE(pageTexts.size(), 2);
    EXPECT_TRUE(pageTexts[0].contains("Conferência de Expedição - Analítico"))
        << text.toStdString();
    EXPECT_TRUE(pageTexts[1].contains("Página 2 de 2")) << text.toStdString();
}

}  // namespace
