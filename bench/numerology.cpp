// Name scoring speed: the generator's path (grids from cached stroke counts, then the score
// from the pre-indexed tables), the full score_name with lookups, and one report build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "numerology/five_grids.h"
#include "numerology/name_score.h"
#include "numerology/score_report.h"
#include "platform/file_io.h"

namespace {

using namespace lancheng;

// Every pair of given-name stroke counts 1..30 after a one-character surname, as the
// high-score run walks its candidate pool with strokes from its cache.
void BM_ScoreFromCachedStrokes(benchmark::State& state) {
    const int surname[1] = {4};
    double sum = 0;
    long long names = 0;
    for (auto _ : state) {
        for (int a = 1; a <= 30; ++a)
            for (int b = 1; b <= 30; ++b) {
                const int given[2] = {a, b};
                sum += score_of_grids(five_grids_from_strokes(surname, given));
            }
        names += 900;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["names/s"] =
        benchmark::Counter(static_cast<double>(names), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScoreFromCachedStrokes);

void BM_ScoreNameWithLookups(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(score_name("王", "小明").score);
    state.counters["names/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScoreNameWithLookups);

void BM_BuildScoreReport(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "lancheng_bench_report";
    std::filesystem::create_directories(dir);
    const std::string folder = gbk_path(dir) + "/";
    for (auto _ : state)
        benchmark::DoNotOptimize(
            build_score_report("欧阳", "明华", 2008, 8, 8, folder).html.size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildScoreReport)->Unit(benchmark::kMillisecond);

}  // namespace
