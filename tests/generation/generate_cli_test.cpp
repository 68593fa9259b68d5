// lancheng-cli generate: a run killed at any moment resumes from its store without losing or
// repeating names.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/codepage.h"

extern char** environ;

namespace lancheng {
namespace {

struct Result {
    int status = -1;
    std::string out, err;
};

// Literals here are GBK; the command line speaks UTF-8.
std::string u8(std::string_view gbk) {
    return to_utf8(gbk);
}

// Runs the command line with arguments (UTF-8); with hold_marker set, kills the process with
// SIGKILL as soon as its stderr shows the marker.
Result run_cli(std::vector<std::string> args, std::string hold_marker = {}) {
    args.insert(args.begin(), LANCHENG_CLI_PATH);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out_pipe[2], err_pipe[2];
    Result r;
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
    posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (spawned != 0) return r;
    // Both pipes at once: a full one would stall the process.
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&r.out, &r.err};
    int open_pipes = 2;
    char buffer[4096];
    while (open_pipes > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_pipes;
                continue;
            }
            sinks[i]->append(buffer, static_cast<std::size_t>(n));
        }
        if (!hold_marker.empty() && r.err.find(hold_marker) != std::string::npos) {
            kill(pid, SIGKILL);
            hold_marker.clear();
        }
    }
    waitpid(pid, &r.status, 0);
    return r;
}

std::vector<std::string> query(const std::string& day) {
    return {"generate", "--surname", u8("王"), "--sex",   u8("男"), "--length", "3", "--mode",
            "high",     "--year",    "2024",   "--month", "5",      "--day",    day, "--json"};
}

std::multiset<std::string> listed_names(const std::string& json_text) {
    std::multiset<std::string> names;
    for (const auto& row : nlohmann::json::parse(json_text))
        names.insert(row["name"].get<std::string>());
    return names;
}

TEST(GenerateCommand, KilledRunResumesWithoutLossOrRepeats) {
    // Reference: one uninterrupted run of an equal query with a store of its own.
    const Result whole = run_cli(query("7"));
    ASSERT_EQ(whole.status, 0) << whole.err;
    const auto expected = listed_names(whole.out);
    ASSERT_GT(expected.size(), 100u);
    EXPECT_NE(
        whole.err.find("computed 126736 / total 126736, listed " + std::to_string(expected.size())),
        std::string::npos)
        << whole.err;

    // Killed in the middle of the sixth first character (5 × 356 = 1780 < 1900), while its
    // rows are not committed.
    auto held = query("6");
    held.insert(held.end(), {"--hold-at", "1900"});
    const Result killed = run_cli(held, "holding at");
    ASSERT_TRUE(WIFSIGNALED(killed.status)) << killed.err;

    const Result resumed = run_cli(query("6"));
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(listed_names(resumed.out), expected);
    EXPECT_NE(resumed.err.find("from the store"), std::string::npos) << resumed.err;

    // Everything is done now: a further run only loads.
    const Result again = run_cli(query("6"));
    EXPECT_EQ(listed_names(again.out), expected);
    EXPECT_NE(again.err.find("(" + std::to_string(expected.size()) + " from the store"),
              std::string::npos)
        << again.err;
}

TEST(GenerateCommand, PoolsAndClassicList) {
    const Result boys = run_cli({"pool", u8("男")});
    EXPECT_EQ(std::count(boys.out.begin(), boys.out.end(), '\n'), 356);
    const Result classic =
        run_cli({"generate", "--surname", u8("张"), "--sex", u8("男"), "--length", "3", "--mode",
                 "classic", "--gen-char", u8("玉"), "--gen-pos", "2", "--limit", "5"});
    ASSERT_EQ(classic.status, 0) << classic.err;
    EXPECT_EQ(std::count(classic.out.begin(), classic.out.end(), '\n'), 5);
    EXPECT_EQ(classic.out.rfind(u8("张玉"), 0), 0u);
    const Result bad = run_cli({"generate", "--surname", u8("王小明"), "--mode", "high"});
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.err.find(u8("姓氏长度不对")), std::string::npos);
}

}  // namespace
}  // namespace lancheng
