// Folders whose names are not UTF-8: lancheng-cli writes exactly there, byte for byte, and not
// into a neighbour whose name has "?" in place of the byte.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace lancheng {
namespace {

const std::string kWang = "\xE7\x8E\x8B", kXiaoMing = "\xE5\xB0\x8F\xE6\x98\x8E";  // 王 小明

TEST(CliPathBytes, ReportFolderKeepsItsBytes) {
    const std::string dir = test::fresh_directory("path_bytes_out").string();
    for (const std::string name : {"/outA\xFF", "/outA\xFE"}) {
        const auto run = test::run_cli_bytes({"score", kWang, kXiaoMing, "--out", dir + name});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir + name + "/NamePf.htm")) << name;
        EXPECT_NE(run.out.find(dir + name + "/NamePf.htm"), std::string::npos) << run.out;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/outA?"));
}

TEST(CliPathBytes, DataFolderKeepsItsBytes) {
    const std::string dir = test::fresh_directory("path_bytes_data").string();
    const std::string data_home = dir + "/data\xFF";
    const char* saved = getenv("XDG_DATA_HOME");
    const std::string before = saved ? saved : "";
    setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    const auto run = test::run_cli_bytes({"score", kWang, kXiaoMing});
    const auto paths = test::run_cli_bytes({"paths", "--json"});
    setenv("XDG_DATA_HOME", before.c_str(), 1);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find(data_home + "/Qerlin/"), std::string::npos) << run.out;
    EXPECT_TRUE(std::filesystem::exists(data_home + "/Qerlin"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/data?"));
    // JSON cannot carry the byte: it shows as U+FFFD, and the output stays valid.
    EXPECT_EQ(paths.exit_code, 0) << paths.err;
    EXPECT_NE(paths.out.find("data\xEF\xBF\xBD/Qerlin/"), std::string::npos) << paths.out;
}

}  // namespace
}  // namespace lancheng
