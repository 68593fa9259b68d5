#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "birth/bazi_reading.h"
#include "platform/lunar_calendar.h"

namespace {

// compute_bazi_reading writes its page into the data root: keep that out of the real home.
const bool kPrivateHome = [] {
    std::string dir = std::filesystem::temp_directory_path() / "lancheng-bench-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) return false;
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_DATA_HOME", (dir + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
    return true;
}();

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

lancheng::BirthInfo birth_of(int i) {
    return {lancheng::BirthKind::Birthday, "2008", std::to_string(1 + i % 12),
            std::to_string(1 + i % 28), std::to_string(i % 24)};
}

// The reading without its page.
void BM_MakeBaziReading(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(lancheng::make_bazi_reading(birth_of(i++)));
}
BENCHMARK(BM_MakeBaziReading);

// The whole reading as the window asks for it, page file included.
void BM_ComputeBaziReading(benchmark::State& state) {
    if (!kPrivateHome) state.SkipWithError("no private home directory");
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(lancheng::compute_bazi_reading(birth_of(i++)));
}
BENCHMARK(BM_ComputeBaziReading);

}  // namespace
