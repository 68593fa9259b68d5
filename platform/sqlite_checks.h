#pragma once
// Checks a program makes before it trusts an SQLite file it keeps: the tables it holds are the
// ones it was made with, and its pages are sound.
#include <string>

struct sqlite3;

namespace lancheng {

// The tables, views, indexes and triggers of a database with their defining text; empty when
// they cannot be read.
std::string sqlite_schema(sqlite3* db);
// The schema a script of CREATE statements makes (in a database in memory); empty when the
// script fails.
std::string sqlite_schema_of_script(const char* script);
// True when "PRAGMA quick_check" (or integrity_check with full set) answers "ok".
bool sqlite_pages_sound(sqlite3* db, bool full = false);
// The GBK message for an SQLite result code of a failed write or open ("磁盘已满", "只读", ...),
// with SQLite's own text for the rarer ones.
std::string sqlite_failure_message(sqlite3* db, int code);

}  // namespace lancheng
