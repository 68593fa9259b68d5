#include <benchmark/benchmark.h>

#include "platform/lunar_calendar.h"

namespace {

using lancheng::DateTime;

// Hours spread over one year, so the year table is built once and then reused.
void BM_FourPillars(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const DateTime t{2008, 1 + i % 12, 1 + i % 28, i % 24};
        benchmark::DoNotOptimize(lancheng::four_pillars(t));
        ++i;
    }
}
BENCHMARK(BM_FourPillars);

void BM_FormatLunar(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const DateTime t{2008, 1 + i % 12, 1 + i % 28, i % 24};
        benchmark::DoNotOptimize(lancheng::format_lunar(t, "%Y年%M%D"));
        ++i;
    }
}
BENCHMARK(BM_FormatLunar);

// The first call of a year: building its terms and months.
void BM_FirstCallOfAYear(benchmark::State& state) {
    int year = 1900;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lancheng::four_pillars(DateTime{year, 6, 1, 12}));
        if (++year > 2100) state.SkipWithError("ran out of uncached years");
    }
}
BENCHMARK(BM_FirstCallOfAYear)->Iterations(150);

}  // namespace
