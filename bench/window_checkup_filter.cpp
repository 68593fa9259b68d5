// "只看无警告的名字" over the high-score list model: the time from ticking the filter to the
// filtered rows for a 10,000-row and a million-row list (every name counted afresh), and the
// longest pause of the window's event loop meanwhile.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>

#include "bench/window_application.h"
#include "generation/generation_parameters.h"
#include "generation/ui/result_list_page.h"

namespace {

QApplication& application() {
    return window_bench_application("bench_window_checkup_filter");
}

// rows three-character names: the surname 王 with pairs of the boys' pool.
lancheng::ResultList names(std::size_t rows) {
    const auto pool = lancheng::pool_for_sex(lancheng::shipped_generation_parameters(), true);
    lancheng::ResultList list;
    list.rows.reserve(rows);
    const std::size_t n = pool.size();
    for (std::size_t i = 0; i < rows; ++i)
        list.rows.push_back(lancheng::ResultRow::make(
            "王" + pool[i % n] + pool[(i * 7 + i / n) % n], {}, 0, 0, 80));
    return list;
}

void BM_CleanOnlyFilter(benchmark::State& state) {
    application();
    lancheng::ResultListModel model;
    model.setList(names(static_cast<std::size_t>(state.range(0))));
    qint64 longest_stall = 0;
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model.setCleanOnly(false);
        model.setCheckupContext("王", lancheng::ChildSex::Boy);  // forgets every count
        bool applied = false;
        auto connection = QObject::connect(model.checkup(), &lancheng::CheckupRows::filterChanged,
                                           [&applied](bool on) { applied = on; });
        QElapsedTimer tick;
        QTimer heartbeat;
        QObject::connect(&heartbeat, &QTimer::timeout,
                         [&] { longest_stall = std::max(longest_stall, tick.restart()); });
        state.ResumeTiming();
        tick.start();
        heartbeat.start(1);
        model.setCleanOnly(true);
        while (!applied) QApplication::processEvents(QEventLoop::AllEvents, 50);
        heartbeat.stop();
        longest_stall = std::max(longest_stall, tick.elapsed());
        shown = model.rowCount();
        QObject::disconnect(connection);
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
    state.counters["shown"] = shown;
    state.counters["longest_stall_ms"] = static_cast<double>(longest_stall);
}

BENCHMARK(BM_CleanOnlyFilter)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
