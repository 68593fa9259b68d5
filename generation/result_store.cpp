#include "generation/result_store.h"

#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "platform/sqlite_checks.h"

namespace lancheng {
namespace {

// A batch is committed at the end of a first character once it holds this many rows or this
// much work.
constexpr int kBatchRows = 2048;
constexpr auto kBatchTime = std::chrono::milliseconds(100);

// The one schema every new store is made from.
const char8_t kSchema[] =
    u8"CREATE TABLE StoreQuery (signature BLOB NOT NULL, rows INTEGER NOT NULL);"
    u8"CREATE TABLE GfNameCom (id INTEGER PRIMARY KEY,"
    u8" 记录 BLOB NOT NULL, 行数 INTEGER NOT NULL, 校验 INTEGER NOT NULL);"
    u8"CREATE TABLE WordHs (id INTEGER PRIMARY KEY, WordHistory BLOB NOT NULL);";

const char8_t kInsertBatchSql[] = u8"INSERT INTO GfNameCom (id,记录,行数,校验) VALUES (?,?,?,?)";
const char8_t kSelectBatches[] = u8"SELECT id,记录,行数,校验 FROM GfNameCom ORDER BY id";
const char8_t kCheckStore[] =
    u8"SELECT (SELECT user_version FROM pragma_user_version),"
    u8" (SELECT COUNT(*) FROM StoreQuery), (SELECT signature FROM StoreQuery),"
    u8" (SELECT rows FROM StoreQuery), (SELECT COUNT(*) FROM GfNameCom),"
    u8" (SELECT IFNULL(MAX(id), 0) FROM GfNameCom), (SELECT IFNULL(SUM(行数), 0) FROM GfNameCom),"
    u8" (SELECT COUNT(*) FROM WordHs), (SELECT WordHistory FROM WordHs)";

// One row as a record: the score's bits, the six character codes, the five grids and the two
// stroke sums, little-endian, then two zero bytes.
constexpr std::size_t kRecordSize = 32;

void put16(char* at, std::uint16_t v) {
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>(v >> 8);
}

std::uint16_t get16(const char* at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(at[0]) |
                                      static_cast<unsigned char>(at[1]) << 8);
}

void pack_row(const ResultRow& row, char* at) {
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof row.score);
    std::memcpy(&bits, &row.score, sizeof bits);
    put16(at, static_cast<std::uint16_t>(bits & 0xFFFF));
    put16(at + 2, static_cast<std::uint16_t>(bits >> 16));
    at += 4;
    for (std::uint16_t code : row.chars) put16(at, code), at += 2;
    for (std::int16_t g : row.grids) put16(at, static_cast<std::uint16_t>(g)), at += 2;
    put16(at, static_cast<std::uint16_t>(row.simplified));
    put16(at + 2, static_cast<std::uint16_t>(row.kangxi));
    put16(at + 4, 0);
}

