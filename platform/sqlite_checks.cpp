/*
 * Helpers around SqliteDatabase and SqliteStatement: reading a schema as text, checking pages,
 * turning result codes into short GBK messages for the user, and converting text between the
 * program's GBK and SQLite's UTF-8 when binding and reading columns. sqlite_schema_of_script runs
 * a script in a throwaway in-memory database, so its schema comes out in the same form as an open
 * database's.
 */
#include "platform/sqlite_checks.h"

#include <sqlite3.h>

#include "platform/codepage.h"

namespace lancheng {
namespace {

std::string failure_message(const SqliteDatabase* db, int code) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE, 778 = 3<<8 | 10,
    // masks to SQLITE_IOERR (10) and falls to default, which prefers the open handle's own
    // message.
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
            return to_gbk(db && db->get() ? db->error_message()
                                          : std::string(sqlite3_errstr(code)));
    }
}

}  // namespace

std::string sqlite_schema(const SqliteDatabase& db) {
    SqliteStatement st =
        db.prepare("SELECT type, name, IFNULL(sql, '') FROM sqlite_master ORDER BY name");
    if (!st) return {};
    std::string out;
    int step;
    while ((step = st.step()) == SQLITE_ROW) {
        for (int i = 0; i < 3; ++i) {
            out += st.column_text(i);
            // A unit separator follows each of type, name and sql, so an empty sql still keeps
            // fields and rows apart.
            out += '\x1F';
        }
    }
    // A step error yields empty rather than a partial schema.
    return step == SQLITE_DONE ? out : std::string();
}

std::string sqlite_schema_of_script(const char* script) {
    SqliteDatabase db;
    if (db.open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK ||
        db.exec(script) != SQLITE_OK)
        return {};
    return sqlite_schema(db);
}

bool sqlite_pages_sound(const SqliteDatabase& db, bool full) {
    SqliteStatement st = db.prepare(full ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)");
    // With a limit of 1 at most one problem row comes back; only a first row reading exactly "ok"
    // counts as sound, and a failed prepare counts as unsound.
    return st.next_row() && st.column_text(0) == "ok";
}

std::string sqlite_failure_message(int code) {
    return failure_message(nullptr, code);
}

std::string sqlite_failure_message(const SqliteDatabase& db, int code) {
    return failure_message(&db, code);
}

bool bind_gbk_text(SqliteStatement& st, int i, std::string_view gbk) {
    return st.bind_text(i, to_utf8(gbk));
}

std::string column_gbk_text(const SqliteStatement& st, int col) {
    const std::string_view text = st.column_text(col);
    return text.empty() ? std::string() : to_gbk(text);
}

}  // namespace lancheng
