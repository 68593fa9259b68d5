#include "generation/result_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

const char* sql(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

// A batch is committed at the end of a first character once it holds this many rows or this
// much work.
constexpr int kBatchRows = 1024;
constexpr auto kBatchTime = std::chrono::milliseconds(100);

// The one schema every new store is made from.
const char8_t kSchema[] =
    u8"CREATE TABLE StoreVersion (version INTEGER NOT NULL);"
    u8"CREATE TABLE StoreQuery (signature BLOB NOT NULL, rows INTEGER NOT NULL);"
    u8"CREATE TABLE GfNameCom (id INTEGER PRIMARY KEY,"
    u8" 姓名 BLOB NOT NULL, 五格 INTEGER NOT NULL, 简体笔画 INTEGER NOT NULL,"
    u8" 康熙笔画 INTEGER NOT NULL, 评分 REAL NOT NULL, 校验 INTEGER NOT NULL);"
    u8"CREATE TABLE WordHs (id INTEGER PRIMARY KEY, WordHistory BLOB NOT NULL);";

const char8_t kInsertRow[] =
    u8"INSERT INTO GfNameCom (姓名,五格,简体笔画,康熙笔画,评分,校验) VALUES (?,?,?,?,?,?)";
const char8_t kSelectRows[] =
    u8"SELECT 姓名,五格,简体笔画,康熙笔画,评分,校验 FROM GfNameCom ORDER BY id";

// A check value over a row's stored fields: bytes changed inside a row's record, which the
// database's own structure check cannot see, make it disagree.
sqlite3_int64 row_check(std::string_view name, sqlite3_int64 grids, int simplified, int kangxi,
                        double score) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    auto mix = [&](std::uint64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8) h = (h ^ (v & 0xFF)) * 0x100000001B3ULL;
    };
    for (unsigned char c : name) h = (h ^ c) * 0x100000001B3ULL;
    mix(static_cast<std::uint64_t>(grids));
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(simplified)) << 32 |
        static_cast<std::uint32_t>(kangxi));
    std::uint64_t bits;
    std::memcpy(&bits, &score, sizeof bits);
    mix(bits);
    return static_cast<sqlite3_int64>(h >> 1);
}

// Five grids in one integer, 12 bits each (offset so that small negatives fit).
sqlite3_int64 pack_grids(const std::array<std::int16_t, 5>& g) {
    sqlite3_int64 packed = 0;
    for (std::int16_t n : g) packed = packed << 12 | ((n + 2048) & 0xFFF);
    return packed;
}

