// Start-up of the main window: from construction to a responsive window (shown, first event
// loop turn done), and to the end of the start-up task (Generate enabled).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>

#include "app/main_window.h"

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_window_startup";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // A home of its own, so the settings the window saves never reach the user's.
        std::string home = std::filesystem::temp_directory_path() / "lancheng-bench-XXXXXX";
        if (mkdtemp(home.data()) != nullptr) {
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        }
        if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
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
