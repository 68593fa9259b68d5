/*
 * Wraps SQLite's C handles so each is released by its owner's destructor: a statement is
 * finalised, a connection closed, and an uncommitted transaction rolled back. Most calls on an
 * empty statement or an unopened connection return a neutral value (false, 0, an empty view or
 * SQLITE_MISUSE) and do not call SQLite. Statements come from the raw connection handle, so
 * close() answers SQLITE_BUSY while any of them is alive. SqliteTransaction runs BEGIN and COMMIT
 * through the connection's exec and records whether COMMIT succeeded.
 */
#include "platform/sqlite_db.h"

#include <sqlite3.h>

#include <utility>

namespace lancheng {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    if (!db) return;
    // The explicit length lets sql be a view with no terminating NUL. When preparing fails, the
    // statement stays empty and the connection keeps the error code.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &st_, nullptr) !=
        SQLITE_OK)
        finalize();
}

SqliteStatement::~SqliteStatement() {
    finalize();
}

// The moved-from statement is left null, so its destructor finalises nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : st_(std::exchange(other.st_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // This statement's own handle is released before it takes the other's, so that handle is
        // not leaked.
        finalize();
        st_ = std::exchange(other.st_, nullptr);
    }
    return *this;
}

void SqliteStatement::finalize() {
    // sqlite3_finalize does nothing for a null handle, so finalize() may run on empty or
    // moved-from statements.
    sqlite3_finalize(st_);
    st_ = nullptr;
}

int SqliteStatement::parameter_count() const {
    return st_ ? sqlite3_bind_parameter_count(st_) : 0;
}

bool SqliteStatement::bind_int(int i, std::int64_t value) {
    return st_ && sqlite3_bind_int64(st_, i, value) == SQLITE_OK;
}

bool SqliteStatement::bind_blob(int i, std::string_view bytes) {
    if (!st_) return false;
    // An empty view may carry no pointer, which would bind NULL rather than no bytes.
    if (bytes.empty()) return sqlite3_bind_zeroblob(st_, i, 0) == SQLITE_OK;
    // SQLITE_TRANSIENT makes SQLite copy the bytes before it returns, so the caller's buffer may
    // go away at once.
    return sqlite3_bind_blob(st_, i, bytes.data(), static_cast<int>(bytes.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqliteStatement::bind_blob_in_place(int i, std::string_view bytes) {
    if (!st_) return false;
    if (bytes.empty()) return sqlite3_bind_zeroblob(st_, i, 0) == SQLITE_OK;
    // With SQLITE_STATIC, SQLite reads the caller's memory when the statement steps.
    return sqlite3_bind_blob(st_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC) ==
           SQLITE_OK;
}

bool SqliteStatement::bind_text(int i, std::string_view utf8) {
    return st_ && sqlite3_bind_text(st_, i, utf8.data(), static_cast<int>(utf8.size()),
                                    SQLITE_TRANSIENT) == SQLITE_OK;
}

int SqliteStatement::step() {
    return st_ ? sqlite3_step(st_) : SQLITE_MISUSE;
}

bool SqliteStatement::next_row() {
    return step() == SQLITE_ROW;
}

bool SqliteStatement::run() {
    return step() == SQLITE_DONE;
}

void SqliteStatement::reset() {
    if (!st_) return;
    sqlite3_reset(st_);
    // A plain reset keeps the bound values. Clearing them makes a reused statement start with
    // every parameter NULL.
    sqlite3_clear_bindings(st_);
}

std::int64_t SqliteStatement::column_int(int col) const {
    return st_ ? sqlite3_column_int64(st_, col) : 0;
}

std::string_view SqliteStatement::column_blob(int col) const {
    const void* data = st_ ? sqlite3_column_blob(st_, col) : nullptr;
    // Both a NULL column and a zero-length blob give a null pointer, so both come back as an empty
    // view.
    if (!data) return {};
    return {static_cast<const char*>(data),
            static_cast<std::size_t>(sqlite3_column_bytes(st_, col))};
}

std::string_view SqliteStatement::column_text(int col) const {
    // The text is fetched before its length, so the byte count is the length of the UTF-8 form.
    const unsigned char* text = st_ ? sqlite3_column_text(st_, col) : nullptr;
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(st_, col))};
}

SqliteDatabase::~SqliteDatabase() {
    close();
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), opened_(std::exchange(other.opened_, false)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        opened_ = std::exchange(other.opened_, false);
    }
    return *this;
}

int SqliteDatabase::open(const std::string& native_path, int flags) {
    // Any previous connection is released before the handle is overwritten.
    close();
    // The handle is usually set even when opening fails. opened_ stays false, so is_open() is
    // false while the error text can still be read.
    const int code = sqlite3_open_v2(native_path.c_str(), &db_, flags, nullptr);
    opened_ = code == SQLITE_OK;
    return code;
}

int SqliteDatabase::close() {
    if (!db_) return SQLITE_OK;
    const int code = sqlite3_close(db_);
    // On failure, for example SQLITE_BUSY, the handle is kept so the caller can close again later.
    if (code == SQLITE_OK) {
        db_ = nullptr;
        opened_ = false;
    }
    return code;
}

int SqliteDatabase::exec(const char* sql) {
    if (!is_open()) return SQLITE_MISUSE;
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

void SqliteDatabase::busy_timeout(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

int SqliteDatabase::error_code() const {
    return db_ ? sqlite3_errcode(db_) : SQLITE_MISUSE;
}

std::string SqliteDatabase::error_message() const {
    return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(SQLITE_MISUSE);
}

std::int64_t SqliteDatabase::last_insert_rowid() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

bool SqliteDatabase::in_transaction() const {
    // Autocommit is off only between BEGIN and its end.
    return is_open() && sqlite3_get_autocommit(db_) == 0;
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db), begun_(db.exec("BEGIN")) {
    // A failed BEGIN counts as done, so the destructor never rolls back a transaction it did not
    // start.
    done_ = begun_ != SQLITE_OK;
}

SqliteTransaction::~SqliteTransaction() {
    // SQLite may already have rolled back after some errors, so ROLLBACK is sent only while a
    // transaction is still open.
    if (!done_ && db_.in_transaction()) db_.exec("ROLLBACK");
}

int SqliteTransaction::commit() {
    // A failed BEGIN is reported again here. A second commit after a successful one gives
    // SQLITE_MISUSE.
    if (begun_ != SQLITE_OK) return begun_;
    if (done_) return SQLITE_MISUSE;
    const int code = db_.exec("COMMIT");
    // If COMMIT answers SQLITE_BUSY, done_ stays false and the destructor rolls back.
    done_ = code == SQLITE_OK;
    return code;
}

}  // namespace lancheng
