// The two long scored-name lists under a view: the time to append rows in the run's batches
// and to sort them by a header click (the score, then the name), and the heap bytes a row
// holds once appended (the records, the "体检" marks and, for the super-auspicious list, the
// ticks), measured as the growth of the allocator's total over the append.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include "bench/window_application.h"
#include "filters/ui/super_result_model.h"
#include "generation/generation_parameters.h"
#include "generation/ui/result_list_page.h"

namespace {

constexpr std::size_t kBatch = 500;

QApplication& application() {
    return window_bench_application("bench_window_scored_list");
}

const std::vector<std::string>& pool() {
    static const auto p = lancheng::pool_for_sex(lancheng::shipped_generation_parameters(), true);
    return p;
}

std::string name_of(std::size_t i) {
    const std::size_t n = pool().size();
    return "王" + pool()[i % n] + pool()[(i * 7 + i / n) % n];
}

std::vector<std::vector<lancheng::ResultRow>> result_batches(std::size_t rows) {
    std::vector<std::vector<lancheng::ResultRow>> batches;
    for (std::size_t i = 0; i < rows; ++i) {
        if (i % kBatch == 0) batches.emplace_back();
        batches.back().push_back(lancheng::ResultRow::make(name_of(i), {5, 9, 8, 12, 4}, 20, 24,
                                                           80 + static_cast<double>(i % 97) / 10));
    }
    return batches;
}

std::vector<std::vector<lancheng::SuperRow>> super_batches(std::size_t rows) {
    std::vector<std::vector<lancheng::SuperRow>> batches;
    for (std::size_t i = 0; i < rows; ++i) {
        if (i % kBatch == 0) batches.emplace_back();
        lancheng::SuperRow r;
        r.no = static_cast<std::int64_t>(i) + 1;
        r.name = name_of(i);
        r.elements = "木水火";
        r.talents = "木火土";
        r.grids = {static_cast<int>(i % 81), 9, 8, 12, 4};
        batches.back().push_back(std::move(r));
    }
    return batches;
}

std::size_t heap_in_use() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;  // small blocks and the mapped ones of long vectors
}

// Appends the batches to a fresh model under a view, then sorts by score_column descending and
// by the name ascending.
template <class Model, class Batches>
void append_and_sort(benchmark::State& state, Batches (*make)(std::size_t), int score_column) {
    application();
    const auto rows = static_cast<std::size_t>(state.range(0));
    double bytes_per_row = 0;
    double append_ms = 0, sort_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<Model>();
        QTableView view;
        view.setModel(model.get());
        const std::size_t before = heap_in_use();  // the batches are gone when it is read again
        Batches batches = make(rows);
        QElapsedTimer timer;
        timer.start();
        state.ResumeTiming();
        for (auto& batch : batches) model->appendRows(std::move(batch));
        state.PauseTiming();
        append_ms += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        batches = {};
        bytes_per_row =
            static_cast<double>(heap_in_use() - before) / static_cast<double>(model->rowCount());
        timer.restart();
        state.ResumeTiming();
        model->sort(score_column, Qt::DescendingOrder);
        model->sort(1, Qt::AscendingOrder);
        state.PauseTiming();
        sort_ms += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    state.counters["append_ms"] = append_ms / static_cast<double>(state.iterations());
    state.counters["sort_ms"] = sort_ms / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["bytes_per_row"] = bytes_per_row;
}

void BM_HighScoreList(benchmark::State& state) {
    append_and_sort<lancheng::ResultListModel>(state, result_batches, lancheng::kScoreColumn);
}

void BM_SuperList(benchmark::State& state) {
    append_and_sort<lancheng::SuperResultModel>(state, super_batches, 7);
}

BENCHMARK(BM_HighScoreList)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SuperList)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
