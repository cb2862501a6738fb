// Report generation speed and peak memory by report length: to a PDF file and
// into the viewer's page store. The cost per page must stay flat as reports
// grow, and memory must not grow with the page count. The PDF is compared with
// a plain QPdfWriter loop that draws the same text runs, lines, rectangles and
// images, already generated, as a competent hand-written program would.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <malloc.h>

#include <chrono>
#include <map>
#include <vector>

#include <cstdlib>
#include <fstream>
#include <string>

#include "Measures.h"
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

// Pages per second of the whole report to PDF, by page count, for the ratio.
std::map<long long, double>& reportRates() {
    static std::map<long long, double> rates;
    return rates;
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

template <typename Print>
double runSample(benchmark::State& state, Print print) {
    const long long rows = state.range(0) * kRowsPerPage;
    int pages = 0;
    resetPeakMemory();
    const WallClock clock;
    for (auto _ : state) {
        SampleReport sample(rows);
        report::Report& report = sample.report;
        pages = print(report);
    }
    const double rate =
        static_cast<double>(pages) * static_cast<double>(state.iterations()) / clock.seconds();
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
    state.counters["kB_per_page"] = fileKilobytes(dir.filePath("sample.pdf")) / pages;
    reportRates()[state.range(0)] = rate;
}
BENCHMARK(BM_ReportToPdf)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The plain loop: one font per run set only when it changes, text drawn at its
// baseline, lines, rectangles and images as they are, one page after another.
class PlainPdf {
public:
    explicit PlainPdf(const QString& path) : writer_(path) {
        writer_.setResolution(600);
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
    double dots(report::Micrometres length) const { return length * 600.0 / 25400.0; }

    void draw(const report::TextItem& item) {
        if (!item.transparent) {
            painter_.fillRect(rect(item.box), item.background);
        }
        QFont font = report::fontFor(item.font);
        font.setPointSizeF(item.font.pointSize);
        if (font != painter_.font()) {
            painter_.setFont(font);
        }
        painter_.setPen(item.colour);
        const QFontMetricsF metrics(painter_.font(), &writer_);
        double x = dots(item.box.x);
        if (item.alignment != report::HorizontalAlignment::Left) {
            const double free = dots(item.box.width) - metrics.horizontalAdvance(item.text);
            x += item.alignment == report::HorizontalAlignment::Right ? free : free / 2;
        }
        painter_.drawText(QPointF(x, dots(item.box.y) + metrics.ascent()), item.text);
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
    QRectF rect(const report::Box& box) const {
        return {dots(box.x), dots(box.y), dots(box.width), dots(box.height)};
    }

    QPdfWriter writer_;
    QPainter painter_;
};

// The plain loop on the same pages, generated beforehand; report_vs_plain is the
// ratio of pages per second of wall time (the report's generation included).
void BM_PlainPdfLoop(benchmark::State& state) {
    QTemporaryDir dir;
    SampleReport sample(state.range(0) * kRowsPerPage);
    report::Report& report = sample.report;
    std::vector<report::Page> pages;
    report.generateTo([&](report::Page&& page) { pages.push_back(std::move(page)); });
    const WallClock clock;
    for (auto _ : state) {
        PlainPdf(dir.filePath("plain.pdf")).draw(pages);
    }
    const double rate = static_cast<double>(pages.size()) *
                        static_cast<double>(state.iterations()) / clock.seconds();
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["pages_per_s"] = rate;
    state.counters["kB_per_page"] = fileKilobytes(dir.filePath("plain.pdf")) / pages.size();
    if (const auto ours = reportRates().find(state.range(0)); ours != reportRates().end()) {
        state.counters["report_vs_plain"] = ours->second / rate;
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
    if (const auto pdf = reportRates().find(state.range(0)); pdf != reportRates().end()) {
        state.counters["vs_pdf"] = rate / pdf->second;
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

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
