/*
 * Provides the test-home helpers and the main of the core tests. main creates a private temporary
 * directory, points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and TMPDIR into it, installs the local
 * service, runs all tests and then removes the directory.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "tests/support/test_support.h"
#include "wiring/local_routes.h"

namespace lancheng::test {
namespace {
std::filesystem::path g_home;
}

const std::filesystem::path& test_home() {
    return g_home;
}

std::filesystem::path fresh_directory(std::string_view name) {
    auto dir = g_home / "fresh" / std::string(name);
    // The directory is removed first, so a name reused within one run still starts empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string fixture(std::string_view name) {
    std::ifstream in(std::filesystem::path(LANCHENG_TEST_DATA_DIR) / std::string(name),
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace lancheng::test

int main(int argc, char** argv) {
    // Every run gets its own empty home, so no test reads or writes the user's files.
    std::string base = std::filesystem::temp_directory_path() / "lancheng-test-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, which is why base is used as the path from here on.
    if (mkdtemp(base.data()) == nullptr) return 2;
    lancheng::test::g_home = base;
    setenv("HOME", base.c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/.config").c_str(), 1);
    setenv("TMPDIR", base.c_str(), 1);
    lancheng::install_local_service();
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    // The error_code form keeps a failed cleanup from throwing, so the tests' return code is still
    // returned.
    std::filesystem::remove_all(base, ec);
    return rc;
}
