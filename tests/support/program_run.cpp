/*
 * Starts child processes for the tests without a shell. run_program spawns argv[0] with its stdin,
 * stdout and stderr on pipes, feeds it stdin and collects both outputs in one poll loop, then
 * returns them together with the wait status. run_cli and run_cli_bytes put the CLI path from
 * LANCHENG_CLI_PATH in front of the arguments; run_cli converts them from GBK to UTF-8 first.
 * ServerProcess spawns the server with "--port 0", reads the port the server prints from its
 * stdout, and on destruction sends SIGTERM and reaps the server.
 */
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/test_support.h"

// Passed to every child, so children see the HOME, XDG and TMPDIR values that test_main set.
extern char** environ;

namespace lancheng::test {

ProgramRun run_program(std::vector<std::string> argv_text, std::string_view stdin_text,
                       std::string kill_marker) {
    ProgramRun run;
    std::vector<char*> argv;
    // posix_spawn needs char*, so argv points into argv_text, which lives until this function
    // returns.
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    int in_pipe[2], out_pipe[2], err_pipe[2];
    // On a pipe failure the run comes back with status and exit_code both -1.
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    // The child keeps only its own ends; without these closes, its inherited copy of in_pipe[1]
    // would keep its own stdin from ever reaching end of file.
    for (int fd : {in_pipe[1], out_pipe[0], err_pipe[0]})
        posix_spawn_file_actions_addclose(&actions, fd);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so argv[0] must be a path to the program.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in_pipe[0]);
    close(out_pipe[1]);
    // The parent drops the child's ends; while it held out_pipe[1] or err_pipe[1], the reads below
    // would never see end of file.
    close(err_pipe[1]);
    if (spawned != 0) {
        for (int fd : {in_pipe[1], out_pipe[0], err_pipe[0]}) close(fd);
        return run;
    }
    // Feed stdin and drain both outputs together: any full pipe would stall the program.
    pollfd fds[3] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}, {in_pipe[1], POLLOUT, 0}};
    if (stdin_text.empty()) {
        close(in_pipe[1]);
        // With nothing to feed, stdin is closed at once so the child sees end of file; fd -1 makes
        // poll skip the entry.
        fds[2].fd = -1;
    }
    std::string* sinks[2] = {&run.out, &run.err};
    // Ignored so that writing to a child that has closed its stdin returns an error (n <= 0 below)
    // instead of ending the test process.
    signal(SIGPIPE, SIG_IGN);
    char buffer[4096];
    // Runs until both outputs reach end of file; the timeout of -1 makes poll wait without limit.
    while ((fds[0].fd >= 0 || fds[1].fd >= 0) && poll(fds, 3, -1) > 0) {
        if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(fds[2].fd, stdin_text.data(), stdin_text.size());
            if (n > 0) stdin_text.remove_prefix(static_cast<std::size_t>(n));
            // Stdin is closed once everything is written or a write fails, which gives the child
            // its end of file.
            if (n <= 0 || stdin_text.empty()) {
                close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            // A read of 0 is end of file; that output is closed and dropped from the poll.
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                continue;
            }
            sinks[i]->append(buffer, static_cast<std::size_t>(n));
        }
        // The marker is searched in all of stderr so far, so it is found even when it is split
        // across two reads; clearing it makes the kill happen once, and the loop keeps draining
        // until the pipes close.
        if (!kill_marker.empty() && run.err.find(kill_marker) != std::string::npos) {
            kill(pid, SIGKILL);
            kill_marker.clear();
        }
    }
    if (fds[2].fd >= 0) close(fds[2].fd);
    waitpid(pid, &run.status, 0);
    // A killed program gives exit_code -1, while status keeps the signal.
    run.exit_code = WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
    return run;
}

ProgramRun run_cli(const std::vector<std::string>& gbk_args, std::string_view stdin_text,
                   std::string kill_marker) {
    std::vector<std::string> argv{LANCHENG_CLI_PATH};
    for (const std::string& a : gbk_args) argv.push_back(to_utf8(a));
    return run_program(std::move(argv), stdin_text, std::move(kill_marker));
}

ProgramRun run_cli_bytes(std::vector<std::string> args) {
    std::vector<std::string> argv{LANCHENG_CLI_PATH};
    for (std::string& a : args) argv.push_back(std::move(a));
    return run_program(std::move(argv));
}

ServerProcess::ServerProcess() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char exe[] = LANCHENG_SERVER_PATH;
    char a1[] = "--port", a2[] = "0";
    char* argv[] = {exe, a1, a2, nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, exe, &actions, nullptr, argv, environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The write end is closed here so that fscanf sees end of file, rather than blocking, if the
    // server exits without printing.
    close(fds[1]);
    // The server prints the port it listens on as its first line.
    FILE* out = fdopen(fds[0], "r");
    // When no integer can be read from the first output, port_ becomes -1, which is what port()
    // reports.
    if (out && fscanf(out, "%d", &port_) != 1) port_ = -1;
    if (out) fclose(out);
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // The wait reaps the server after SIGTERM, so it does not outlive the test.
        waitpid(pid_, &status, 0);
    }
}

}  // namespace lancheng::test
