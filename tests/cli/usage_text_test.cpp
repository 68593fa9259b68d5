// What lancheng-cli prints about its own command line (the help of the program and of every
// subcommand, the refusals of a malformed command line, their exit codes) is part of its
// interface: scripts and users read it. The record in tests/data/cli/usage_texts.txt holds
// all of it; a change to it is deliberate, made by copying the file this test writes on a
// mismatch over the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// The subcommands the program's help lists.
std::vector<std::string> listed_subcommands(const std::string& help) {
    std::vector<std::string> names;
    const auto at = help.find("Subcommands:");
    if (at == std::string::npos) return names;
    std::istringstream lines(help.substr(at));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name;
        if (words >> name) names.push_back(name);
    }
    return names;
}

TEST(CliUsageText, HelpAndCommandLineRefusalsStayAsRecorded) {
    const std::string yun_shan = "\xE4\xBA\x91\xE5\xB1\xB1";  // 云山
    std::vector<std::vector<std::string>> invocations = {
        {},
        {"--help"},
        {"-h"},
        {"--version"},
        {"nosuch"},
        {"--bogus"},
        {"--server"},
        {"--help", "source"},
        {"--server", "127.0.0.1:1", "source", "--help"},
        {"--server=127.0.0.1:1", "poets", "--help"},
        {"source"},
        {"source", "--help", yun_shan},
        {"source", yun_shan, "--help"},
        {"source", yun_shan, "extra"},
        {"source", yun_shan, "poets"},
        {"source", yun_shan, "--bogus"},
        {"source", "--limit", "abc", yun_shan},
        {"source", "--limit"},
        {"poets", "--search"},
        {"table", "bogus"},
        {"generate", "--surname"},
        {"generate", "--mode", "nosuch"},
        {"fav", "nosuch"},
        {"char", "-h"},
        {"score", "--birth"},
        {"poetry", "--chars", "a", "--poem", "1", "--surname", "x"},
    };
    const auto top = test::run_cli_bytes({"--help"});
    const std::vector<std::string> subcommands = listed_subcommands(top.out);
    EXPECT_GE(subcommands.size(), 20u) << top.out;
    for (const std::string& name : subcommands) invocations.push_back({name, "--help"});

    std::string actual;
    for (const auto& args : invocations) {
        const auto run = test::run_cli_bytes(args);
        actual += "$ lancheng-cli";
        for (const std::string& a : args) actual += " " + a;
        actual += "\n[exit " + std::to_string(run.exit_code) + "]\n--- out\n" + run.out +
                  "--- err\n" + run.err + "--- end\n";
    }
    const std::string recorded = test::fixture("cli/usage_texts.txt");
    if (actual != recorded) {
        // Beside the test program: the test home goes when the run ends.
        const auto written =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "usage_texts.txt";
        std::ofstream(written, std::ios::binary) << actual;
        ADD_FAILURE() << "the command line's usage texts differ from the record; what it prints "
                         "now is in "
                      << written.string();
    }
}

}  // namespace
}  // namespace lancheng
