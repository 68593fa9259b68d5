#include "filters/selector_db.h"

#include <sqlite3.h>

#include <cerrno>

#include "base/data_directory.h"
#include "generation/allowed_lists.h"
#include "numerology/number_table.h"
#include "numerology/talent_table.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "platform/sqlite_checks.h"

namespace lancheng {
namespace {

const char* sql(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

const char8_t kSchema[] =
    u8"CREATE TABLE SchemaVersion (version INTEGER NOT NULL);"
    u8"INSERT INTO SchemaVersion (version) VALUES (1);"
    u8"CREATE TABLE SC (id INTEGER PRIMARY KEY, title TEXT(50), yy TEXT(255), jx TEXT(50),"
    u8" content TEXT, jcy TEXT, jx1 TEXT(50), cgy TEXT, jx2 TEXT(50), rjgx TEXT, jx3 TEXT(50),"
    u8" xg TEXT);"
    u8"CREATE TABLE N81 (id INTEGER PRIMARY KEY, num TEXT(50), yy TEXT(255), jx TEXT(255),"
    u8" \"as\" TEXT(255), content TEXT);";
const char8_t kInsertTalent[] =
    u8"INSERT INTO SC (title,yy,jx,content,jcy,jx1,cgy,jx2,rjgx,jx3,xg)"
    u8" VALUES (?,?,?,?,?,?,?,?,?,?,?)";
const char8_t kInsertNumber[] = u8"INSERT INTO N81 (num,yy,jx,\"as\",content) VALUES (?,?,?,?,?)";
const char8_t kSelectTalents[] = u8"SELECT title,jx FROM sc ORDER BY id";
const char8_t kSelectNumbers[] = u8"SELECT num,jx,yy,\"as\",content FROM n81 ORDER BY id";

std::string native(std::string_view gbk_path) {
    return native_path(gbk_path).string();
}

class Statement {
  public:
    Statement(sqlite3* db, const char8_t* text) {
        if (sqlite3_prepare_v2(db, sql(text), -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return st_ != nullptr; }
    sqlite3_stmt* get() const { return st_; }

    bool insert(const std::vector<std::string>& gbk_values) {
        sqlite3_reset(st_);
        for (std::size_t i = 0; i < gbk_values.size(); ++i) {
            const std::string utf8 = to_utf8(gbk_values[i]);
            if (sqlite3_bind_text(st_, static_cast<int>(i + 1), utf8.data(),
                                  static_cast<int>(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
                return false;
        }
        return sqlite3_step(st_) == SQLITE_DONE;
    }
    std::string text(int column) const {
        const unsigned char* t = sqlite3_column_text(st_, column);
        if (!t) return {};
        return to_gbk(
            std::string_view(reinterpret_cast<const char*>(t),
                             static_cast<std::size_t>(sqlite3_column_bytes(st_, column))));
    }

  private:
    sqlite3_stmt* st_ = nullptr;
};

// Text fields of the talent table start with the line break that separates them in the table.
std::string trimmed(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && (text[a] == '\r' || text[a] == '\n')) ++a;
    while (b > a && (text[b - 1] == '\r' || text[b - 1] == '\n')) --b;
    return std::string(text.substr(a, b - a));
}

// The rows the database is made of, from the numerology tables, in table order: SC's columns
// title..xg, N81's num..content.
using Rows = std::vector<std::vector<std::string>>;
const Rows& talent_rows() {
    static const Rows rows = [] {
        Rows out;
        for (const std::string& key : gbk_split(all_talents_list(), ",")) {
            if (key.empty()) continue;
            const TalentEntry e = read_talent_entry(key);
            const TalentVerdicts v = read_talent_verdicts(key);
            out.push_back({key, trimmed(e.talent_text), v.talent, trimmed(e.long_text),
                           trimmed(e.base_text), v.base, trimmed(e.success_text), v.success, "", "",
                           ""});
        }
        return out;
    }();
    return rows;
}
const Rows& number_rows() {
    static const Rows rows = [] {
        Rows out;
        for (int n = 1; n <= 81; ++n) {
            const NumberEntry e = read_number_entry(n);
            out.push_back(
                {std::to_string(n), e.short_text, read_number_verdict(n), e.hint, e.long_text});
        }
        return out;
    }();
    return rows;
}

const char8_t kSelectAllTalents[] =
    u8"SELECT title,yy,jx,content,jcy,jx1,cgy,jx2,rjgx,jx3,xg FROM SC ORDER BY id";
const char8_t kSelectAllNumbers[] = u8"SELECT num,yy,jx,\"as\",content FROM N81 ORDER BY id";

bool fill(sqlite3* db) {
    Statement talent(db, kInsertTalent), number(db, kInsertNumber);
    if (!talent || !number) return false;
    for (const auto& row : talent_rows())
        if (!talent.insert(row)) return false;
    for (const auto& row : number_rows())
        if (!number.insert(row)) return false;
    return true;
}

bool holds_exactly(sqlite3* db, const char8_t* select, const Rows& expected) {
    Statement st(db, select);
    std::size_t n = 0;
    int step = SQLITE_DONE;
    while (st && (step = sqlite3_step(st.get())) == SQLITE_ROW) {
        if (n >= expected.size()) return false;
        const auto& want = expected[n++];
        for (std::size_t c = 0; c < want.size(); ++c)
            if (st.text(static_cast<int>(c)) != want[c]) return false;
    }
    return st && step == SQLITE_DONE && n == expected.size();
}

// Whether the file is the database this version makes: its schema, sound pages and exactly the
// rows of the numerology tables. A cut or damaged file, or another program's tables of the
// same names, fails (its verdicts must never be shown as ours).
bool selector_db_sound(std::string_view gbk_path) {
    static const std::string schema = sqlite_schema_of_script(sql(kSchema));
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open_v2(native(gbk_path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                        SQLITE_OK &&
                    sqlite_schema(db) == schema && sqlite_pages_sound(db) &&
                    holds_exactly(db, kSelectAllTalents, talent_rows()) &&
                    holds_exactly(db, kSelectAllNumbers, number_rows());
    sqlite3_close(db);
    return ok;
}

template <typename Row, typename Read>
std::vector<Row> read_rows(std::string_view gbk_path, const char8_t* select, Read read) {
    std::vector<Row> rows;
    if (!ensure_selector_db(gbk_path)) return rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(native(gbk_path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        Statement st(db, select);
        while (st && sqlite3_step(st.get()) == SQLITE_ROW) rows.push_back(read(st));
    }
    sqlite3_close(db);
    return rows;
}

std::string br_to_crlf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (i + 4 <= text.size() && text[i] == '<' && (text[i + 1] | 0x20) == 'b' &&
            (text[i + 2] | 0x20) == 'r' && text[i + 3] == '>') {
            out += "\r\n";
            i += 4;
            continue;
        }
        const std::size_t n = gbk_char_size(text, i);
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

std::string selector_db_path() {
    return data_root() + std::string(kSelectorDbName);
}

bool ensure_selector_db(std::string_view gbk_path) {
    if (file_exists(gbk_path) && !is_empty_file(gbk_path)) {
        if (selector_db_sound(gbk_path)) return true;
        int error = 0;
        if (move_aside(gbk_path, error).empty() && error != ENOENT) return false;
    } else if (is_empty_file(gbk_path)) {
        remove_file(gbk_path);
    }
    const std::string temp = unique_temp_path(gbk_path);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(native(temp).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, sql(kSchema), nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && fill(db);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok) {
        remove_file(temp);
        return false;
    }
    // Placed only where no file is yet: another start may have made it meanwhile.
    const int placed = place_new_file(temp, gbk_path);
    return placed == 0 || placed == EEXIST;
}

std::vector<TalentSelectorRow> read_talent_selector_rows(std::string_view gbk_path) {
    return read_rows<TalentSelectorRow>(gbk_path, kSelectTalents, [](const Statement& st) {
        return TalentSelectorRow{st.text(0), st.text(1)};
    });
}

std::vector<NumberSelectorRow> read_number_selector_rows(std::string_view gbk_path) {
    return read_rows<NumberSelectorRow>(gbk_path, kSelectNumbers, [](const Statement& st) {
        return NumberSelectorRow{st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)};
    });
}

std::string selection_list(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& k : keys) out += k + ",";
    return out;
}

std::string number_detail_title(const NumberSelectorRow& row) {
    return "灵动数" + row.num + "的详细信息";
}

std::string number_detail_text(const NumberSelectorRow& row) {
    const std::string parts[] = {"【灵动数】" + row.num, "【凶吉】" + row.verdict,
                                 "【概论】" + row.summary, "【暗示】" + row.hints,
                                 "【详解】" + row.content};
    std::string out;
    for (const std::string& p : parts) out += br_to_crlf(p) + "\r\n\r\n";
    return out;
}

}  // namespace lancheng
