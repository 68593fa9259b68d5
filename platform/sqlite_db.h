#pragma once
// One SQLite connection and its prepared statements, each let go by its destructor: a statement
// is finalised when it goes out of scope, a connection closed, and a transaction that was not
// committed is rolled back (also when an exception leaves its scope). Values always go in as
// bound parameters. Result codes are SQLite's own (SQLITE_OK, SQLITE_ROW, ...), so a caller may
// tell a full disk from a damaged file.
//
// Depends on SQLite alone, so the build's own tools use it as well.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lancheng {

// SQL spelled as a u8"..." literal (the stores name tables and columns in Chinese), as the text
// SQLite takes.
inline const char* sql_text(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

class SqliteStatement {
  public:
    SqliteStatement() = default;
    // Prepares sql on db; an empty statement (false) when it cannot be prepared, and the
    // connection's error_code() says why.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    explicit operator bool() const { return st_ != nullptr; }
    sqlite3_stmt* get() const { return st_; }
    int parameter_count() const;

    // Bound values, numbered from 1; true when the statement took the value.
    bool bind_int(int i, std::int64_t value);
    // The bytes are copied. An empty view binds an empty blob, never NULL.
    bool bind_blob(int i, std::string_view bytes);
    // The bytes are not copied: they must stay as they are until the statement is reset.
    bool bind_blob_in_place(int i, std::string_view bytes);
    bool bind_text(int i, std::string_view utf8);

    // One step: SQLITE_ROW, SQLITE_DONE or the error (SQLITE_MISUSE for an empty statement).
    int step();
    // True when a step gives a row.
    bool next_row();
    // Steps a statement that gives no rows: true when it ran to its end.
    bool run();
    // Back to the start, with every bound value cleared.
    void reset();

    std::int64_t column_int(int col) const;
    // A column's bytes as a blob / as text; empty for NULL. Valid until the next step or reset.
    std::string_view column_blob(int col) const;
    std::string_view column_text(int col) const;

  private:
    void finalize();

    sqlite3_stmt* st_ = nullptr;
};

class SqliteDatabase {
  public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens the file at a native path with SQLITE_OPEN_* flags; the result code. A connection
    // that failed to open keeps its handle, for error_code() and error_message(), until close().
    int open(const std::string& native_path, int flags);
    bool is_open() const { return db_ != nullptr && opened_; }
    explicit operator bool() const { return is_open(); }
    // The handle (also of a failed open), or null.
    sqlite3* get() const { return db_; }
    // Closes the connection; the result code (SQLITE_BUSY while a statement of it is alive,
    // and the connection then stays open). SQLITE_OK when nothing was open.
    int close();

    // Runs one or more statements that take no values; the result code.
    int exec(const char* sql);
    int exec(const std::string& sql) { return exec(sql.c_str()); }
    // An empty statement when the connection is not open or sql does not prepare.
    SqliteStatement prepare(std::string_view sql) const {
        return SqliteStatement(is_open() ? db_ : nullptr, sql);
    }

    void busy_timeout(int milliseconds);
    // The code and SQLite's text of the last failure on this connection.
    int error_code() const;
    std::string error_message() const;
    std::int64_t last_insert_rowid() const;
    // True between BEGIN and its COMMIT or ROLLBACK.
    bool in_transaction() const;

  private:
    sqlite3* db_ = nullptr;
    bool opened_ = false;
};

// BEGIN when made; ROLLBACK when it goes before commit() succeeded.
class SqliteTransaction {
  public:
    explicit SqliteTransaction(SqliteDatabase& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // The result code of BEGIN.
    int begun() const { return begun_; }
    // COMMIT; its result code. After a failed commit the destructor rolls back.
    int commit();

  private:
    SqliteDatabase& db_;
    int begun_;
    bool done_ = false;
};

}  // namespace lancheng
