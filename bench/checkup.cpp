// The name check-up: one name, and a 10,000-row list as a generated list would check it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "checkup/name_checkup.h"
#include "generation/generation_parameters.h"

namespace {

// 10,000 three-character names: the surname 王 with pairs of pool characters.
const std::vector<std::string>& given_names() {
    // The static lambda builds the list on first use and reuses it in every later benchmark.
    static const std::vector<std::string> names = [] {
        const auto pool = lancheng::pool_for_sex(lancheng::shipped_generation_parameters(), true);
        std::vector<std::string> out;
        for (std::size_t i = 0; out.size() < 10000; ++i)
            out.push_back(pool[i % pool.size()] + pool[(i * 7 + i / pool.size()) % pool.size()]);
        return out;
    }();
    return names;
}

void BM_check_one_name(benchmark::State& state) {
    // An untimed first call, so the loop does not include one-time setup.
    benchmark::DoNotOptimize(lancheng::check_full_name("杜子腾"));
    const char* names[] = {"杜子腾", "王雅琪", "欧阳娜娜", "李丽莉"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(lancheng::check_full_name(names[i++ % 4]));
}
BENCHMARK(BM_check_one_name);

void BM_check_one_name_with_birth(benchmark::State& state) {
    lancheng::CheckupOptions options;
    // The birth used for every timed check: a birthday in 2008, month 9, day 10, hour 15.
    lancheng::set_checkup_birth(options, {lancheng::BirthKind::Birthday, "2008", "9", "10", "15"});
    for (auto _ : state) benchmark::DoNotOptimize(lancheng::check_full_name("王林炎", options));
}
BENCHMARK(BM_check_one_name_with_birth);

void BM_warning_count_10000_rows(benchmark::State& state) {
    const auto& names = given_names();
    // Checks the first row once outside the loop, so one-time setup is left out of the timing.
    benchmark::DoNotOptimize(
        lancheng::checkup_warning_count("王", names[0], lancheng::ChildSex::Boy));
    for (auto _ : state) {
        int total = 0;
        for (const std::string& given : names)
            total += lancheng::checkup_warning_count("王", given, lancheng::ChildSex::Boy);
        benchmark::DoNotOptimize(total);
    }
    // Items are counted as iterations times rows, so the reported rate is names checked per
    // second.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(names.size()));
}
BENCHMARK(BM_warning_count_10000_rows)->Unit(benchmark::kMillisecond);

}  // namespace