std::array<std::int16_t, 5> unpack_grids(sqlite3_int64 packed) {
    std::array<std::int16_t, 5> g{};
    for (int i = 4; i >= 0; --i) {
        g[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((packed & 0xFFF) - 2048);
        packed >>= 12;
    }
    return g;
}

std::string_view column_bytes(sqlite3_stmt* st, int i) {
    const void* data = sqlite3_column_blob(st, i);
    if (!data) return {};
    return {static_cast<const char*>(data), static_cast<std::size_t>(sqlite3_column_bytes(st, i))};
}

bool bind_bytes(sqlite3_stmt* st, int i, std::string_view bytes) {
    // An empty view may carry no pointer, which would bind NULL rather than no bytes.
    if (bytes.empty()) return sqlite3_bind_zeroblob(st, i, 0) == SQLITE_OK;
    return sqlite3_bind_blob(st, i, bytes.data(), static_cast<int>(bytes.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

// The store's tables, views, indexes and triggers with their defining text; empty when they
// cannot be read.
std::string schema_of(sqlite3* db) {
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

// The schema exactly as this version makes it. A store that holds anything else (a trigger, a
// view, another table) was not made by us, and its rows are not read.
const std::string& expected_schema() {
    static const std::string schema = [] {
        sqlite3* db = nullptr;
        std::string s;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK &&
            sqlite3_exec(db, sql(kSchema), nullptr, nullptr, nullptr) == SQLITE_OK)
            s = schema_of(db);
        sqlite3_close(db);
        return s;
    }();
    return schema;
}

std::string native(std::string_view gbk_path) {
    return native_path(gbk_path).string();
}

void remove_journals(const std::string& path) {
    remove_file(path + "-wal");
    remove_file(path + "-shm");
    remove_file(path + "-journal");
}

// Creates an empty store beside the final path and moves it into place, so that a store file
// either is complete or does not exist.
bool create_store(std::string_view gbk_path, std::string_view signature) {
    const std::string temp = std::string(gbk_path) + ".new";
    remove_file(temp);
    remove_journals(std::string(gbk_path));
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(native(temp).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    if (ok) {
        const std::string script = std::string("BEGIN;") + sql(kSchema) +
                                   "INSERT INTO StoreVersion (version) VALUES (" +
                                   std::to_string(kResultStoreVersion) + ");";
        ok = sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt* st = nullptr;
        ok = ok &&
             sqlite3_prepare_v2(db, "INSERT INTO StoreQuery (signature, rows) VALUES (?, 0)", -1,
                                &st, nullptr) == SQLITE_OK &&
             bind_bytes(st, 1, signature) && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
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

bool ResultStore::open(std::string_view gbk_path, std::string_view signature) {
    if (db_) return true;
    path_ = std::string(gbk_path);
    signature_ = std::string(signature);
    moved_aside_.clear();
    found_ = Found::kNothing;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(native_path(gbk_path), ec);
    if (ec || !std::filesystem::exists(status)) {
        if (!create_store(gbk_path, signature) || !connect(signature)) {
            close();
            return false;
        }
        found_ = Found::kCreated;
        return true;
    }
    if (std::filesystem::is_regular_file(status) && connect(signature)) {
        found_ = Found::kStore;
        return true;
    }
    // connect() tells another query's store from a damaged one by found_.
    return move_aside_and_create(found_ == Found::kOtherQuery ? Found::kOtherQuery
                                                              : Found::kDamaged);
}

// Opens the file at path_ and checks it; found_ says kOtherQuery when only the query differs.
bool ResultStore::connect(std::string_view signature) {
    found_ = Found::kNothing;
    if (sqlite3_open_v2(native(path_).c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // A committed batch must survive the process being killed; WAL with NORMAL sync gives
    // that without an fsync per commit.
    bool ok = exec("PRAGMA journal_mode=WAL;") && exec("PRAGMA synchronous=NORMAL;");

    ok = ok && !expected_schema().empty() && schema_of(db_) == expected_schema();

    sqlite3_stmt* st = ok ? prepare("SELECT version FROM StoreVersion") : nullptr;
    ok = st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == kResultStoreVersion &&
         sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);

    st = ok ? prepare("PRAGMA quick_check") : nullptr;
    ok = st && sqlite3_step(st) == SQLITE_ROW &&
         std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);

    long long recorded = -1;
    std::string stored_signature;
    st = ok ? prepare("SELECT signature, rows FROM StoreQuery") : nullptr;
    ok = st && sqlite3_step(st) == SQLITE_ROW;
    if (ok) {
        stored_signature = std::string(column_bytes(st, 0));
        recorded = sqlite3_column_int64(st, 1);
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);

    // The rows are numbered 1, 2, ... without gaps, as many as the last commit recorded.
    st = ok ? prepare("SELECT COUNT(*), IFNULL(MAX(id), 0) FROM GfNameCom") : nullptr;
    ok = st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int64(st, 0) == recorded &&
         sqlite3_column_int64(st, 1) == recorded;
    sqlite3_finalize(st);
    rows_ = recorded;

    history_.clear();
    st = ok ? prepare("SELECT WordHistory FROM WordHs") : nullptr;
    int history_rows = 0;
    int step = SQLITE_DONE;
    while (st && (step = sqlite3_step(st)) == SQLITE_ROW) {
        history_ = std::string(column_bytes(st, 0));
        ++history_rows;
    }
    ok = ok && st && step == SQLITE_DONE && history_rows <= 1;
    sqlite3_finalize(st);

    // A store made without a query (a restore before any run) is taken by the first query
    // that opens it while it is still empty.
    if (ok && stored_signature.empty() && !signature.empty() && recorded == 0 && history_.empty()) {
        st = prepare("UPDATE StoreQuery SET signature = ?");
        ok = st && bind_bytes(st, 1, signature) && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
        stored_signature = std::string(signature);
    }
    if (ok && !signature.empty() && stored_signature != signature) {
        found_ = Found::kOtherQuery;
        ok = false;
    }
    if (ok) insert_ = prepare(sql(kInsertRow));
    if (!ok || !insert_) {
        const Found why = found_;
        close();
        found_ = why;
        return false;
    }
    signature_ = stored_signature;
    history_dirty_ = false;
    pending_rows_ = 0;
    return true;
}

bool ResultStore::move_aside_and_create(Found why) {
    close();
    const std::filesystem::path from = native_path(path_);
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path_ + ".damaged-" + std::to_string(n);
        if (std::filesystem::exists(std::filesystem::symlink_status(native_path(aside), ec)))
            continue;
        std::filesystem::rename(from, native_path(aside), ec);
        if (!ec) moved_aside_ = aside;
        break;
    }
    if (moved_aside_.empty()) return false;
    remove_journals(path_);
    if (!create_store(path_, signature_) || !connect(signature_)) {
        close();
        found_ = Found::kNothing;
        return false;
    }
    found_ = why;
    return true;
}

bool ResultStore::replace_damaged() {
    if (path_.empty()) return false;
    const std::string signature = signature_;
    close();
    signature_ = signature;
    return move_aside_and_create(Found::kDamaged);
}

void ResultStore::close() {
    if (!db_) return;
    commit();
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
    in_transaction_ = false;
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
    batch_started_ = std::chrono::steady_clock::now();
    return in_transaction_;
}

bool ResultStore::commit() {
    if (!in_transaction_) return true;
    in_transaction_ = false;
    bool ok = true;
    if (history_dirty_) {
        sqlite3_stmt* st = prepare("DELETE FROM WordHs");
        ok = st && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
        st = ok ? prepare("INSERT INTO WordHs (WordHistory) VALUES (?)") : nullptr;
        ok = st && bind_bytes(st, 1, history_) && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
    }
    sqlite3_stmt* st = ok ? prepare("UPDATE StoreQuery SET rows = ?") : nullptr;
    ok = st && sqlite3_bind_int64(st, 1, rows_) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    ok = exec(ok ? "COMMIT" : "ROLLBACK") && ok;
    if (ok) {
        ++commits_;
        history_dirty_ = false;
        pending_rows_ = 0;
    }
    return ok;
}

bool ResultStore::load_rows(std::vector<ResultRow>& rows) {
    rows.clear();
    sqlite3_stmt* st = prepare(sql(kSelectRows));
    if (!st) return false;
    rows.reserve(static_cast<std::size_t>(rows_ > 0 ? rows_ : 0));
    bool ok = true;
    int step;
    while ((step = sqlite3_step(st)) == SQLITE_ROW) {
        const std::string_view name = column_bytes(st, 0);
        const sqlite3_int64 grids = sqlite3_column_int64(st, 1);
        const int simplified = sqlite3_column_int(st, 2), kangxi = sqlite3_column_int(st, 3);
        const double score = sqlite3_column_double(st, 4);
        if (name.empty() || gbk_char_count(name) > ResultRow::kMaxChars || !std::isfinite(score) ||
            name.find('\0') != std::string_view::npos ||
            sqlite3_column_int64(st, 5) != row_check(name, grids, simplified, kangxi, score)) {
            ok = false;
            break;
        }
        ResultRow row = ResultRow::make(name, {}, simplified, kangxi, score);
        row.grids = unpack_grids(grids);
        rows.push_back(row);
    }
    ok = ok && step == SQLITE_DONE && static_cast<long long>(rows.size()) == rows_;
    sqlite3_finalize(st);
    if (!ok) rows.clear();
    return ok;
}

std::vector<ResultRow> ResultStore::load_rows() {
    std::vector<ResultRow> rows;
    load_rows(rows);
    return rows;
}

bool ResultStore::insert_row(const ResultRow& row) {
    if (!insert_ || !begin()) return false;
    sqlite3_reset(insert_);
    const std::string name = row.name();
    const sqlite3_int64 grids = pack_grids(row.grids);
    const double score = row.score;
    const bool ok =
        bind_bytes(insert_, 1, name) && sqlite3_bind_int64(insert_, 2, grids) == SQLITE_OK &&
        sqlite3_bind_int(insert_, 3, row.simplified) == SQLITE_OK &&
        sqlite3_bind_int(insert_, 4, row.kangxi) == SQLITE_OK &&
        sqlite3_bind_double(insert_, 5, score) == SQLITE_OK &&
        sqlite3_bind_int64(insert_, 6, row_check(name, grids, row.simplified, row.kangxi, score)) ==
            SQLITE_OK &&
        sqlite3_step(insert_) == SQLITE_DONE;
    if (ok) {
        ++rows_;
        ++pending_rows_;
    }
    return ok;
}

bool ResultStore::complete_first_char(std::string_view ch) {
    if (!db_ || !begin()) return false;
    if (gbk_find(history_, ch) == std::string_view::npos) {
        history_ += ch;
        history_dirty_ = true;
    }
    if (pending_rows_ < kBatchRows &&
        std::chrono::steady_clock::now() - batch_started_ < kBatchTime)
        return true;
    return commit();
}

ResultList restore_result_list(std::string_view gbk_path, bool stored_run,
                               const std::function<void(int, int)>& progress) {
    ResultList list;
    ResultStore store;
    if (!store.open(gbk_path) || !stored_run) return list;
    if (!store.load_rows(list.rows)) {
        store.replace_damaged();
        return list;
    }
    const int count = static_cast<int>(list.rows.size());
    if (progress) {
        for (int i = 50; i <= count; i += 50) progress(i, count);
        progress(count, count);
    }
    return list;
}

bool delete_result_store(std::string_view gbk_path) {
    const std::string path(gbk_path);
    remove_journals(path);
    remove_file(path);
    return !file_exists(path);
}

}  // namespace lancheng
