/*
 * Runs a SQL script on a database file named by a GBK path, for tests that set up or alter stores
 * directly, and returns a gtest assertion result. On failure the result carries SQLite's message
 * and the script text. The u8string_view overload passes the same UTF-8 bytes on as chars.
 */
#include <sqlite3.h>

#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng::test {

::testing::AssertionResult run_sql(std::string_view gbk_path, std::string_view sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(native_path(gbk_path).c_str(), &db) != SQLITE_OK) {
        // sqlite3_open can hand back a handle even when it fails, so the handle is closed on this
        // path too.
        sqlite3_close(db);
        return ::testing::AssertionFailure() << "cannot open " << u(gbk_path);
    }
    char* error = nullptr;
    const std::string text(sql);
    const int status = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (status != SQLITE_OK)
        result = ::testing::AssertionFailure() << (error ? error : "error") << " in: " << text;
    sqlite3_free(error);
    sqlite3_close(db);
    return result;
}

::testing::AssertionResult run_sql(std::string_view gbk_path, std::u8string_view sql) {
    return run_sql(gbk_path,
                   std::string_view(reinterpret_cast<const char*>(sql.data()), sql.size()));
}

}  // namespace lancheng::test
