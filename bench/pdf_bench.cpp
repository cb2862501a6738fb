// Report generation speed and peak memory by report length: to a PDF file and
// into the viewer's page store. The cost per page must stay flat as reports
// grow, and memory must not grow with the page count.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/report/PagePainter.h"
#include "platform/report/PageStore.h"
#include "platform/report/Report.h"
#include "tools/report-sample/SampleReport.h"

namespace {

constexpr long long kRowsPerPage = 40;  // the sample layout prints about 40 boxes a page

// Peak resident memory since the last reset, in megabytes (Linux).
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMemoryMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

template <typename Print>
void runSample(benchmark::State& state, Print print) {
    const long long rows = state.range(0) * kRowsPerPage;
    int pages = 0;
    resetPeakMemory();
    for (auto _ : state) {
        sample::GeneratedBoxes boxes(rows);
        sample::GeneratedLots lots(12);
        report::Report report;
        report.layout = sample::analyticLayout(boxes, lots);
        report.data = &boxes;
        pages = print(report);
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] =
        benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMemoryMegabytes();
}

void BM_ReportToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    runSample(state, [&](report::Report& report) {
        report.device = report::OutputDevice::PdfFile;
        report.textFileName = dir.filePath("sample.pdf");
        report.print();
        return report.lastGeneration().pages;
    });
}
BENCHMARK(BM_ReportToPdf)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

// What the preview does: pages generated into the page store (a file), none
// of them rendered until shown.
void BM_ReportToViewerStore(benchmark::State& state) {
    runSample(state, [](report::Report& report) {
        report::PageStore store;
        report.generateTo([&](report::Page&& page) { store.append(page); });
        return store.count();
    });
}
BENCHMARK(BM_ReportToViewerStore)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
