// The service units' registration, as the module makes it at load: all seven
// units into fresh registries. Goal: under 20 ms, so that the module's load is
// not noticeably slower for it. The first run, with cold caches, is the one a
// module load pays.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "Measures.h"
#include "platform/soap/Registries.h"
#include "services/Units.h"

namespace {

using measures::peakMemoryMegabytes;

void BM_RegisterSevenUnits(benchmark::State& state) {
    std::size_t registrations = 0;
    double first = -1;
    for (auto _ : state) {
        const measures::WallClock clock;
        soap::Registries registries;
        services::registerUnits(registries, {});
        if (first < 0) {
            first = clock.seconds();
        }
        registrations = registries.journal.entries().size();
        benchmark::DoNotOptimize(registrations);
    }
    state.counters["registrations"] = static_cast<double>(registrations);
    state.counters["first_ms"] = first * 1000;
    state.counters["goal_ms"] = 20;
    state.counters["peak_MB"] = peakMemoryMegabytes();
}

}  // namespace

BENCHMARK(BM_RegisterSevenUnits)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
