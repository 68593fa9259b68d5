// The super-auspicious window over a whole run with the default lists (surname 王, boys' pool:
// about a million candidates, 137 thousand rows): time to the end of the run, and the longest
// pause of the window's event loop while the rows arrive in batches.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "bench/window_application.h"
#include "filters/ui/super_filter_window.h"
#include "wiring/local_routes.h"

namespace {

QApplication& application() {
    return window_bench_application("bench_window_super_filter");
}

void BM_SuperWindowRun(benchmark::State& state) {
    application();
    qint64 longest_stall = 0;
    int rows = 0;
    for (auto _ : state) {
        lancheng::SuperFilterWindow window{lancheng::NamingInputs{}};
        window.show();
        window.findChild<QLineEdit*>(QStringLiteral("姓式编辑框"))->setText(QStringLiteral("王"));
        bool finished = false;
        QObject::connect(&window, &lancheng::SuperFilterWindow::runFinished,
                         [&finished] { finished = true; });
        QElapsedTimer tick;
        tick.start();
        QTimer heartbeat;
        QObject::connect(&heartbeat, &QTimer::timeout,
                         [&] { longest_stall = std::max(longest_stall, tick.restart()); });
        heartbeat.start(5);
        window.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
        while (!finished) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        rows = window.model()->rowCount();
        heartbeat.stop();
    }
    state.counters["rows"] = rows;
    state.counters["longest_stall_ms"] = static_cast<double>(longest_stall);
}

BENCHMARK(BM_SuperWindowRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
