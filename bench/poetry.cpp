// Poem corpus queries over the whole shipped corpus: the poet list, one poet's poem list, a poem,
// the source lookup of a given name, and a generation from one poem's characters.
#include <benchmark/benchmark.h>

#include "tools/poetry_corpus.h"
#include "tools/poetry_naming.h"

namespace {

using namespace lancheng;

void BM_PoetSearch(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(search_poets("李"));
}
BENCHMARK(BM_PoetSearch)->Unit(benchmark::kMillisecond);

void BM_PoemsOfPoet(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(poems_of_poet("李白"));
}
BENCHMARK(BM_PoemsOfPoet)->Unit(benchmark::kMillisecond);

void BM_PoemListResponse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(poem_list_response("白居易"));
}
BENCHMARK(BM_PoemListResponse)->Unit(benchmark::kMillisecond);

void BM_PoemPage(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(poem_page_response(1000));
}
BENCHMARK(BM_PoemPage)->Unit(benchmark::kMicrosecond);

// Common characters: the longest index lists of the corpus.
void BM_SourceLookup(benchmark::State& state, const char* given) {
    for (auto _ : state) benchmark::DoNotOptimize(find_poem_sources(given, 20));
}
BENCHMARK_CAPTURE(BM_SourceLookup, wangyue, "望月")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SourceLookup, yunshan, "云山")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SourceLookup, zixuan, "子轩")->Unit(benchmark::kMillisecond);

void BM_GeneratePoem(benchmark::State& state) {
    const std::string page = poem_page_response(1);
    const auto chars = ticked_characters(
        build_allowed_grid(clean_poem_text(poem_page_body(page)), naming_characters()));
    state.counters["chars"] = static_cast<double>(chars.size());
    for (auto _ : state) benchmark::DoNotOptimize(generate_poetry_names("赵", chars));
}
BENCHMARK(BM_GeneratePoem)->Unit(benchmark::kMillisecond);

}  // namespace
