// Opening the poetry window: from construction to the full poet list, the favourites and the
// first poet's poems on screen (the load timer has run).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>

#include "base/data_directory.h"
#include "bench/window_application.h"
#include "tools/ui/poetry_window.h"
#include "wiring/local_routes.h"

namespace {

QApplication& application() {
    return window_bench_application("bench_window_poetry");
}

void BM_PoetryWindowOpen(benchmark::State& state) {
    application();
    lancheng::NamingInputs inputs;
    inputs.surname = "赵";
    for (auto _ : state) {
        lancheng::PoetryWindow window(inputs);
        window.show();
        while (!window.loaded()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PoetryWindowOpen)->Unit(benchmark::kMillisecond);

}  // namespace
