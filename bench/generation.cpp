// High-score run speed: the whole enumeration of a three-character run (every pool character
// paired with every other) for both pools, without and with the result store (a fresh store
// each time), the rerun that only loads a finished store, and the sort of a long score list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "generation/candidate_settings.h"
#include "generation/generation_run.h"
#include "platform/file_io.h"

namespace {

using namespace lancheng;

// How a run meets its store: none, a fresh store each time, or the finished store of the same
// query (the rerun only loads).
enum class Store { kNone, kFresh, kFinished };

void enumerate(benchmark::State& state, bool male, Store with) {
    const bool with_store = with != Store::kNone;
    const GenerationParameters parameters = shipped_generation_parameters();
    const CandidateSettings settings = candidate_settings(parameters, male, true, {});
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lancheng_bench";
    std::filesystem::create_directories(dir);
    long long candidates = 0, listed = 0;
    for (auto _ : state) {
        std::string store;
        if (with_store) {
            store = gbk_path(dir / "store.dat");
            if (with == Store::kFresh || state.iterations() == 0) {
                state.PauseTiming();
                delete_result_store(store);
                if (with == Store::kFinished) {
                    GenerationRun first({"王", male, true, {}, store}, settings);
                    first.prepare();
                    RunControl control;
                    GenerationReporter quiet;
                    first.run(control, quiet);
                }
                state.ResumeTiming();
            }
        }
        GenerationRun run({"王", male, true, {}, store}, settings);
        run.prepare();
        RunControl control;
        GenerationReporter quiet;
        const RunOutcome out = run.run(control, quiet);
        candidates += out.computed;
        listed += static_cast<long long>(out.list.rows.size());
    }
    state.counters["candidates"] =
        benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kIsRate);
    state.counters["listed/run"] =
        static_cast<double>(listed) / static_cast<double>(state.iterations());
    std::filesystem::remove_all(dir);
}

void BM_GirlsThreeCharacterRun(benchmark::State& state) {
    enumerate(state, false, Store::kNone);
}
void BM_BoysThreeCharacterRun(benchmark::State& state) {
    enumerate(state, true, Store::kNone);
}
void BM_GirlsRunWithStore(benchmark::State& state) {
    enumerate(state, false, Store::kFresh);
}
void BM_BoysRunWithStore(benchmark::State& state) {
    enumerate(state, true, Store::kFresh);
}
void BM_GirlsRerunFromStore(benchmark::State& state) {
    enumerate(state, false, Store::kFinished);
}

// The store alone: a fresh store opened and closed empty, and one that takes 10,000 rows (about
// what the girls' run lists) over 400 first characters.
void BM_StoreFresh(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lancheng_bench";
    std::filesystem::create_directories(dir);
    const std::string path = gbk_path(dir / "fresh.dat");
    const int rows = static_cast<int>(state.range(0));
    const ResultRow row = ResultRow::make("王依豪", {5, 9, 8, 12, 4}, 20, 25, 95.5);
    for (auto _ : state) {
        state.PauseTiming();
        delete_result_store(path);
        state.ResumeTiming();
        ResultStore store;
        store.open(path, "signature");
        for (int i = 0; i < rows; ++i) {
            store.insert_row(row);
            if (i % 25 == 24) store.complete_first_char("依");
        }
        store.close();
    }
    std::filesystem::remove_all(dir);
}

// Times sorting a fresh copy of the list each iteration (the copy is not timed).
void time_sorts(benchmark::State& state, const ResultList& list, int column, bool descending,
                int kind) {
    for (auto _ : state) {
        state.PauseTiming();
        ResultList copy = list;
        state.ResumeTiming();
        sort_report_list(copy, column, descending, false, kind);
        benchmark::DoNotOptimize(copy.rows.data());
    }
}

// Sorting a list by score with many equal keys, as the end of a run that lists everything:
// 100,000 and a million rows.
void BM_SortScores(benchmark::State& state) {
    std::mt19937 rng(1);
    ResultList list;
    const int n = static_cast<int>(state.range(0));
    list.rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int tenths = 470 + static_cast<int>(rng() % 531);
        list.rows.push_back(ResultRow::make("王" + std::to_string(i % 10000), {5, 9, 8, 12, 4}, 10,
                                            12, tenths / 10.0));
    }
    time_sorts(state, list, kScoreColumn, true, kSortNumeric);
}

// The same list sorted by a text column: the names (different given names under one surname),
// the grids as "5,9,8,12,4" and the elements of the characters.
void sort_by_text(benchmark::State& state, int column) {
    std::mt19937 rng(1);
    ResultList list;
    const int n = static_cast<int>(state.range(0));
    list.rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::string name = "王";
        for (int k = 0; k < 2; ++k) {
            name += static_cast<char>(0xB0 + rng() % 0x27);
            name += static_cast<char>(0xA1 + rng() % 0x5E);
        }
        list.rows.push_back(ResultRow::make(
            name, {5, static_cast<int>(rng() % 30), static_cast<int>(rng() % 40), 12, 4}, 10, 12,
            (470 + static_cast<int>(rng() % 531)) / 10.0));
    }
    time_sorts(state, list, column, false, kSortText);
}
void BM_SortNames(benchmark::State& state) {
    sort_by_text(state, kNameColumn);
}
void BM_SortGrids(benchmark::State& state) {
    sort_by_text(state, kGridsColumn);
}
void BM_SortElements(benchmark::State& state) {
    sort_by_text(state, kElementsColumn);
}

BENCHMARK(BM_GirlsThreeCharacterRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoysThreeCharacterRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GirlsRunWithStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoysRunWithStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GirlsRerunFromStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreFresh)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortScores)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNames)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortGrids)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortElements)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
