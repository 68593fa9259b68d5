// Super-auspicious run speed: the whole enumeration of the shipped pool of each sex for one
// surname (about a million candidates), with the default lists and with every candidate
// listed (the heaviest row output).
#include "filters/super_filter.h"

#include <benchmark/benchmark.h>

#include "generation/allowed_lists.h"

namespace {

using namespace lancheng;

// A reporter that only counts rows, so the run's time is the enumeration and row building alone,
// with no model or view behind it.
class CountRows : public SuperReporter {
  public:
    void rows(std::vector<SuperRow> batch) override { rows_ += batch.size(); }
    std::size_t rows_ = 0;
};

// The pool and the element table are built once, before the timed loop. Each iteration gets a
// fresh RunControl and counter, so no state carries over between runs. With list_everything, the
// four number lists and the talent list take every value, so the most candidates pass and become
// rows.
void enumerate(benchmark::State& state, bool male, bool list_everything) {
    const std::vector<std::string> pool =
        super_pool_section(shipped_super_pool_page(), male ? "男" : "女");
    const SuperElements elements(shipped_element_container());
    SuperConditions c;
    c.surname = "王";
    if (list_everything) {
        c.person_list = c.earth_list = c.outer_list = c.total_list = all_numbers_list();
        c.talent_list = all_talents_list();
    }
    long long candidates = 0, found = 0;
    for (auto _ : state) {
        RunControl control;
        CountRows rows;
        const SuperOutcome out = run_super_filter(c, pool, elements, control, rows);
        candidates += out.tried;
        found += out.found;
    }
    // kIsRate divides the summed candidates by the elapsed time, giving candidates per second;
    // kAvgIterations divides the found total by the iteration count.
    state.counters["candidates"] =
        benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kIsRate);
    state.counters["found/run"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
    state.counters["pool"] = static_cast<double>(pool.size());
}

void BM_SuperBoys(benchmark::State& s) {
    enumerate(s, true, false);
}
void BM_SuperGirls(benchmark::State& s) {
    enumerate(s, false, false);
}
void BM_SuperBoysAllListed(benchmark::State& s) {
    enumerate(s, true, true);
}

BENCHMARK(BM_SuperBoys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperGirls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperBoysAllListed)->Unit(benchmark::kMillisecond);

}  // namespace
