#pragma once
// Helpers for the core tests. String literals in this project are GBK already (the compiler
// writes them so), so a test can compare core texts with "王小明" directly.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace lancheng::test {

// The empty home directory this test run was given (HOME, XDG_* and TMPDIR point into it).
const std::filesystem::path& test_home();

// A fresh empty directory under the test home.
std::filesystem::path fresh_directory(std::string_view name);

// Reads a fixture file from tests/data.
std::string fixture(std::string_view name);

// UTF-8 for readable failure messages.
inline std::string u(std::string_view gbk_text) { return to_utf8(gbk_text); }

}  // namespace lancheng::test
