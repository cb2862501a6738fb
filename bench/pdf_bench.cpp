// Report generation speed and peak memory by report length: to a PDF file and
// into the viewer's page store. The cost per page must stay flat as reports
// grow, and memory must not grow with the page count. The PDF is compared with
// a plain QPdfWriter loop that draws the same text runs, lines, rectangles and
// images, already generated, as a competent hand-written program would.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Measures.h"
#include "platform/report/Devices.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PageStore.h"
#include "platform/report/Report.h"
#include "tools/report-sample/SampleReport.h"

namespace {

using measures::peakMemoryMegabytes;
using measures::resetPeakMemory;
using measures::WallClock;

constexpr long long kRowsPerPage = 40;  // the sample layout prints about 40 boxes a page

double fileKilobytes(const QString& path) {
    return static_cast<double>(QFileInfo(path).size()) / 1024.0;
}

// The whole report to PDF, by page count, for the ratios against it.
struct ReportPdf {
    double pagesPerSecond = 0;
    double kilobytesPerPage = 0;
};
std::map<long long, ReportPdf>& reportPdfs() {
    static std::map<long long, ReportPdf> pdfs;
    return pdfs;
}

// The sample analytic report over `rows` generated boxes.
struct SampleReport {
    explicit SampleReport(long long rows) : boxes(rows), lots(12) {
        report.layout = sample::analyticLayout(boxes, lots);
        report.data = &boxes;
    }
    sample::GeneratedBoxes boxes;
    sample::GeneratedLots lots;
    report::Report report;
};

// The sample report's pages, generated beforehand.
std::vector<report::Page> generatedPages(SampleReport& sample) {
    std::vector<report::Page> pages;
    sample.report.generateTo([&](report::Page&& page) { pages.push_back(std::move(page)); });
    return pages;
}

// Each side of a ratio is timed as the fastest of three runs (one from 10,000
// pages on): on a shared machine the least disturbed run of each is the fairest
// measure of both.
int runsFor(const benchmark::State& state) {
    return state.range(0) < 10000 ? 3 : 1;
}

// The wall time of the fastest of `runs` runs of `work`.
template <typename Work>
double fastestSeconds(int runs, Work work) {
    double fastest = 0;
    for (int run = 0; run < runs; ++run) {
        const WallClock clock;
        work();
        const double seconds = clock.seconds();
        fastest = run == 0 ? seconds : std::min(fastest, seconds);
    }
    return fastest;
}

template <typename Print>
double runSample(benchmark::State& state, Print print) {
    const long long rows = state.range(0) * kRowsPerPage;
    int pages = 0;
    resetPeakMemory();
    double seconds = 0;
    for (auto _ : state) {
        seconds = fastestSeconds(runsFor(state), [&] {
            SampleReport sample(rows);
            pages = print(sample.report);
        });
    }
    const double rate = static_cast<double>(pages) / seconds;
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = rate;
    state.counters["peak_MB"] = peakMemoryMegabytes();
    return rate;
}

// The whole report to PDF, generation included.
void BM_ReportToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    int pages = 0;
    const double rate = runSample(state, [&](report::Report& report) {
        report.device = report::OutputDevice::PdfFile;
        report.textFileName = dir.filePath("sample.pdf");
        report.print();
        pages = report.lastGeneration().pages;
        return pages;
    });
    const double kilobytesPerPage = fileKilobytes(dir.filePath("sample.pdf")) / pages;
    state.counters["kB_per_page"] = kilobytesPerPage;
    reportPdfs()[state.range(0)] = {rate, kilobytesPerPage};
}
BENCHMARK(BM_ReportToPdf)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// QPdfWriter's own resolution, and the report's: Qt sizes fonts in whole device
// pixels, so at another resolution the loop would draw other glyph sizes.
constexpr double kPlainDotsPerInch = 1200;

// As the report's painter, the plain loop remembers this many measured texts a
// font, then starts afresh: reports print the same texts again and again, box
// numbers are all different.
constexpr qsizetype kMaxRememberedTexts = 50000;

using FontKey = std::tuple<QString, double, bool, bool>;

FontKey keyOf(const report::FontSpec& style) {
    return {style.family, style.pointSize, style.bold, style.italic};
}

// The plain loop: one font per run set only when it changes, each font's
// metrics made once and each text measured once in it, as the report measures,
// text drawn at its baseline, or clipped to its box by Qt where it is wider,
// lines, rectangles and images as they are, one page after another. It draws
// the report's pages.
class PlainPdf {
public:
    explicit PlainPdf(const QString& path) : writer_(path) {
        writer_.setResolution(static_cast<int>(kPlainDotsPerInch));
        writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
    }

