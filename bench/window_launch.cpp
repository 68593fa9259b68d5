// Launch to a window on screen: the program's main window against an empty Qt widget program,
// each started as a process of its own (bench/launch/). The two run in pairs, taking turns at
// going first, so a load that comes and goes on the machine weighs on both alike; the medians,
// their ratio and the median of the pairs' ratios are reported, with the load average. A window
// with one Chinese label runs beside each pair: the floor of any window that shows Chinese text,
// against the same yardstick.
// LANCHENG_LAUNCH_PAIRS sets the number of pairs (default 40).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A home of its own for the launched programs, so the settings they keep never reach the
// user's; the offscreen platform when there is no display.
void prepare_environment() {
    static bool done = false;
    if (done) return;
    done = true;
    std::string home = std::filesystem::temp_directory_path() / "lancheng-launch-XXXXXX";
    if (mkdtemp(home.data()) != nullptr) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    }
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Milliseconds from starting program to the byte it writes when its window is on screen.
double launch_ms(const char* program) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int failed = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char mapped = 0;
    const ssize_t got = failed ? 0 : read(out[0], &mapped, 1);
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    if (!failed) waitpid(pid, &status, 0);
    if (got != 1) throw std::runtime_error(std::string("no window from ") + program);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_LaunchToMap(benchmark::State& state) {
    prepare_environment();
    int pairs = 40;
    if (const char* n = getenv("LANCHENG_LAUNCH_PAIRS")) pairs = std::max(1, atoi(n));
    for (auto _ : state) {
        // Warm-up: the libraries in the page cache, the data directory made.
        for (int i = 0; i < 3; ++i) {
            launch_ms(LANCHENG_LAUNCH_WORKBENCH);
            launch_ms(LANCHENG_LAUNCH_EMPTY);
            launch_ms(LANCHENG_LAUNCH_LABEL);
        }
        std::vector<double> program, empty, label, ratios, label_ratios;
        for (int i = 0; i < pairs; ++i) {
            double p = 0, e = 0, l = 0;
            if (i % 2 == 0) {
                p = launch_ms(LANCHENG_LAUNCH_WORKBENCH);
                e = launch_ms(LANCHENG_LAUNCH_EMPTY);
                l = launch_ms(LANCHENG_LAUNCH_LABEL);
            } else {
                l = launch_ms(LANCHENG_LAUNCH_LABEL);
                e = launch_ms(LANCHENG_LAUNCH_EMPTY);
                p = launch_ms(LANCHENG_LAUNCH_WORKBENCH);
            }
            program.push_back(p);
            empty.push_back(e);
            label.push_back(l);
            ratios.push_back(p / e);
            label_ratios.push_back(l / e);
        }
        double load[3] = {0, 0, 0};
        getloadavg(load, 3);
        const double p = median(program), e = median(empty), r = median(ratios);
        const double l = median(label);
        state.counters["program_ms"] = p;
        state.counters["empty_ms"] = e;
        state.counters["ratio"] = p / e;
        state.counters["pair_ratio"] = r;
        state.counters["label_ratio"] = l / e;
        std::printf(
            "launch to map, median of %d pairs: program %.1f ms, empty Qt widget program %.1f "
            "ms, ratio %.2f (median of pair ratios %.2f); load average %.2f %.2f %.2f\n",
            pairs, p, e, p / e, r, load[0], load[1], load[2]);
        std::printf(
            "one Chinese label, the floor of a window with Chinese text: %.1f ms, ratio %.2f "
            "(median of pair ratios %.2f)\n",
            l, l / e, median(label_ratios));
    }
}
BENCHMARK(BM_LaunchToMap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