bool valid_code(std::uint16_t code) {
    if (code < 0x80) return code != 0;
    const unsigned lead = code >> 8, trail = code & 0xFF;
    return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

// False when the bytes cannot be a row this store wrote.
bool unpack_row(const char* at, ResultRow& row) {
    const std::uint32_t bits = static_cast<std::uint32_t>(get16(at)) | std::uint32_t{get16(at + 2)}
                                                                           << 16;
    std::memcpy(&row.score, &bits, sizeof bits);
    if (!std::isfinite(row.score)) return false;
    at += 4;
    bool ended = false;
    for (std::uint16_t& code : row.chars) {
        code = get16(at);
        at += 2;
        if (ended ? code != 0 : code != 0 && !valid_code(code)) return false;
        ended = ended || code == 0;
    }
    if (row.chars[0] == 0) return false;
    for (std::int16_t& g : row.grids) g = static_cast<std::int16_t>(get16(at)), at += 2;
    row.simplified = static_cast<std::int16_t>(get16(at));
    row.kangxi = static_cast<std::int16_t>(get16(at + 2));
    return get16(at + 4) == 0;
}

// A check value over a batch's number, count and records: bytes changed inside a batch, which
// the database's own structure check cannot see, make it disagree. Four lanes, one per 8 bytes
// of a record, so that the multiplications overlap.
sqlite3_int64 batch_check(sqlite3_int64 id, sqlite3_int64 count, std::string_view records) {
    constexpr std::uint64_t kMul = 0xBF58476D1CE4E5B9ULL;
    std::uint64_t lane[4] = {0x6C616E6368656E67ULL, static_cast<std::uint64_t>(id),
                             static_cast<std::uint64_t>(count), records.size()};
    auto word = [&records](std::size_t at) {
        std::uint64_t w = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&w, records.data() + at, sizeof w);
        } else {
            for (int k = 7; k >= 0; --k)
                w = w << 8 | static_cast<unsigned char>(records[at + static_cast<std::size_t>(k)]);
        }
        return w;
    };
    std::size_t i = 0;
    for (; i + 32 <= records.size(); i += 32)
        for (std::size_t k = 0; k < 4; ++k) {
            lane[k] = (lane[k] ^ word(i + 8 * k)) * kMul;
            lane[k] ^= lane[k] >> 31;
        }
    for (; i < records.size(); ++i)
        lane[0] = (lane[0] ^ (static_cast<unsigned char>(records[i]) | 0x100)) * kMul;
    std::uint64_t h = 0;
    for (std::uint64_t v : lane) {
        h = (h ^ v) * kMul;
        h ^= h >> 29;
    }
    return static_cast<sqlite3_int64>(h);
}

// The schema exactly as this version makes it. A store that holds anything else (a trigger, a
// view, another table) was not made by us, and its rows are not read.
const std::string& expected_schema() {
    static const std::string schema = sqlite_schema_of_script(sql_text(kSchema));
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

// Creates an empty store beside the final path, under a name no other process uses, and moves
// it into place unless a store is there by then, so that a store file either is complete or
// does not exist (the new file needs no journal for that), and two processes creating the
// store at once both end up with the one that was placed first. True when a store is there.
bool create_store(std::string_view gbk_path, std::string_view signature) {
    const std::string temp = unique_temp_path(gbk_path);
    remove_journals(std::string(gbk_path));
    SqliteDatabase db;
    bool ok = db.open(native(temp), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) == SQLITE_OK;
    if (ok) {
        // Appended piece by piece: GCC 12 takes a literal + string chain here for an overflow.
        std::string script = "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF; BEGIN;";
        script += sql_text(kSchema);
        script += "PRAGMA user_version=";
        script += std::to_string(kResultStoreVersion);
        script += ";";
        ok = db.exec(script) == SQLITE_OK;
        SqliteStatement st = db.prepare("INSERT INTO StoreQuery (signature, rows) VALUES (?, 0)");
        ok = ok && st.bind_blob(1, signature) && st.run();
        st = {};
        ok = ok && db.exec("COMMIT") == SQLITE_OK;
    }
    ok = db.close() == SQLITE_OK && ok;
    if (!ok) {
        remove_file(temp);
        return false;
    }
    const int placed = place_new_file(temp, gbk_path);
    return placed == 0 || placed == EEXIST;
}

}  // namespace

ResultStore::~ResultStore() {
    close();
}

bool ResultStore::open(std::string_view gbk_path, std::string_view signature) {
    if (is_open()) return true;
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
    // connect() tells another query's store from a damaged one by found_: the former stays as
    // it is, for the query that wrote it.
    if (found_ == Found::kOtherQuery) return false;
    return move_aside_and_create(Found::kDamaged);
}