    void draw(const std::vector<report::Page>& pages) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const auto& size = pages[i].size;
            writer_.setPageSize(QPageSize(QSizeF(size.width / 1000.0, size.height / 1000.0),
                                          QPageSize::Millimeter));
            if (i == 0) {
                painter_.begin(&writer_);
            } else {
                writer_.newPage();
            }
            for (const auto& item : pages[i].items) {
                std::visit([this](const auto& primitive) { draw(primitive); }, item);
            }
        }
        painter_.end();
    }

private:
    // A font at the writer's resolution, its metrics and the widths of the texts
    // drawn in it.
    struct Font {
        Font(const QFont& face, const QPaintDevice* device) : font(face), metrics(face, device) {}

        double width(const QString& text) {
            if (widths.size() > kMaxRememberedTexts) {
                widths.clear();
            }
            auto it = widths.find(text);
            if (it == widths.end()) {
                it = widths.insert(text, metrics.horizontalAdvance(text));
            }
            return *it;
        }

        QFont font;
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };

    double dots(report::Micrometres length) const { return length * kPlainDotsPerInch / 25400.0; }

    Font& fontOf(const report::FontSpec& style) {
        const FontKey key = keyOf(style);
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            QFont font = report::fontFor(style);
            font.setPointSizeF(style.pointSize);
            it = fonts_.try_emplace(key, font, &writer_).first;
        }
        return it->second;
    }

    void draw(const report::TextItem& item) {
        if (!item.transparent) {
            painter_.fillRect(rect(item.box), item.background);
        }
        Font& font = fontOf(item.font);
        if (&font != font_) {
            painter_.setFont(font.font);
            font_ = &font;
        }
        painter_.setPen(item.colour);
        const double free = dots(item.box.width) - font.width(item.text);
        if (free < 0) {
            // More than the box holds: Qt lays it out in the box and clips it there.
            painter_.drawText(rect(item.box), static_cast<int>(Qt::AlignTop | alignment(item)),
                              item.text);
            return;
        }
        double x = dots(item.box.x);
        if (item.alignment != report::HorizontalAlignment::Left) {
            x += item.alignment == report::HorizontalAlignment::Right ? free : free / 2;
        }
        painter_.drawText(QPointF(x, dots(item.box.y) + font.metrics.ascent()), item.text);
    }
    void draw(const report::LineItem& item) {
        painter_.setPen(QPen(item.colour, std::max(1.0, dots(item.weight))));
        painter_.drawLine(QPointF(dots(item.x1), dots(item.y1)),
                          QPointF(dots(item.x2), dots(item.y2)));
    }
    void draw(const report::RectItem& item) { painter_.fillRect(rect(item.box), item.fill); }
    void draw(const report::ImageItem& item) {
        if (item.image) {
            painter_.drawImage(rect(item.box), *item.image);
        }
    }
    static Qt::Alignment alignment(const report::TextItem& item) {
        switch (item.alignment) {
            case report::HorizontalAlignment::Right:
                return Qt::AlignRight;
            case report::HorizontalAlignment::Centre:
                return Qt::AlignHCenter;
            case report::HorizontalAlignment::Left:
                break;
        }
        return Qt::AlignLeft;
    }
    QRectF rect(const report::Box& box) const {
        return {dots(box.x), dots(box.y), dots(box.width), dots(box.height)};
    }

    QPdfWriter writer_;
    QPainter painter_;
    std::map<FontKey, Font> fonts_;
    const Font* font_ = nullptr;
};

