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

// Given names of common characters: 云山 and 明月 share many lines, so the first hits come
// early; 不人 are the two longest index lists; 子轩 pairs a common character with a rarer one; 梓涵
// share so few lines (4 poems) that the lookup reads both lists to the end.
void BM_SourceLookup(benchmark::State& state, const char* given) {
    for (auto _ : state) benchmark::DoNotOptimize(find_poem_sources(given, 20));
}
BENCHMARK_CAPTURE(BM_SourceLookup, wangyue, "望月")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SourceLookup, yunshan, "云山")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SourceLookup, mingyue, "明月")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SourceLookup, chunfeng, "春风")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SourceLookup, buren, "不人")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SourceLookup, zixuan, "子轩")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SourceLookup, zihan, "梓涵")->Unit(benchmark::kMillisecond);

// The window's "筛选": up to 500 poems holding every ticked character.
void BM_SourceFilter(benchmark::State& state, const char* chars) {
    for (auto _ : state) benchmark::DoNotOptimize(find_poem_sources(chars, 500));
}
BENCHMARK_CAPTURE(BM_SourceFilter, yunshan, "云山")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SourceFilter, yunfengshan, "云风山")->Unit(benchmark::kMillisecond);

void BM_GeneratePoem(benchmark::State& state) {
    const std::string page = poem_page_response(1);
    const auto chars = ticked_characters(
        build_allowed_grid(clean_poem_text(poem_page_body(page)), naming_characters()));
    state.counters["chars"] = static_cast<double>(chars.size());
    for (auto _ : state) benchmark::DoNotOptimize(generate_poetry_names("赵", chars));
}
BENCHMARK(BM_GeneratePoem)->Unit(benchmark::kMillisecond);

}  // namespace
