#include "generation/result_store.h"

#include <sqlite3.h>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

const char* sql(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

// The one schema every new store is made from; the column names are those of the list.
const char8_t kSchema[] =
    u8"CREATE TABLE StoreVersion (version INTEGER NOT NULL);"
    u8"CREATE TABLE GfNameCom (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    u8" 姓名 TEXT(50), 简体笔画 TEXT(50), 康熙笔画 TEXT(50), 五行 TEXT(50),"
    u8" 五格 TEXT(50), 三才 TEXT(50), 评分 TEXT(50));"
    u8"CREATE TABLE WordHs (id INTEGER PRIMARY KEY AUTOINCREMENT, WordHistory TEXT);";

const char8_t kInsertRow[] =
    u8"INSERT INTO GfNameCom (姓名,简体笔画,康熙笔画,五行,五格,三才,评分) "
    u8"VALUES (?,?,?,?,?,?,?)";
const char8_t kSelectRows[] =
    u8"SELECT 姓名,简体笔画,康熙笔画,五行,五格,三才,评分 FROM GfNameCom ORDER BY id";

std::string column_gbk(sqlite3_stmt* st, int i) {
    const unsigned char* text = sqlite3_column_text(st, i);
    if (!text) return {};
    return to_gbk(std::string_view(reinterpret_cast<const char*>(text),
                                   static_cast<std::size_t>(sqlite3_column_bytes(st, i))));
}

bool bind_gbk(sqlite3_stmt* st, int i, std::string_view gbk) {
    const std::string utf8 = to_utf8(gbk);
    return sqlite3_bind_text(st, i, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

std::string native(std::string_view gbk_path) {
    return native_path(gbk_path).string();
}

// Creates an empty store beside the final path and moves it into place, so that a store file
// either is complete or does not exist.
bool create_store(std::string_view gbk_path) {
    const std::string temp = std::string(gbk_path) + ".new";
    remove_file(temp);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(native(temp).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    if (ok) {
        const std::string script = std::string("BEGIN;") + sql(kSchema) +
                                   "INSERT INTO StoreVersion (version) VALUES (" +
                                   std::to_string(kResultStoreVersion) + ");COMMIT;";
        ok = sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    std::error_code ec;
    if (ok) std::filesystem::rename(native_path(temp), native_path(gbk_path), ec);
    if (!ok || ec) {
        remove_file(temp);
        return false;
    }
    return true;
}

}  // namespace

ResultStore::~ResultStore() {
    close();
}

bool ResultStore::open(std::string_view gbk_path) {
    if (db_) return true;
    if (!file_exists(gbk_path) && !create_store(gbk_path)) return false;
    if (sqlite3_open_v2(native(gbk_path).c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // A committed first character must survive the process being killed; WAL with NORMAL sync
    // gives that without an fsync per commit.
    exec("PRAGMA journal_mode=WAL;");
    exec("PRAGMA synchronous=NORMAL;");
    sqlite3_stmt* check = prepare("SELECT version FROM StoreVersion");
    const bool is_store = check && sqlite3_step(check) == SQLITE_ROW &&
                          sqlite3_column_int(check, 0) <= kResultStoreVersion;
    sqlite3_finalize(check);
    if (is_store) insert_ = prepare(sql(kInsertRow));
    if (!is_store || !insert_) {
        close();
        return false;
    }
    return true;
}

void ResultStore::close() {
    if (!db_) return;
    commit();
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

bool ResultStore::exec(const char* text) {
    return db_ && sqlite3_exec(db_, text, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3_stmt* ResultStore::prepare(const char* text) {
    sqlite3_stmt* st = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, text, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

bool ResultStore::begin() {
    if (in_transaction_) return true;
    in_transaction_ = exec("BEGIN");
    return in_transaction_;
}

bool ResultStore::commit() {
    if (!in_transaction_) return true;
    in_transaction_ = false;
    return exec("COMMIT");
}

std::vector<ResultRow> ResultStore::load_rows() {
    std::vector<ResultRow> rows;
    sqlite3_stmt* st = prepare(sql(kSelectRows));
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        ResultRow row;
        row.name = column_gbk(st, 0);
        row.simplified_strokes = column_gbk(st, 1);
        row.kangxi_strokes = column_gbk(st, 2);
        row.elements = column_gbk(st, 3);
        row.grids = column_gbk(st, 4);
        row.talents = column_gbk(st, 5);
        row.score = column_gbk(st, 6);
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

std::string ResultStore::completed_first_chars() {
    std::string history;
    sqlite3_stmt* st = prepare("SELECT WordHistory FROM WordHs ORDER BY id LIMIT 1");
    if (st && sqlite3_step(st) == SQLITE_ROW) history = column_gbk(st, 0);
    sqlite3_finalize(st);
    return history;
}

bool ResultStore::insert_row(const ResultRow& row) {
    if (!insert_ || !begin()) return false;
    sqlite3_reset(insert_);
    const std::string* texts[] = {&row.name,           &row.simplified_strokes,
                                  &row.kangxi_strokes, &row.elements,
                                  &row.grids,          &row.talents,
                                  &row.score};
    for (int i = 0; i < 7; ++i) {
        if (!bind_gbk(insert_, i + 1, *texts[i])) return false;
    }
    return sqlite3_step(insert_) == SQLITE_DONE;
}

bool ResultStore::complete_first_char(std::string_view ch) {
    if (!db_ || !begin()) return false;
    bool ok = true;
    sqlite3_stmt* find = prepare("SELECT id, WordHistory FROM WordHs ORDER BY id LIMIT 1");
    if (find && sqlite3_step(find) == SQLITE_ROW) {
        const sqlite3_int64 id = sqlite3_column_int64(find, 0);
        const std::string history = column_gbk(find, 1);
        if (gbk_find(history, ch) == std::string_view::npos) {
            sqlite3_stmt* update = prepare("UPDATE WordHs SET WordHistory = ? WHERE id = ?");
            ok = update && bind_gbk(update, 1, history + std::string(ch)) &&
                 sqlite3_bind_int64(update, 2, id) == SQLITE_OK &&
                 sqlite3_step(update) == SQLITE_DONE;
            sqlite3_finalize(update);
        }
    } else {
        sqlite3_stmt* insert = prepare("INSERT INTO WordHs (WordHistory) VALUES (?)");
        ok = insert && bind_gbk(insert, 1, ch) && sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_finalize(insert);
    }
    sqlite3_finalize(find);
    return commit() && ok;
}

ResultList restore_result_list(std::string_view gbk_path, bool stored_run,
                               const std::function<void(int, int)>& progress) {
    ResultList list;
    ResultStore store;
    if (!store.open(gbk_path) || !stored_run) return list;
    list.rows = store.load_rows();
    const int count = static_cast<int>(list.rows.size());
    if (progress) {
        for (int i = 50; i <= count; i += 50) progress(i, count);
        progress(count, count);
    }
    return list;
}

bool delete_result_store(std::string_view gbk_path) {
    const std::string path(gbk_path);
    remove_file(path + "-wal");
    remove_file(path + "-shm");
    remove_file(path + "-journal");
    remove_file(path);
    return !file_exists(path);
}

}  // namespace lancheng