// The plain loop on the same pages, generated beforehand; report_vs_plain is
// the ratio of pages per second of wall time (the report's generation
// included), size_vs_plain that of the files' sizes per page.
void BM_PlainPdfLoop(benchmark::State& state) {
    QTemporaryDir dir;
    SampleReport sample(state.range(0) * kRowsPerPage);
    std::vector<report::Page> pages = generatedPages(sample);
    double seconds = 0;
    for (auto _ : state) {
        seconds = fastestSeconds(runsFor(state),
                                 [&] { PlainPdf(dir.filePath("plain.pdf")).draw(pages); });
    }
    const double rate = static_cast<double>(pages.size()) / seconds;
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["pages_per_s"] = rate;
    const double kilobytesPerPage = fileKilobytes(dir.filePath("plain.pdf")) / pages.size();
    state.counters["kB_per_page"] = kilobytesPerPage;
    if (const auto ours = reportPdfs().find(state.range(0)); ours != reportPdfs().end()) {
        state.counters["report_vs_plain"] = ours->second.pagesPerSecond / rate;
        state.counters["size_vs_plain"] = ours->second.kilobytesPerPage / kilobytesPerPage;
    }
    pages.clear();
    pages.shrink_to_fit();
    malloc_trim(0);  // the pages held here must not count in the next peak
}
BENCHMARK(BM_PlainPdfLoop)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// What the preview does: pages generated in one pass into the page store (a
// file), none of them rendered until shown; vs_pdf is its pages per second
// against the whole report to PDF's.
void BM_ReportToViewerStore(benchmark::State& state) {
    double bytes = 0;
    int pages = 0;
    const double rate = runSample(state, [&](report::Report& report) {
        report::PageStore store;
        report.generateInOnePassTo([&](report::Page&& page) { store.append(page); });
        bytes = static_cast<double>(store.bytes());
        pages = store.count();
        return pages;
    });
    state.counters["kB_per_page"] = bytes / 1024.0 / pages;
    if (const auto pdf = reportPdfs().find(state.range(0)); pdf != reportPdfs().end()) {
        state.counters["vs_pdf"] = rate / pdf->second.pagesPerSecond;
    }
}
BENCHMARK(BM_ReportToViewerStore)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// How long the preview waits for its first page, whatever the report's length:
// the generation is stopped once the first page is stored.
void BM_PreviewFirstPage(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        SampleReport sample(state.range(0) * kRowsPerPage);
        report::Report& report = sample.report;
        report::PageStore store;
        const WallClock clock;
        report::Progress stopAfterFirst;
        stopAfterFirst.cancelled = [&] { return store.count() > 0; };
        report.generateInOnePassTo([&](report::Page&& page) { store.append(page); },
                                   stopAfterFirst);
        seconds = clock.seconds();
    }
    state.counters["first_page_s"] = seconds;
}
BENCHMARK(BM_PreviewFirstPage)
    ->Arg(51)
    ->Arg(5001)
    ->Arg(25000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first page of a PDF as pdftoppm (poppler-utils) draws it at 300 dpi in
// grey; a null image when it cannot.
QImage firstPageOf(const QString& pdf) {
    const QString picture = pdf + QStringLiteral(".pgm");
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("300"),
                    QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                    QStringLiteral("-l"), QStringLiteral("1"), pdf, pdf});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) {
        return {};
    }
    return QImage(picture).convertToFormat(QImage::Format_Grayscale8);
}

// Whether the plain loop draws the report's pages: the same generated pages
// through the report's PDF device and through the loop, their first pages
// compared pixel by pixel (anti-aliasing may differ by a fraction of a dot, a
// moved, resized or unclipped glyph differs in whole strokes). Run before any
// timing, it also loads the fonts and Qt's PDF engine, so that the first
// benchmark does not pay for what every later one finds ready.
bool plainLoopDrawsTheReportsPages() {
    QTemporaryDir dir;
    SampleReport sample(kRowsPerPage);
    const std::vector<report::Page> pages = generatedPages(sample);
    report::PageDevice device = report::PageDevice::pdfFile(dir.filePath("report.pdf"));
    report::printPages(device, [&](const auto& sink) {
        std::ranges::for_each(pages, sink);
        return true;
    });
    PlainPdf(dir.filePath("plain.pdf")).draw(pages);
    const QImage ours = firstPageOf(dir.filePath("report.pdf"));
    const QImage plain = firstPageOf(dir.filePath("plain.pdf"));
    if (ours.isNull() || ours.size() != plain.size()) {
        std::fprintf(stderr, "pdf_bench: cannot compare the pages (is pdftoppm there?)\n");
        return false;
    }
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y) {
        const uchar* a = ours.constScanLine(y);
        const uchar* b = plain.constScanLine(y);
        for (int x = 0; x < ours.width(); ++x) {
            differing += std::abs(a[x] - b[x]) > 128 ? 1 : 0;
        }
    }
    if (differing > 0) {
        std::fprintf(stderr, "pdf_bench: the plain loop's page differs in %d pixels\n", differing);
    }
    return differing == 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!plainLoopDrawsTheReportsPages()) {
        return 1;  // a ratio against other pages would mean nothing
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
