#pragma once
// Helpers for the core tests. String literals in this project are GBK already (the compiler
// writes them so), so a test can compare core texts with "王小明" directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

namespace lancheng::test {

// The empty home directory this test run was given (HOME, XDG_* and TMPDIR point into it).
const std::filesystem::path& test_home();

// A fresh empty directory under the test home.
std::filesystem::path fresh_directory(std::string_view name);

// Reads a fixture file from tests/data.
std::string fixture(std::string_view name);

struct ProgramRun {
    int status = -1;     // as waitpid reports it (tells a kill from an exit)
    int exit_code = -1;  // the exit code, -1 when the program did not exit normally
    std::string out, err;
};

// Runs a program from an argument list (no shell), feeding it stdin_text; with kill_marker
// set, kills it with SIGKILL as soon as its stderr shows the marker.
ProgramRun run_program(std::vector<std::string> argv, std::string_view stdin_text = {},
                       std::string kill_marker = {});

// lancheng-cli with arguments written as GBK texts; it receives them as UTF-8, as a terminal
// passes them, and its output stays UTF-8.
ProgramRun run_cli(const std::vector<std::string>& gbk_args, std::string_view stdin_text = {},
                   std::string kill_marker = {});

// lancheng-cli with its arguments handed over byte for byte, with no conversion.
ProgramRun run_cli_bytes(std::vector<std::string> args);

// lancheng-vendor-server started on a free loopback port; stopped on destruction. port() is
// -1 when it could not be started.
class ServerProcess {
  public:
    ServerProcess();
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    int port() const { return port_; }

  private:
    int pid_ = -1;
    int port_ = -1;
};

// Runs SQL on the sqlite database at gbk_path (made if missing): how a test forges or damages
// a store. SQL that names the stores' Chinese columns is written u8"...", as they are UTF-8.
::testing::AssertionResult run_sql(std::string_view gbk_path, std::string_view sql);
::testing::AssertionResult run_sql(std::string_view gbk_path, std::u8string_view sql);

// UTF-8 for readable failure messages.
inline std::string u(std::string_view gbk_text) {
    return to_utf8(gbk_text);
}

}  // namespace lancheng::test
