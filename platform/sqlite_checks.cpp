#include "platform/sqlite_checks.h"

#include <sqlite3.h>

#include "platform/codepage.h"

namespace lancheng {

std::string sqlite_schema(sqlite3* db) {
    std::string out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT type, name, IFNULL(sql, '') FROM sqlite_master ORDER BY name",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return {};
    }
    int step;
    while ((step = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < 3; ++i) {
            const auto* text = sqlite3_column_text(st, i);
            if (text) out += reinterpret_cast<const char*>(text);
            out += '\x1F';
        }
    }
    sqlite3_finalize(st);
    return step == SQLITE_DONE ? out : std::string();
}

std::string sqlite_schema_of_script(const char* script) {
    sqlite3* db = nullptr;
    std::string s;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK &&
        sqlite3_exec(db, script, nullptr, nullptr, nullptr) == SQLITE_OK)
        s = sqlite_schema(db);
    sqlite3_close(db);
    return s;
}

bool sqlite_pages_sound(sqlite3* db, bool full) {
    sqlite3_stmt* st = nullptr;
    const char* pragma = full ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)";
    bool ok = sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) != nullptr &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    return ok;
}

std::string sqlite_failure_message(sqlite3* db, int code) {
    switch (code & 0xFF) {
        case SQLITE_FULL:
            return "磁盘已满";
        case SQLITE_READONLY:
            return "文件只读";
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return "无法打开（没有读写权限或文件夹不存在）";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "正被另一个程序使用";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "文件已损坏";
        default:
            return to_gbk(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    }
}

}  // namespace lancheng
