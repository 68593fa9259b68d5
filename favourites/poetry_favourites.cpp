#include "favourites/poetry_favourites.h"

#include <sqlite3.h>

#include <filesystem>

#include "base/data_directory.h"
#include "favourites/favourites_store.h"
#include "platform/codepage.h"
#include "platform/data_access.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

const char* sql(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

constexpr int kPoetryStoreVersion = 1;

// The columns of the table in their order; "自选_生日", "bbbbb" ... "eeeee" are kept for the
// layout the list was designed with and are never read or written.
const char8_t kSchema[] =
    u8"CREATE TABLE zxlist (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    u8" 自选_姓氏 TEXT(50), 自选_生日 TEXT(50), 自选_名字 TEXT(50), 自选_评分 TEXT(50),"
    u8" 自选_来源诗词 TEXT(50), 自选_摘录 TEXT(50), 自选_全文 TEXT, aaaaa TEXT(50),"
    u8" bbbbb INTEGER, ccccc TEXT(50), ddddd TEXT(50), eeeee TEXT(50));";

const char8_t kColumns[] = u8"id,自选_姓氏,自选_名字,自选_评分,自选_来源诗词,自选_摘录,自选_全文";

const char8_t kInsertWithId[] =
    u8"INSERT INTO zxlist (id,自选_姓氏,自选_名字,自选_评分,自选_来源诗词,自选_摘录,自选_全文)"
    u8" VALUES (?,?,?,?,?,?,?)";
const char8_t kInsert[] =
    u8"INSERT INTO zxlist (自选_姓氏,自选_名字,自选_评分,自选_来源诗词,自选_摘录,自选_全文)"
    u8" VALUES (?,?,?,?,?,?)";

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view text) {
        if (db) sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &st_, nullptr);
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return st_ != nullptr; }
    sqlite3_stmt* get() const { return st_; }

    bool bind_gbk(int i, std::string_view gbk) {
        const std::string utf8 = to_utf8(gbk);
        return sqlite3_bind_text(st_, i, utf8.data(), static_cast<int>(utf8.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    bool bind_int(int i, int value) { return sqlite3_bind_int(st_, i, value) == SQLITE_OK; }
    std::string column_gbk(int i) const {
        const unsigned char* text = sqlite3_column_text(st_, i);
        if (!text) return {};
        return to_gbk(std::string_view(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(sqlite3_column_bytes(st_, i))));
    }

  private:
    sqlite3_stmt* st_ = nullptr;
};

bool bind_record(Statement& st, int first, const PoetryFavouriteRecord& r) {
    return st.bind_gbk(first, r.surname) && st.bind_gbk(first + 1, r.name) &&
           st.bind_gbk(first + 2, r.score) && st.bind_gbk(first + 3, r.source) &&
           st.bind_gbk(first + 4, r.excerpt) && st.bind_gbk(first + 5, r.full_text);
}

PoetryFavouriteRecord record_of(const Statement& st) {
    PoetryFavouriteRecord r;
    r.id = sqlite3_column_int(st.get(), 0);
    r.surname = st.column_gbk(1);
    r.name = st.column_gbk(2);
    r.score = st.column_gbk(3);
    r.source = st.column_gbk(4);
    r.excerpt = st.column_gbk(5);
    r.full_text = st.column_gbk(6);
    return r;
}

std::string select_sql(const char8_t* where) {
    return std::string("SELECT ") + sql(kColumns) + " FROM zxlist " + sql(where) + " ORDER BY id";
}

// The shipped example rows: id|surname|name|score|source|excerpt|lines separated by "/".
std::vector<PoetryFavouriteRecord> shipped_examples() {
    std::vector<PoetryFavouriteRecord> rows;
    for (const std::string& line :
         gbk_split(embedded_data("favourites/poetry_examples.txt"), "\n")) {
        std::string text = line;
        if (text.ends_with('\r')) text.pop_back();
        const std::vector<std::string> f = gbk_split(text, "|");
        if (f.size() != 7) continue;
        PoetryFavouriteRecord r;
        r.id = static_cast<int>(read_leading_number(f[0]));
        r.surname = f[1];
        r.name = f[2];
        r.score = f[3];
        r.source = f[4];
        r.excerpt = f[5];
        for (const std::string& poem_line : gbk_split(f[6], "/")) r.full_text += poem_line + "\r\n";
        rows.push_back(std::move(r));
    }
    return rows;
}

// Makes a new store beside the final path and moves it into place, so that the file at path
// is either a complete store or absent.
bool create_store(std::string_view gbk_path) {
    const std::string temp = std::string(gbk_path) + ".new";
    remove_file(temp);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(native_path(temp).string().c_str(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_exec(db, sql(kSchema), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        for (const PoetryFavouriteRecord& r : shipped_examples()) {
            Statement st(db, sql(kInsertWithId));
            ok = st && st.bind_int(1, r.id) && bind_record(st, 2, r) &&
                 sqlite3_step(st.get()) == SQLITE_DONE;
            if (!ok) break;
        }
    }
    const std::string version = "PRAGMA user_version=" + std::to_string(kPoetryStoreVersion) + ";";
    ok = ok && sqlite3_exec(db, version.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    std::error_code ec;
    if (ok) std::filesystem::rename(native_path(temp), native_path(gbk_path), ec);
    if (!ok || ec) {
        remove_file(temp);
        return false;
    }
    return true;
}

bool fits_text_column(std::string_view text) {
    return gbk_char_count(text) <= static_cast<std::size_t>(kPoetryTextColumnLimit);
}

}  // namespace

std::string poetry_favourites_path() {
    return data_subdirectory() + std::string(kPoetryFavouritesFileName);
}

PoetryFavourites::~PoetryFavourites() {
    close();
}

bool PoetryFavourites::open(std::string_view gbk_path) {
    if (db_) return true;
    const std::size_t slash = gbk_path.rfind(kPathSeparator);
    if (slash != std::string_view::npos) make_directories(gbk_path.substr(0, slash));
    if (!file_exists(gbk_path) && !create_store(gbk_path)) return false;
    if (sqlite3_open_v2(native_path(gbk_path).string().c_str(), &db_, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    bool is_store = false;
    {
        // Both statements are finalized before a close, or the close fails and keeps the file.
        Statement version(db_, "PRAGMA user_version");
        Statement table(db_, select_sql(u8"WHERE 0").c_str());
        is_store = version && sqlite3_step(version.get()) == SQLITE_ROW &&
                   sqlite3_column_int(version.get(), 0) >= 1 &&
                   sqlite3_column_int(version.get(), 0) <= kPoetryStoreVersion && table;
    }
    if (!is_store) {
        close();
        return false;
    }
    return true;
}

void PoetryFavourites::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::vector<PoetryFavouriteRecord> PoetryFavourites::select_rows(const char* text,
                                                                 std::string_view bound) {
    std::vector<PoetryFavouriteRecord> rows;
    Statement st(db_, text);
    if (!st) return rows;
    if (sqlite3_bind_parameter_count(st.get()) > 0) st.bind_gbk(1, bound);
    while (sqlite3_step(st.get()) == SQLITE_ROW) rows.push_back(record_of(st));
    return rows;
}

std::vector<PoetryFavouriteRecord> PoetryFavourites::demonstration_rows() {
    return select_rows(select_sql(u8"WHERE aaaaa='1'").c_str(), {});
}

std::vector<PoetryFavouriteRecord> PoetryFavourites::surname_rows(std::string_view surname) {
    return select_rows(select_sql(u8"WHERE 自选_姓氏=? AND aaaaa IS NULL").c_str(), surname);
}

bool PoetryFavourites::contains_name(std::string_view name) {
    Statement st(db_, sql(u8"SELECT 1 FROM zxlist WHERE 自选_名字=? LIMIT 1"));
    return st && st.bind_gbk(1, name) && sqlite3_step(st.get()) == SQLITE_ROW;
}

int PoetryFavourites::insert(const PoetryFavouriteRecord& record) {
    for (std::string_view text : {std::string_view(record.surname), std::string_view(record.name),
                                  std::string_view(record.score), std::string_view(record.source),
                                  std::string_view(record.excerpt)}) {
        if (!fits_text_column(text)) return 0;
    }
    Statement st(db_, sql(kInsert));
    if (!st || !bind_record(st, 1, record) || sqlite3_step(st.get()) != SQLITE_DONE) return 0;
    return static_cast<int>(sqlite3_last_insert_rowid(db_));
}

std::optional<PoetryFavouriteRecord> PoetryFavourites::read(int id) {
    Statement st(db_, select_sql(u8"WHERE id=?").c_str());
    if (!st || !st.bind_int(1, id) || sqlite3_step(st.get()) != SQLITE_ROW) return std::nullopt;
    return record_of(st);
}

bool PoetryFavourites::remove(int id) {
    Statement st(db_, "DELETE FROM zxlist WHERE id=?");
    return st && st.bind_int(1, id) && sqlite3_step(st.get()) == SQLITE_DONE;
}

bool PoetryFavourites::remove_all() {
    Statement st(db_, "DELETE FROM zxlist");
    return st && sqlite3_step(st.get()) == SQLITE_DONE;
}

std::vector<PoetryListRow> poetry_favourites_list(PoetryFavourites& store,
                                                  std::string_view surname) {
    std::vector<PoetryListRow> list;
    auto add = [&list](const PoetryFavouriteRecord& r, std::string number) {
        list.push_back(
            {std::move(number), r.name, r.score, r.source, r.excerpt, "▽双击查看", r.id});
    };
    int n = 0;
    for (const PoetryFavouriteRecord& r : store.demonstration_rows()) {
        add(r, "演示 " + std::to_string(++n));
    }
    if (n > 0) list.push_back({});
    n = 0;
    for (const PoetryFavouriteRecord& r : store.surname_rows(surname)) {
        add(r, "自选 " + std::to_string(++n));
    }
    return list;
}

PoetrySave save_poetry_favourite(PoetryFavourites& store, std::string_view favourites_path,
                                 const PoetryFavouriteRecord& record) {
    add_favourite(favourites_path, record.name);
    if (!store.is_open()) return PoetrySave::failed;
    if (store.contains_name(record.name)) return PoetrySave::present;
    return store.insert(record) > 0 ? PoetrySave::added : PoetrySave::failed;
}

}  // namespace lancheng
