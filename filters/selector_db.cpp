/*
 * Builds, checks and reads the SQLite database of the two selectors. ensure_selector_db keeps a
 * file only when selector_db_sound finds the expected schema, sound pages and exactly the rows
 * that talent_rows and number_rows derive from the numerology tables. Otherwise it moves the file
 * aside, builds a fresh one in a temporary file inside one transaction, and places it only where
 * no file exists yet. The two row caches are computed once and serve both to fill a new database
 * and to verify an existing one. The readers call ensure_selector_db before every read, so they
 * always see a database that passed the check or was just made.
 */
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

// The same script creates new databases and, through sqlite_schema_of_script, gives the schema
// that existing files are compared with. Any change here makes every existing file fail the check
// and be rebuilt. The column "as" is quoted because AS is an SQL keyword.
const char8_t kSchema[] =
    u8"CREATE TABLE SchemaVersion (version INTEGER NOT NULL);"
    u8"INSERT INTO SchemaVersion (version) VALUES (1);"
    u8"CREATE TABLE SC (id INTEGER PRIMARY KEY, title TEXT(50), yy TEXT(255), jx TEXT(50),"
    u8" content TEXT, jcy TEXT, jx1 TEXT(50), cgy TEXT, jx2 TEXT(50), rjgx TEXT, jx3 TEXT(50),"
    u8" xg TEXT);"
    u8"CREATE TABLE N81 (id INTEGER PRIMARY KEY, num TEXT(50), yy TEXT(255), jx TEXT(255),"
    u8" \"as\" TEXT(255), content TEXT);";
// Eleven placeholders, one for each value of a talent_rows row, in the same column order.
const char8_t kInsertTalent[] =
    u8"INSERT INTO SC (title,yy,jx,content,jcy,jx1,cgy,jx2,rjgx,jx3,xg)"
    u8" VALUES (?,?,?,?,?,?,?,?,?,?,?)";
const char8_t kInsertNumber[] = u8"INSERT INTO N81 (num,yy,jx,\"as\",content) VALUES (?,?,?,?,?)";
const char8_t kSelectTalents[] = u8"SELECT title,jx FROM sc ORDER BY id";
const char8_t kSelectNumbers[] = u8"SELECT num,jx,yy,\"as\",content FROM n81 ORDER BY id";

std::string native(std::string_view gbk_path) {
    return native_path(gbk_path).string();
}

// The statement is reset before binding so that one prepared statement serves every row.
// Placeholders are 1-based, hence i + 1. The first failed bind stops the row and returns false.
bool insert(SqliteStatement& st, const std::vector<std::string>& gbk_values) {
    st.reset();
    for (std::size_t i = 0; i < gbk_values.size(); ++i)
        if (!bind_gbk_text(st, static_cast<int>(i + 1), gbk_values[i])) return false;
    return st.run();
}

// Text fields of the talent table start with the line break that separates them in the table.
std::string trimmed(std::string_view text) {
    // For example "\r\nabc\r\n" gives "abc". Breaks inside the text are kept, and a text made only
    // of CR and LF gives "".
    std::size_t a = 0, b = text.size();
    while (a < b && (text[a] == '\r' || text[a] == '\n')) ++a;
    while (b > a && (text[b - 1] == '\r' || text[b - 1] == '\n')) --b;
    return std::string(text.substr(a, b - a));
}

// The rows the database is made of, from the numerology tables, in table order: SC's columns
// title..xg, N81's num..content.
using Rows = std::vector<std::vector<std::string>>;
const Rows& talent_rows() {
    // The function-local static is built once, on the first call. Empty keys, such as the one
    // after a trailing comma in the list, are skipped. The last three columns, rjgx, jx3 and xg,
    // are always empty strings.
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
        // Exactly 81 rows, n = 1..81, in kInsertNumber's order: num, yy (short text), jx
        // (verdict), as (hint), content (long text).
        for (int n = 1; n <= 81; ++n) {
            const NumberEntry e = read_number_entry(n);
            out.push_back(
                {std::to_string(n), e.short_text, read_number_verdict(n), e.hint, e.long_text});
        }
        return out;
    }();
    return rows;
}

// These selects read every column in insert order, so holds_exactly can compare column c with
// value c of the expected row. The readers use the narrower selects above.
const char8_t kSelectAllTalents[] =
    u8"SELECT title,yy,jx,content,jcy,jx1,cgy,jx2,rjgx,jx3,xg FROM SC ORDER BY id";
const char8_t kSelectAllNumbers[] = u8"SELECT num,yy,jx,\"as\",content FROM N81 ORDER BY id";

// Both statements are prepared before any insert. The caller's transaction ensures that a false
// return commits nothing.
bool fill(const SqliteDatabase& db) {
    SqliteStatement talent = db.prepare(sql_text(kInsertTalent));
    SqliteStatement number = db.prepare(sql_text(kInsertNumber));
    if (!talent || !number) return false;
    for (const auto& row : talent_rows())
        if (!insert(talent, row)) return false;
    for (const auto& row : number_rows())
        if (!insert(number, row)) return false;
    return true;
}

