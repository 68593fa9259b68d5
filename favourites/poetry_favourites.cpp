#include "favourites/poetry_favourites.h"

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>

#include "base/data_directory.h"
#include "favourites/favourites_store.h"
#include "platform/codepage.h"
#include "platform/data_access.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "platform/sqlite_checks.h"

namespace lancheng {
namespace {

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

bool bind_record(SqliteStatement& st, int first, const PoetryFavouriteRecord& r) {
    int i = first;
    for (const std::string* text :
         {&r.surname, &r.name, &r.score, &r.source, &r.excerpt, &r.full_text})
        if (!bind_gbk_text(st, i++, *text)) return false;
    return true;
}

PoetryFavouriteRecord record_of(const SqliteStatement& st) {
    PoetryFavouriteRecord r;
    r.id = static_cast<int>(st.column_int(0));
    int col = 1;
    for (std::string* text : {&r.surname, &r.name, &r.score, &r.source, &r.excerpt, &r.full_text})
        *text = column_gbk_text(st, col++);
    return r;
}

std::string select_sql(const char8_t* where) {
    // Appended piece by piece: GCC 12 takes a literal + string chain here for an overflow.
    std::string sql = "SELECT ";
    sql += sql_text(kColumns);
    sql += " FROM zxlist ";
    sql += sql_text(where);
    sql += " ORDER BY id";
    return sql;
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

// Makes a new store beside the final path, under a name no other process uses, and moves it
// into place unless a store is there by then: the file at path is either a complete store or
// absent, and two processes making it at once both use the one placed first. 0 when a store
// is there, else the error of the file system (or -1 with failure set from SQLite).
int create_store(std::string_view gbk_path, std::string& failure) {
    const std::string temp = unique_temp_path(gbk_path);
    SqliteDatabase db;
    int code = db.open(native_path(temp).string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    auto run = [&code, &db](const std::string& text) {
        if (code == SQLITE_OK) code = db.exec(text);
    };
    // Left open after a failure, so that SQLite's own text of it can still be read; the close
    // rolls it back.
    run("BEGIN;");
    run(sql_text(kSchema));
    for (const PoetryFavouriteRecord& r : shipped_examples()) {
        if (code != SQLITE_OK) break;
        SqliteStatement st = db.prepare(sql_text(kInsertWithId));
        code =
            st.bind_int(1, r.id) && bind_record(st, 2, r) && st.run() ? SQLITE_OK : db.error_code();
    }
    run("PRAGMA user_version=" + std::to_string(kPoetryStoreVersion) + ";");
    run("COMMIT;");
    if (code != SQLITE_OK) failure = sqlite_failure_message(db, code);
    if (db.close() != SQLITE_OK && code == SQLITE_OK) code = SQLITE_IOERR;
    if (code != SQLITE_OK) {
        if (failure.empty()) failure = sqlite_failure_message(code);
        remove_file(temp);
        return -1;
    }
    const int placed = place_new_file(temp, gbk_path);
    if (placed != 0 && placed != EEXIST) {
        failure = file_error_message(placed);
        return placed;
    }
    return 0;
}

const std::string& expected_schema() {
    static const std::string schema = sqlite_schema_of_script(sql_text(kSchema));
    return schema;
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
    if (is_open()) return true;
    path_ = std::string(gbk_path);
    notice_.clear();
    failure_.clear();
    const std::size_t slash = gbk_path.rfind(kPathSeparator);
    if (slash != std::string_view::npos) make_directories(gbk_path.substr(0, slash));
    // A file of 0 bytes is what an older version left when killed while making the store.
    if (is_empty_file(path_)) remove_file(path_);
    std::string why;
    if (!file_exists(path_) && create_store(path_, why) != 0) {
        failure_ = "无法建立诗词自选库 " + path_ + "：" + why;
        return false;
    }
    bool damaged = false;
    if (connect(path_, damaged)) return true;
    if (!damaged) return false;
    int error = 0;
    const std::string aside = move_aside(path_, error);
    if (aside.empty() && error != ENOENT) {
        failure_ = "诗词自选库已损坏，且无法移开：" + path_ + "：" + file_error_message(error);
        return false;
    }
    if (create_store(path_, why) != 0) {
        failure_ = "诗词自选库已损坏，且无法新建：" + path_ + "：" + why;
        return false;
    }
    if (!connect(path_, damaged)) return false;
    notice_ = aside.empty() ? "诗词自选库已损坏，已新建自选库"
                            : "诗词自选库已损坏，已移到 " + aside + "，并新建了自选库";
    return true;
}

// Opens the file and checks it; damaged is set when it opened but is not a sound store of
// this version (a file that cannot be opened at all, or is busy, is not called damaged).
bool PoetryFavourites::connect(const std::string& gbk_path, bool& damaged) {
    damaged = false;
    int code = db_.open(native_path(gbk_path).string(), SQLITE_OPEN_READWRITE);
    if (code == SQLITE_OK) {
        db_.busy_timeout(2000);
        // Reading the schema is the first read of the file: "not a database", "busy" or
        // "cannot read" show up here.
        const std::string schema = sqlite_schema(db_);
        code = db_.error_code();
        if (!schema.empty()) {
            SqliteStatement version = db_.prepare("PRAGMA user_version");
            const bool ours = schema == expected_schema() && version.next_row() &&
                              version.column_int(0) >= 1 &&
                              version.column_int(0) <= kPoetryStoreVersion;
            if (ours && sqlite_pages_sound(db_)) return true;
            damaged = true;
        } else {
            const int primary = code & 0xFF;
            damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
                      primary == SQLITE_OK;  // no tables at all: not a store
        }
    }
    failure_ = "无法打开诗词自选库 " + gbk_path + "：" +
               (damaged ? std::string("文件已损坏") : sqlite_failure_message(db_, code));
    close();
    return false;
}

void PoetryFavourites::close() {
    db_.close();
}

std::vector<PoetryFavouriteRecord> PoetryFavourites::select_rows(const std::string& text,
                                                                 std::string_view bound) {
    std::vector<PoetryFavouriteRecord> rows;
    SqliteStatement st = db_.prepare(text);
    if (st.parameter_count() > 0) bind_gbk_text(st, 1, bound);
    while (st.next_row()) rows.push_back(record_of(st));
    return rows;
}

std::vector<PoetryFavouriteRecord> PoetryFavourites::demonstration_rows() {
    return select_rows(select_sql(u8"WHERE aaaaa='1'"), {});
}

std::vector<PoetryFavouriteRecord> PoetryFavourites::surname_rows(std::string_view surname) {
    return select_rows(select_sql(u8"WHERE 自选_姓氏=? AND aaaaa IS NULL"), surname);
}

bool PoetryFavourites::contains_name(std::string_view name) {
    SqliteStatement st = db_.prepare(sql_text(u8"SELECT 1 FROM zxlist WHERE 自选_名字=? LIMIT 1"));
    return bind_gbk_text(st, 1, name) && st.next_row();
}

int PoetryFavourites::insert(const PoetryFavouriteRecord& record) {
    failure_.clear();
    if (!is_open()) {
        failure_ = "诗词自选库没有打开";
        return 0;
    }
    for (std::string_view text : {std::string_view(record.surname), std::string_view(record.name),
                                  std::string_view(record.score), std::string_view(record.source),
                                  std::string_view(record.excerpt)}) {
        if (!fits_text_column(text)) {
            failure_ = "姓氏、名字、评分、来源或摘录超过" + std::to_string(kPoetryTextColumnLimit) +
                       "个字";
            return 0;
        }
    }
    SqliteStatement st = db_.prepare(sql_text(kInsert));
    if (!bind_record(st, 1, record) || !st.run()) {
        failure_ =
            "无法写入诗词自选库 " + path_ + "：" + sqlite_failure_message(db_, db_.error_code());
        return 0;
    }
    return static_cast<int>(db_.last_insert_rowid());
}

std::optional<PoetryFavouriteRecord> PoetryFavourites::read(int id) {
    SqliteStatement st = db_.prepare(select_sql(u8"WHERE id=?"));
    if (!st.bind_int(1, id) || !st.next_row()) return std::nullopt;
    return record_of(st);
}

bool PoetryFavourites::remove(int id) {
    SqliteStatement st = db_.prepare("DELETE FROM zxlist WHERE id=?");
    return st.bind_int(1, id) && st.run();
}

bool PoetryFavourites::remove_all() {
    return db_.prepare("DELETE FROM zxlist").run();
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
                                 const PoetryFavouriteRecord& record, std::string* why) {
    if (add_favourite(favourites_path, record.name, why) == FavouriteAdd::failed)
        return PoetrySave::failed;
    if (!store.is_open()) {
        if (why) *why = store.failure().empty() ? "诗词自选库没有打开" : store.failure();
        return PoetrySave::failed;
    }
    if (store.contains_name(record.name)) return PoetrySave::present;
    if (store.insert(record) > 0) return PoetrySave::added;
    if (why) *why = store.failure();
    return PoetrySave::failed;
}

}  // namespace lancheng
