// Per-call cost of the character lookups once their indexes exist.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chars/char_info.h"
#include "chars/char_lookup.h"

namespace {

// A fixed set of ten single characters, including one punctuation mark, that every benchmark below
// cycles through.
const std::vector<std::string>& sample() {
    static const std::vector<std::string> chars = {"祺", "松", "王", "浩", "轩",
                                                   "涵", "哎", "齄", "軒", "，"};
    return chars;
}

// Describes every sample once before timing, so each loop measures lookups with their indexes
// already built.
void warm_up() {
    for (const auto& ch : sample()) benchmark::DoNotOptimize(lancheng::describe_char(ch));
}

void BM_lookup_kangxi_strokes(benchmark::State& state) {
    warm_up();
    std::size_t i = 0;
    for (auto _ : state) {
        // The counter cycles the ten samples in order, wrapping with the modulo.
        benchmark::DoNotOptimize(lancheng::lookup_kangxi_strokes(sample()[i++ % sample().size()]));
    }
}
BENCHMARK(BM_lookup_kangxi_strokes);

void BM_describe_char(benchmark::State& state) {
    warm_up();
    // The surname cache is filled before timing, so describe_char runs with it in place.
    lancheng::fill_surname_cache("欧阳");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lancheng::describe_char(sample()[i++ % sample().size()]));
    }
}
BENCHMARK(BM_describe_char);

void BM_describe_char_surname_slot(benchmark::State& state) {
    warm_up();
    lancheng::fill_surname_cache("欧阳");
    // Times only the repeated lookup of one character taken from the cached surname.
    for (auto _ : state) benchmark::DoNotOptimize(lancheng::describe_char("阳"));
}
BENCHMARK(BM_describe_char_surname_slot);

void BM_lookup_pinyin(benchmark::State& state) {
    warm_up();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lancheng::lookup_pinyin(sample()[i++ % sample().size()]));
}
BENCHMARK(BM_lookup_pinyin);

}  // namespace