// Fails when there are more rows than expected, any column differs, a step ends in anything but
// SQLITE_DONE, or there are fewer rows than expected. A statement that fails to prepare skips the
// loop and fails at the final check.
bool holds_exactly(const SqliteDatabase& db, const char8_t* select, const Rows& expected) {
    SqliteStatement st = db.prepare(sql_text(select));
    std::size_t n = 0;
    int step = SQLITE_DONE;
    while (st && (step = st.step()) == SQLITE_ROW) {
        if (n >= expected.size()) return false;
        const auto& want = expected[n++];
        for (std::size_t c = 0; c < want.size(); ++c)
            if (column_gbk_text(st, static_cast<int>(c)) != want[c]) return false;
    }
    return st && step == SQLITE_DONE && n == expected.size();
}

// Whether the file is the database this version makes: its schema, sound pages and exactly the
// rows of the numerology tables. A cut or damaged file, or another program's tables of the
// same names, fails (its verdicts must never be shown as ours).
bool selector_db_sound(std::string_view gbk_path) {
    // The expected schema text is derived from the script once per program run.
    static const std::string schema = sqlite_schema_of_script(sql_text(kSchema));
    SqliteDatabase db;
    // The checks short-circuit in order, so the row-by-row comparison runs only on a file that
    // opened and matched the schema and page check.
    return db.open(native(gbk_path), SQLITE_OPEN_READONLY) == SQLITE_OK &&
           sqlite_schema(db) == schema && sqlite_pages_sound(db) &&
           holds_exactly(db, kSelectAllTalents, talent_rows()) &&
           holds_exactly(db, kSelectAllNumbers, number_rows());
}

// Returns an empty vector when the database cannot be ensured or opened. The read callback turns
// the current row of the statement into one Row.
template <typename Row, typename Read>
std::vector<Row> read_rows(std::string_view gbk_path, const char8_t* select, Read read) {
    std::vector<Row> rows;
    if (!ensure_selector_db(gbk_path)) return rows;
    SqliteDatabase db;
    if (db.open(native(gbk_path), SQLITE_OPEN_READONLY) == SQLITE_OK) {
        SqliteStatement st = db.prepare(sql_text(select));
        while (st.next_row()) rows.push_back(read(st));
    }
    return rows;
}

}  // namespace

std::string selector_db_path() {
    return data_root() + std::string(kSelectorDbName);
}

bool ensure_selector_db(std::string_view gbk_path) {
    // Only a non-empty file is checked. When it is not sound, it must be moved aside before a new
    // one is built. An empty result with ENOENT means the file has already gone, so building
    // continues. Any other move failure gives up rather than overwrite the file.
    if (file_exists(gbk_path) && !is_empty_file(gbk_path)) {
        if (selector_db_sound(gbk_path)) return true;
        int error = 0;
        if (move_aside(gbk_path, error).empty() && error != ENOENT) return false;
    } else if (is_empty_file(gbk_path)) {
        remove_file(gbk_path);
    }
    // Building in a separate temporary file keeps a partly written database from ever appearing at
    // the final path.
    const std::string temp = unique_temp_path(gbk_path);
    bool ok;
    {
        SqliteDatabase db;
        ok = db.open(native(temp), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) == SQLITE_OK;
        SqliteTransaction transaction(db);
        // Each step runs only if the previous one succeeded. Commit happens only after the schema
        // and every row went in.
        ok = ok && transaction.begun() == SQLITE_OK && db.exec(sql_text(kSchema)) == SQLITE_OK &&
             fill(db) && transaction.commit() == SQLITE_OK;
    }
    // A failed build leaves no temporary file behind.
    if (!ok) {
        remove_file(temp);
        return false;
    }
    // Placed only where no file is yet: another start may have made it meanwhile.
    const int placed = place_new_file(temp, gbk_path);
    return placed == 0 || placed == EEXIST;
}

std::vector<TalentSelectorRow> read_talent_selector_rows(std::string_view gbk_path) {
    // Columns 0 and 1 of kSelectTalents: title and jx.
    return read_rows<TalentSelectorRow>(gbk_path, kSelectTalents, [](const SqliteStatement& st) {
        return TalentSelectorRow{column_gbk_text(st, 0), column_gbk_text(st, 1)};
    });
}

std::vector<NumberSelectorRow> read_number_selector_rows(std::string_view gbk_path) {
    return read_rows<NumberSelectorRow>(gbk_path, kSelectNumbers, [](const SqliteStatement& st) {
        auto text = [&st](int col) { return column_gbk_text(st, col); };
        return NumberSelectorRow{text(0), text(1), text(2), text(3), text(4)};
    });
}

// For example {"1", "3"} gives "1,3,", and an empty list gives "".
std::string selection_list(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& k : keys) out += k + ",";
    return out;
}

std::string number_detail_title(const NumberSelectorRow& row) {
    return "灵动数" + row.num + "的详细信息";
}

// br_to_crlf is applied to each part after its heading is prefixed, so a num of "5" starts the
// text with "【灵动数】5".
std::string number_detail_text(const NumberSelectorRow& row) {
    const std::string parts[] = {"【灵动数】" + row.num, "【凶吉】" + row.verdict,
                                 "【概论】" + row.summary, "【暗示】" + row.hints,
                                 "【详解】" + row.content};
    std::string out;
    for (const std::string& p : parts) out += br_to_crlf(p) + "\r\n\r\n";
    return out;
}

}  // namespace lancheng
