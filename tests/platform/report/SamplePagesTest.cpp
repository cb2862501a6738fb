// The sample report's pages against pictures and text kept beside this test:
// a change in how pages are drawn must not move, drop or change what they show.
// VORDA_UPDATE_PAGES=1 writes the kept files anew from the current drawing (only
// when a change of the pages is meant).
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>
#include <vector>

#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "support/PageDifferences.h"
#include "support/PdfText.h"
#include "tools/report-sample/SampleReport.h"

namespace {

constexpr double kDotsPerMillimetre = 100.0 / 25.4;  // 100 dpi

bool updating() {
    return std::getenv("VORDA_UPDATE_PAGES") != nullptr;
}

QString keptFile(const QString& name) {
    return QStringLiteral(KEPT_PAGES_DIR) + QLatin1Char('/') + name;
}

// Three pages of the sample analytic report, printed at a fixed moment.
std::vector<report::Page> samplePages() {
    std::vector<report::Page> pages = sample::analyticPages(90);
    static const QRegularExpression printedAt(
        QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    for (auto& page : pages) {
        for (auto& item : page.items) {
            if (auto* text = std::get_if<report::TextItem>(&item)) {
                text->text.replace(printedAt, QStringLiteral("14/12/2026 09:30:00"));
            }
        }
    }
    return pages;
}

QImage rendered(const report::Page& page) {
    QImage image(static_cast<int>(page.size.width / 1000.0 * kDotsPerMillimetre),
                 static_cast<int>(page.size.height / 1000.0 * kDotsPerMillimetre),
                 QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    report::paintPage(page, painter, kDotsPerMillimetre);
    return image;
}

// The share of a picture's pixels that differ strongly from another's.
double strongDifferenceShare(const QImage& a, const QImage& b) {
    return static_cast<double>(strongDifferences(a, b)) / (a.width() * a.height());
}

QString pdfText(const std::vector<report::Page>& pages) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pages.pdf");
    printToPdf(pages, path);
    return pdfText(path);
}

TEST(SamplePages, DrawTheSameAsKept) {
    const std::vector<report::Page> pages = samplePages();
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QString name = QStringLiteral("sample-page-%1.png").arg(i + 1);
        const QImage image = rendered(pages[i]);
        if (updating()) {
            image.save(keptFile(name));
            continue;
        }
        const QImage kept(keptFile(name));
        ASSERT_EQ(kept.size(), image.size()) << name.toStdString();
        EXPECT_LT(strongDifferenceShare(kept.convertToFormat(QImage::Format_Grayscale8), image),
                  0.0005)
            << name.toStdString();
    }
}

TEST(SamplePages, PdfHoldsTheSameTextAsKept) {
    const QString text = pdfText(samplePages());
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) is needed";
    QFile kept(keptFile(QStringLiteral("sample-pages.txt")));
    if (updating()) {
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().toStdString(), text.toStdString());
}

}  // namespace
