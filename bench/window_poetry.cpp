// Opening the poetry window: from construction to the full poet list, the favourites and the
// first poet's poems on screen (the load timer has run).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>

#include "base/data_directory.h"
#include "tools/ui/poetry_window.h"
#include "wiring/local_routes.h"

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_window_poetry";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        std::string home = std::filesystem::temp_directory_path() / "lancheng-bench-XXXXXX";
        if (mkdtemp(home.data()) != nullptr) {
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        }
        if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        auto* a = new QApplication(argc, argv);
        lancheng::establish_data_directory();
        lancheng::install_local_service();
        return a;
    }();
    return *app;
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
