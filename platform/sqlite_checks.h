#pragma once
// What the program's SQLite stores share beyond the connection: the checks made before a file
// is trusted (the tables it holds are the ones it was made with, its pages are sound), the
// messages for failures, and GBK texts kept as UTF-8 in the file.
#include <string>
#include <string_view>

#include "platform/sqlite_db.h"

namespace lancheng {

// The tables, views, indexes and triggers of a database with their defining text; empty when
// they cannot be read.
std::string sqlite_schema(const SqliteDatabase& db);
// The schema a script of CREATE statements makes (in a database in memory); empty when the
// script fails.
std::string sqlite_schema_of_script(const char* script);
// True when "PRAGMA quick_check" (or integrity_check with full set) answers "ok".
bool sqlite_pages_sound(const SqliteDatabase& db, bool full = false);
// The GBK message for an SQLite result code of a failed write or open ("磁盘已满", "只读", ...),
// with SQLite's own text for the rarer ones (the connection's, when one is given).
std::string sqlite_failure_message(int code);
std::string sqlite_failure_message(const SqliteDatabase& db, int code);

// A GBK text bound as UTF-8 text / a text column read back as GBK (empty for NULL).
bool bind_gbk_text(SqliteStatement& st, int i, std::string_view gbk);
std::string column_gbk_text(const SqliteStatement& st, int col);

}  // namespace lancheng
