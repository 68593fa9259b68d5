// The command line as a script meets it: whole processes of lancheng-cli (next to this
// benchmark in the build tree, or the one LANCHENG_BENCH_CLI names, to compare two builds),
// timed from start to exit, with their peak memory.
//   char 林 against --version: the fixed cost of a lookup (also as ratios of paired runs)
//   a cold high-score generate (a fresh data home, so no store): time and memory per listed row
//   bazi --batch and score --batch over 100,000 lines each
//   bazi --batch over 100,000 random date-hours of 1901-2099, per reading beyond a --version run
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Literals of this project are GBK; the command line speaks UTF-8.
std::string u8s(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

fs::path cli_path() {
    if (const char* other = std::getenv("LANCHENG_BENCH_CLI"); other && *other) return other;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "lancheng-cli";
}

struct Exit {
    double seconds = 0;
    double cpu_seconds = 0;  // user and system time of the process
    long max_rss_kib = 0;
    std::string err;
};

// Runs the command line with stdin from a file (or /dev/null), stdout to /dev/null, stderr
// kept, and every data path under home.
Exit run(const std::vector<std::string>& args, const fs::path& home,
         const std::string& stdin_file = "/dev/null") {
    const fs::path err_file = home / "stderr.txt";
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            setenv(name, home.c_str(), 1);
        const int in = open(stdin_file.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        const std::string program = cli_path().string();
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Exit e;
    e.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    e.max_rss_kib = usage.ru_maxrss;
    auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    e.cpu_seconds = secs(usage.ru_utime) + secs(usage.ru_stime);
    std::ifstream in(err_file);
    std::stringstream ss;
    ss << in.rdbuf();
    e.err = ss.str();
    return e;
}

fs::path fresh_home(const char* name) {
    const fs::path home = fs::temp_directory_path() / "lancheng_bench_cli" / name;
    fs::remove_all(home);
    fs::create_directories(home);
    return home;
}

void process(benchmark::State& state, const std::vector<std::string>& args) {
    const fs::path home = fresh_home("process");
    run(args, home);  // the data home is set up once, as on a used machine
    double cpu = 0;
    for (auto _ : state) {
        const Exit e = run(args, home);
        state.SetIterationTime(e.seconds);
        cpu += e.cpu_seconds;
    }
    state.counters["cpu_ms"] = cpu * 1000 / static_cast<double>(state.iterations());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// char 林 over --version from paired runs (one of each in turn), as wall and as CPU time: the
// machine's load changes between runs, not within a pair.
void BM_CharOverVersion(benchmark::State& state) {
    const fs::path home = fresh_home("pair");
    const std::vector<std::string> lookup = {"char", u8s(u8"林")};
    run(lookup, home);
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        const Exit v = run({"--version"}, home);
        const Exit c = run(lookup, home);
        state.SetIterationTime(c.seconds);
        wall.push_back(c.seconds / v.seconds);
        cpu.push_back(c.cpu_seconds / v.cpu_seconds);
    }
    state.counters["wall_ratio"] = median(wall);
    state.counters["cpu_ratio"] = median(cpu);
}

void BM_Version(benchmark::State& state) {
    process(state, {"--version"});
}
void BM_CharLookup(benchmark::State& state) {
    process(state, {"char", u8s(u8"林")});
}

// A cold run: a fresh data home each time, so nothing comes from a store.
void cold_generate(benchmark::State& state, const std::string& surname) {
    const Exit base = run({"--version"}, fresh_home("version"));
    long listed = 0, rss = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path home = fresh_home("cold");
        state.ResumeTiming();
        const Exit e =
            run({"generate", "--surname", surname, "--sex", u8s(u8"女"), "--length", "3", "--mode",
                 "high", "--json", "--year", "2024", "--month", "5", "--day", "6"},
                home);
        state.SetIterationTime(e.seconds);
        cpu += e.cpu_seconds;
        const auto at = e.err.find("listed ");
        if (at != std::string::npos) listed = std::atol(e.err.c_str() + at + 7);
        rss = e.max_rss_kib;
    }
    state.counters["listed"] = static_cast<double>(listed);
    state.counters["cpu_ms"] = cpu * 1000 / static_cast<double>(state.iterations());
    state.counters["peak_MiB"] = static_cast<double>(rss) / 1024;
    state.counters["bytes/row"] =
        listed ? static_cast<double>(rss - base.max_rss_kib) * 1024 / static_cast<double>(listed)
               : 0;
}
void BM_ColdGenerateLin(benchmark::State& state) {
    cold_generate(state, u8s(u8"林"));
}
void BM_ColdGenerateOuyang(benchmark::State& state) {
    cold_generate(state, u8s(u8"欧阳"));
}

void batch(benchmark::State& state, const std::vector<std::string>& args, const std::string& input,
           int lines) {
    const fs::path home = fresh_home("batch");
    const fs::path file = home / "input.txt";
    std::ofstream(file) << input;
    run({"--version"}, home);
    double cpu = 0;
    for (auto _ : state) {
        const Exit e = run(args, home, file.string());
        state.SetIterationTime(e.seconds);
        cpu += e.cpu_seconds;
    }
    state.counters["cpu_ms"] = cpu * 1000 / static_cast<double>(state.iterations());
    state.counters["lines"] = lines;
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BaziBatch(benchmark::State& state) {
    std::string input;
    const int n = 100000;
    for (int i = 0; i < n; ++i)
        input += std::to_string(1950 + i % 70) + " " + std::to_string(1 + i % 12) + " " +
                 std::to_string(1 + i % 28) + " " + std::to_string(i % 24) + "\n";
    batch(state, {"bazi", "--batch"}, input, n);
}

// Random date-hours over the whole range, so every year's calendar table is built once, and the
// time per reading as the whole process spends it: the batch's wall time less that of a
// --version run made just before it (paired, as the load changes between pairs, not within).
void BM_BaziBatchPerReading(benchmark::State& state) {
    const int n = 100000;
    std::mt19937 random(28);
    std::string input;
    for (int i = 0; i < n; ++i) {
        const int year = std::uniform_int_distribution<int>(1901, 2099)(random);
        const int month = std::uniform_int_distribution<int>(1, 12)(random);
        const int days = month == 2
                             ? (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28)
                         : month == 4 || month == 6 || month == 9 || month == 11 ? 30
                                                                                 : 31;
        const int day = std::uniform_int_distribution<int>(1, days)(random);
        const int hour = std::uniform_int_distribution<int>(0, 23)(random);
        input += std::to_string(year) + " " + std::to_string(month) + " " + std::to_string(day) +
                 " " + std::to_string(hour) + "\n";
    }
    const fs::path home = fresh_home("bazi_random");
    const fs::path file = home / "input.txt";
    std::ofstream(file) << input;
    run({"--version"}, home);
    std::vector<double> wall_us, cpu_us;
    for (auto _ : state) {
        const Exit v = run({"--version"}, home);
        const Exit b = run({"bazi", "--batch"}, home, file.string());
        state.SetIterationTime(b.seconds);
        wall_us.push_back((b.seconds - v.seconds) * 1e6 / n);
        cpu_us.push_back((b.cpu_seconds - v.cpu_seconds) * 1e6 / n);
    }
    state.counters["us/reading"] = median(wall_us);
    state.counters["cpu_us/reading"] = median(cpu_us);
}

void BM_ScoreBatch(benchmark::State& state) {
    // UTF-8 surnames and given names, all in the tables.
    const char8_t* surnames[] = {u8"王", u8"林", u8"欧阳", u8"张", u8"李"};
    const char8_t* given[] = {u8"小明", u8"佑美", u8"玉松", u8"子涵",
                              u8"浩然", u8"雨",   u8"一诺", u8"思远"};
    std::string input;
    const int n = 100000;
    for (int i = 0; i < n; ++i)
        input += u8s(surnames[i % 5]) + " " + u8s(given[(i / 5) % 8]) + "\n";
    batch(state, {"score", "--batch"}, input, n);
}

BENCHMARK(BM_Version)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_CharOverVersion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_CharLookup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ColdGenerateLin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_ColdGenerateOuyang)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BaziBatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BaziBatchPerReading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_ScoreBatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
