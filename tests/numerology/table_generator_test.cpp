// The table generator's own checks (a Python script beside it), run with the other tests.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(TableGenerator, ChecksPass) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const auto script = std::filesystem::path(LANCHENG_TEST_DATA_DIR) / ".." / ".." / "datagen" /
                        "numerology" / "test_build_tables.py";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    const std::string command = "python3 '" + script.string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "run " << script << " for the details";
}

}  // namespace
