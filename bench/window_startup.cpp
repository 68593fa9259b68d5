// Start-up of the main window: from construction to a responsive window (shown, first event
// loop turn done), and to the end of the start-up task (Generate enabled).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>

#include "app/main_window.h"
#include "bench/window_application.h"

namespace {

QApplication& application() {
    return window_bench_application("bench_window_startup");
}

void BM_WindowResponsive(benchmark::State& state) {
    application();
    for (auto _ : state) {
        lancheng::MainWindow window;
        window.show();
        QApplication::processEvents();
        state.PauseTiming();
        while (!window.startupFinished())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowResponsive)->Unit(benchmark::kMillisecond);

void BM_StartupTaskDone(benchmark::State& state) {
    application();
    for (auto _ : state) {
        lancheng::MainWindow window;
        window.show();
        while (!window.startupFinished())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
BENCHMARK(BM_StartupTaskDone)->Unit(benchmark::kMillisecond);

}  // namespace
