// The command line as a script meets it: whole processes of lancheng-cli (next to this
// benchmark in the build tree, or the one LANCHENG_BENCH_CLI names, to compare two builds),
// timed from start to exit, with their peak memory.
//   char 林 against --version: the fixed cost of a lookup (also as ratios of paired runs)
//   a cold high-score generate (a fresh data home, so no store): time and memory per listed row
//   bazi --batch and score --batch over 100,000 lines each
//   bazi --batch over 100,000 random date-hours of 1901-2099, per reading beyond a --version run
//   source 云山 over a sqlite3 process answering the same lookup from an FTS5 index of each
//   character, made from the same poem database (paired runs in alternating order; the median
//   of the pairs' ratios)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

#include "platform/codepage.h"
#include "platform/sqlite_db.h"
#include "tools/poetry_corpus.h"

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

// Runs a program with stdin from a file (or /dev/null), stdout to /dev/null, stderr kept, and
// every data path under home.
Exit run_program(const std::string& program, const std::vector<std::string>& args,
                 const fs::path& home, const std::string& stdin_file = "/dev/null") {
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

// The command line, run as above.
Exit run(const std::vector<std::string>& args, const fs::path& home,
         const std::string& stdin_file = "/dev/null") {
    return run_program(cli_path().string(), args, home, stdin_file);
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

// The sqlite3 program on the path, or empty.
std::string sqlite3_program() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / "sqlite3";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// "云 山 ..." from "云山...": the characters of a UTF-8 line as the words of an FTS5 index.
std::string spaced_characters(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) != 0x80 && !out.empty()) out += ' ';
        out += utf8[i];
    }
    return out;
}

// The same poems as the program's database, in UTF-8, with an FTS5 index of every line's
// characters: one row a line, numbered poem id * 65536 + line, so that the index answers in
// poem order (the famous first) as the program does. Made once per build of the database and
// kept in the temporary folder. Empty when it cannot be made.
std::string fts_database(const std::string& poems) {
    struct stat st {};
    if (::stat(poems.c_str(), &st) != 0) return {};
    const fs::path dir = fs::temp_directory_path() / "lancheng_bench_cli";
    fs::create_directories(dir);
    const fs::path fts = dir / "poems_fts.db", stamp_file = dir / "poems_fts.stamp";
    const std::string stamp = poems + "|" + std::to_string(st.st_size) + "|" +
                              std::to_string(st.st_mtim.tv_sec) + "." +
                              std::to_string(st.st_mtim.tv_nsec) + "\n";
    {
        std::ifstream in(stamp_file);
        std::stringstream ss;
        ss << in.rdbuf();
        if (ss.str() == stamp && fs::exists(fts)) return fts.string();
    }
    lancheng::SqliteDatabase source, out;
    fs::remove(fts);
    if (source.open(poems, SQLITE_OPEN_READONLY) != SQLITE_OK ||
        out.open(fts.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK ||
        out.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                 "CREATE TABLE poems(id INTEGER PRIMARY KEY, poet TEXT, title TEXT);"
                 "CREATE VIRTUAL TABLE lines USING fts5(chars, line UNINDEXED);") != SQLITE_OK)
        return {};
    {
        lancheng::SqliteTransaction transaction(out);
        lancheng::SqliteStatement read =
            source.prepare("SELECT id, poet, title, body FROM poems ORDER BY id");
        lancheng::SqliteStatement poem = out.prepare("INSERT INTO poems VALUES (?, ?, ?)");
        lancheng::SqliteStatement line =
            out.prepare("INSERT INTO lines (rowid, chars, line) VALUES (?, ?, ?)");
        while (read.next_row()) {
            const std::int64_t id = read.column_int(0);
            poem.bind_int(1, id);
            poem.bind_text(2, lancheng::to_utf8(read.column_blob(1)));
            poem.bind_text(3, lancheng::to_utf8(read.column_blob(2)));
            if (!poem.run()) return {};
            poem.reset();
            const std::string body = lancheng::to_utf8(read.column_blob(3));
            std::size_t start = 0;
            for (std::int64_t n = 0; start <= body.size(); ++n) {
                const std::size_t end = std::min(body.find('\n', start), body.size());
                const std::string_view text = std::string_view(body).substr(start, end - start);
                line.bind_int(1, id * 65536 + n);
                line.bind_text(2, spaced_characters(text));
                line.bind_text(3, text);
                if (!line.run()) return {};
                line.reset();
                start = end + 1;
            }
        }
        if (transaction.commit() != SQLITE_OK) return {};
    }
    if (out.exec("INSERT INTO lines(lines) VALUES ('optimize')") != SQLITE_OK) return {};
    std::ofstream(stamp_file) << stamp;
    return fts.string();
}

// lancheng-cli source 云山 against sqlite3 answering the same lookup (the first 20 lines that
// hold both characters, with their poem's poet and title) from the FTS5 index: pairs of runs,
// the order alternating, every process started afresh. Counters: the median of each and the
// median of the pairs' ratios, as wall time and as CPU time (user and system).
void BM_SourceOverSqlite(benchmark::State& state) {
    const std::string sqlite3 = sqlite3_program();
    if (sqlite3.empty()) {
        state.SkipWithError("no sqlite3 program on the path");
        return;
    }
    const std::string fts = fts_database(lancheng::poetry_database_path());
    if (fts.empty()) {
        state.SkipWithError("the FTS5 database could not be made");
        return;
    }
    const fs::path home = fresh_home("source");
    const std::vector<std::string> source = {"source", u8s(u8"云山")};
    const std::vector<std::string> query = {
        fts, u8s(u8"SELECT p.poet, p.title, l.rowid >> 16, l.line FROM lines l"
                 u8" JOIN poems p ON p.id = l.rowid >> 16 WHERE lines MATCH '云 山' LIMIT 20;")};
    for (int i = 0; i < 3; ++i) run(source, home), run_program(sqlite3, query, home);
    std::vector<double> cli_ms, sqlite_ms, ratio, cli_cpu_ms, sqlite_cpu_ms, cpu_ratio;
    bool cli_first = true;
    for (auto _ : state) {
        Exit c, q;
        if (cli_first) {
            c = run(source, home);
            q = run_program(sqlite3, query, home);
        } else {
            q = run_program(sqlite3, query, home);
            c = run(source, home);
        }
        cli_first = !cli_first;
        state.SetIterationTime(c.seconds);
        cli_ms.push_back(c.seconds * 1000);
        sqlite_ms.push_back(q.seconds * 1000);
        ratio.push_back(c.seconds / q.seconds);
        cli_cpu_ms.push_back(c.cpu_seconds * 1000);
        sqlite_cpu_ms.push_back(q.cpu_seconds * 1000);
        if (q.cpu_seconds > 0) cpu_ratio.push_back(c.cpu_seconds / q.cpu_seconds);
    }
    state.counters["cli_ms"] = median(cli_ms);
    state.counters["sqlite3_ms"] = median(sqlite_ms);
    state.counters["ratio"] = median(ratio);
    state.counters["cli_cpu_ms"] = median(cli_cpu_ms);
    state.counters["sqlite3_cpu_ms"] = median(sqlite_cpu_ms);
    state.counters["cpu_ratio"] = median(cpu_ratio);
}

BENCHMARK(BM_Version)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_CharOverVersion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_CharLookup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ColdGenerateLin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_ColdGenerateOuyang)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BaziBatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BaziBatchPerReading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_ScoreBatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SourceOverSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(201);

}  // namespace