// Opens the file at path_ and checks it; found_ says kOtherQuery when only the query differs.
bool ResultStore::connect(std::string_view signature) {
    found_ = Found::kNothing;
    if (db_.open(native(path_), SQLITE_OPEN_READWRITE) != SQLITE_OK) {
        close();
        return false;
    }
    db_.busy_timeout(2000);
    // Every commit goes through a rollback journal, so a process killed at any moment leaves
    // the last committed batch: the next connection rolls an unfinished commit back. The
    // journal stays between commits (its header cleared) and nothing is synced to the disk; a
    // store that a power loss leaves half-written fails the checks below or the batches'
    // check values and is recomputed, which costs less than syncing every run would.
    bool ok = db_.exec("PRAGMA synchronous=OFF; PRAGMA journal_mode=PERSIST;") == SQLITE_OK;

    ok = ok && !expected_schema().empty() && sqlite_schema(db_) == expected_schema();
    ok = ok && sqlite_pages_sound(db_);

    // This version, one query row, the batches numbered 1, 2, ... without gaps and holding
    // as many rows as the last commit recorded, at most one history row.
    long long recorded = -1;
    std::string stored_signature;
    {
        SqliteStatement st = ok ? db_.prepare(sql_text(kCheckStore)) : SqliteStatement();
        ok = st.next_row();
        if (ok) {
            auto number = [&st](int i) { return st.column_int(i); };
            recorded = number(3);
            ok = number(0) == kResultStoreVersion && number(1) == 1 && number(4) == number(5) &&
                 number(6) == recorded && number(7) <= 1;
            stored_signature = std::string(st.column_blob(2));
            batches_ = number(4);
            history_ = std::string(st.column_blob(8));
            ok = ok && st.run();
        }
    }
    committed_rows_ = recorded;
    completed_codes_.assign(0x10000, false);
    if (!ok) history_.clear();
    for (std::string_view ch : gbk_chars(history_)) completed_codes_[gbk_code(ch)] = true;

    // A store made without a query (a restore before any run) is taken by the first query
    // that opens it while it is still empty.
    if (ok && stored_signature.empty() && !signature.empty() && recorded == 0 && history_.empty()) {
        SqliteStatement st = db_.prepare("UPDATE StoreQuery SET signature = ?");
        ok = st.bind_blob(1, signature) && st.run();
        stored_signature = std::string(signature);
    }
    if (ok && !signature.empty() && stored_signature != signature) {
        found_ = Found::kOtherQuery;
        ok = false;
    }
    const char* const texts[kStatementCount] = {
        "BEGIN",
        "COMMIT",
        "ROLLBACK",
        sql_text(kInsertBatchSql),
        "DELETE FROM WordHs",
        "INSERT INTO WordHs (id, WordHistory) VALUES (1, ?)",
        "UPDATE StoreQuery SET rows = ?",
    };
    for (int i = 0; ok && i < kStatementCount; ++i)
        ok = static_cast<bool>(statements_[i] = db_.prepare(texts[i]));
    if (!ok) {
        const Found why = found_;
        close();
        found_ = why;
        return false;
    }
    signature_ = stored_signature;
    history_dirty_ = false;
    batch_open_ = false;
    pending_.clear();
    pending_.reserve(kBatchRows);
    return true;
}

bool ResultStore::move_aside_and_create(Found why) {
    close();
    // One damaged copy is kept per store, the latest: copies never pile up.
    const std::string aside = path_ + ".damaged";
    std::error_code ec;
    std::filesystem::remove_all(native_path(aside), ec);
    remove_journals(aside);
    ec.clear();
    std::filesystem::rename(native_path(path_), native_path(aside), ec);
    // Gone already: another start found the same damage and moved it.
    if (ec && ec != std::errc::no_such_file_or_directory) return false;
    if (!ec) moved_aside_ = aside;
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
    if (is_open()) commit();
    for (SqliteStatement& st : statements_) st = {};
    db_.close();
    pending_.clear();
    history_dirty_ = batch_open_ = false;
}

bool ResultStore::step(Statement which) {
    SqliteStatement& st = statements_[which];
    const bool ok = st.run();
    st.reset();
    return ok;
}

void ResultStore::start_batch() {
    if (batch_open_) return;
    batch_open_ = true;
    batch_started_ = std::chrono::steady_clock::now();
}

bool ResultStore::commit() {
    if (!is_open()) return false;
    batch_open_ = false;
    if (pending_.empty() && !history_dirty_) return true;
    const long long rows = committed_rows_ + static_cast<long long>(pending_.size());
    bool ok = step(kBegin);
    if (ok && !pending_.empty()) {
        packed_.resize(pending_.size() * kRecordSize);
        for (std::size_t i = 0; i < pending_.size(); ++i)
            pack_row(pending_[i], packed_.data() + i * kRecordSize);
        const sqlite3_int64 id = batches_ + 1;
        const auto count = static_cast<sqlite3_int64>(pending_.size());
        SqliteStatement& st = statements_[kInsertBatch];
        ok = st.bind_int(1, id) && st.bind_blob_in_place(2, packed_) && st.bind_int(3, count) &&
             st.bind_int(4, batch_check(id, count, packed_)) && step(kInsertBatch);
    }
    if (ok && history_dirty_)
        ok = step(kDropHistory) && statements_[kPutHistory].bind_blob(1, history_) &&
             step(kPutHistory);
    ok = ok && statements_[kSetRows].bind_int(1, rows) && step(kSetRows) && step(kCommit);
    if (!ok) {
        // Nothing of the batch is kept; it stays pending for the next commit.
        if (db_.in_transaction()) step(kRollback);
        return false;
    }
    ++commits_;
    if (!pending_.empty()) ++batches_;
    committed_rows_ = rows;
    pending_.clear();
    history_dirty_ = false;
    return true;
}

bool ResultStore::load_rows(std::vector<ResultRow>& rows) {
    rows.clear();
    // The open checked that the batches hold as many rows as were recorded.
    if (is_open() && committed_rows_ == 0 && batches_ == 0) return true;
    SqliteStatement st = db_.prepare(sql_text(kSelectBatches));
    if (!st) return false;
    rows.reserve(static_cast<std::size_t>(committed_rows_ > 0 ? committed_rows_ : 0));
    bool ok = true;
    int step;
    sqlite3_int64 expected_id = 1;
    while ((step = st.step()) == SQLITE_ROW) {
        const sqlite3_int64 id = st.column_int(0);
        const std::string_view records = st.column_blob(1);
        const sqlite3_int64 count = st.column_int(2);
        if (id != expected_id++ || count <= 0 ||
            records.size() != static_cast<std::size_t>(count) * kRecordSize ||
            st.column_int(3) != batch_check(id, count, records)) {
            ok = false;
            break;
        }
        for (std::size_t at = 0; ok && at < records.size(); at += kRecordSize) {
            ResultRow row;
            ok = unpack_row(records.data() + at, row);
            rows.push_back(row);
        }
        if (!ok) break;
    }
    ok = ok && step == SQLITE_DONE && static_cast<long long>(rows.size()) == committed_rows_;
    if (!ok) rows.clear();
    return ok;
}

std::vector<ResultRow> ResultStore::load_rows() {
    std::vector<ResultRow> rows;
    load_rows(rows);
    return rows;
}

bool ResultStore::insert_row(const ResultRow& row) {
    if (!is_open()) return false;
    start_batch();
    pending_.push_back(row);
    return true;
}

bool ResultStore::complete_first_char(std::string_view ch) {
    if (!is_open()) return false;
    start_batch();
    if (!completed(ch)) add_to_history(ch);
    if (pending_.size() < static_cast<std::size_t>(kBatchRows) &&
        std::chrono::steady_clock::now() - batch_started_ < kBatchTime)
        return true;
    return commit();
}

bool ResultStore::completed(std::string_view ch) const {
    if (!ch.empty() && gbk_char_size(ch, 0) == ch.size() && completed_codes_.size() == 0x10000)
        return completed_codes_[gbk_code(ch)];
    return gbk_find(history_, ch) != std::string_view::npos;
}

void ResultStore::add_to_history(std::string_view ch) {
    history_ += ch;
    history_dirty_ = true;
    for (std::string_view c : gbk_chars(ch)) completed_codes_[gbk_code(c)] = true;
}

ResultList restore_result_list(std::string_view gbk_path, bool stored_run,
                               const std::function<void(int, int)>& progress,
                               std::string_view signature) {
    ResultList list;
    if (!stored_run) return list;
    ResultStore store;
    if (!store.open(gbk_path, signature)) return list;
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
