#include "tools/poetry_corpus.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>

#include "base/data_directory.h"
#include "platform/data_access.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "platform/sqlite_checks.h"

#ifndef LANCHENG_POETRY_DB
#define LANCHENG_POETRY_DB ""
#endif
// Where an installed program keeps its data, relative to the program's folder (or absolute).
#ifndef LANCHENG_INSTALLED_DATA
#define LANCHENG_INSTALLED_DATA "../share/lancheng"
#endif

namespace lancheng {
namespace {

std::mutex& corpus_mutex() {
    static std::mutex m;
    return m;
}

std::string& chosen_path() {
    static std::string p;
    return p;
}

// The running program's folder, with its "/"; read once, as it stays where it is.
const std::string& program_directory() {
    static const std::string directory = [] {
        std::string buf(4096, '\0');
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
        if (n <= 0) return std::string();
        buf.resize(static_cast<std::size_t>(n));
        const auto slash = buf.rfind('/');
        return slash == std::string::npos ? std::string() : buf.substr(0, slash + 1);
    }();
    return directory;
}

// The one read-only connection and its statements, prepared once; reopened when the chosen
// path changes. Callers hold the mutex.
struct Connection {
    SqliteDatabase db;
    std::string path;
    bool damaged = false;  // the file at path failed its check: nothing is answered from it
    std::map<std::string, SqliteStatement, std::less<>> statements;
    void close() {
        statements.clear();
        db.close();
    }
    ~Connection() { close(); }
};

Connection& connection() {
    static Connection c;
    return c;
}

// What identifies one build of the file: its place, size, change time and inode. A copy that
// passed its check under this stamp is not checked again; any write to it changes the stamp.
std::string build_stamp(const std::string& path) {
    struct stat st;
    if (::stat(native_path(path).string().c_str(), &st) != 0) return {};
    return path + "|" + std::to_string(st.st_size) + "|" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + "|" + std::to_string(st.st_ino);
}

// Where a passed check is remembered: beside the file, or (an installed copy in a folder the
// user cannot write) in the data subdirectory, which is looked up only when needed.
std::string check_record(const std::string& path, int which) {
    return which == 0 ? path + ".checked" : data_subdirectory() + "poems.db.checked";
}

// The corpus is read-only and ours: its pages are checked once per build stamp, and a copy
// that fails is never answered from (it answered part of a poet's poems, or a poem less).
bool corpus_sound(const SqliteDatabase& db, const std::string& path) {
    const std::string stamp = build_stamp(path);
    for (int which = 0; which < 2 && !stamp.empty(); ++which) {
        std::string text;
        if (read_file(check_record(path, which), text) && text == stamp + "\n") return true;
    }
    if (!sqlite_pages_sound(db)) return false;
    for (int which = 0; which < 2 && !stamp.empty(); ++which)
        if (write_file(check_record(path, which), stamp + "\n")) break;
    return true;
}

// The open connection, or null without a sound database.
const SqliteDatabase* database_locked() {
    Connection& c = connection();
    const std::string path = poetry_database_path();
    if ((c.db.is_open() || c.damaged) && c.path == path) return c.db ? &c.db : nullptr;
    c.close();
    c.path = path;
    c.damaged = false;
    if (path.empty() || !file_exists(path)) return nullptr;
    if (c.db.open(native_path(path).string(), SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX) !=
        SQLITE_OK) {
        c.db.close();
        return nullptr;
    }
    // Nobody writes the corpus: one shared lock held from the first read spares a lock and a
    // change check on every statement.
    c.db.exec("PRAGMA locking_mode=EXCLUSIVE");
    if (!corpus_sound(c.db, path)) {
        c.db.close();
        c.damaged = true;
        return nullptr;
    }
    return &c.db;
}

// One use of the connection's statement for sql, prepared on its first use: reset and unbound
// when the use ends. Empty without a database.
class Statement {
  public:
    Statement(const SqliteDatabase* db, const char* sql) {
        if (!db) return;
        auto& cache = connection().statements;
        auto it = cache.find(std::string_view(sql));
        if (it == cache.end()) {
            SqliteStatement st = db->prepare(sql);
            if (!st) return;
            it = cache.emplace(sql, std::move(st)).first;
        }
        s_ = &it->second;
    }
    ~Statement() {
        if (s_) s_->reset();
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return s_ != nullptr; }
    SqliteStatement* operator->() const { return s_; }
    std::string text(int col) const { return std::string(s_->column_blob(col)); }

  private:
    SqliteStatement* s_ = nullptr;
};

std::vector<std::string> split_lines(std::string_view body) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= body.size()) {
        const auto p = body.find('\n', start);
        lines.emplace_back(body.substr(start, p == std::string_view::npos ? p : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return lines;
}

// Reads one character's index list, part by part as far as it is needed: (poem id, line number
// in the poem) pairs in ascending order, each a pair of varints (poem id delta, line number);
// every part holds whole pairs.
class PostingCursor {
  public:
    // parts stands on the row of the first part.
    explicit PostingCursor(SqliteStatement parts)
        : parts_(std::move(parts)), bytes_(parts_.column_blob(0)) {
        advance();
    }
    bool done() const { return done_; }
    std::uint32_t poem() const { return poem_; }
    std::uint32_t line() const { return line_; }
    void advance() {
        if (pos_ >= bytes_.size()) {
            bytes_ = parts_.next_row() ? parts_.column_blob(0) : std::string_view();
            pos_ = 0;
        }
        if (bytes_.empty()) {
            done_ = true;
            return;
        }
        poem_ += varint();
        line_ = varint();
    }
    // Moves to the first entry of a poem at or after id.
    void seek(std::uint32_t id) {
        while (!done_ && poem_ < id) advance();
    }
    // The line numbers of the current poem, in order; leaves the cursor on the next poem.
    void take_poem(std::vector<std::uint32_t>& lines) {
        lines.clear();
        const std::uint32_t id = poem_;
        while (!done_ && poem_ == id) {
            lines.push_back(line_);
            advance();
        }
    }

  private:
    std::uint32_t varint() {
        std::uint32_t v = 0;
        int shift = 0;
        while (pos_ < bytes_.size()) {
            const auto b = static_cast<unsigned char>(bytes_[pos_++]);
            v |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
            shift += 7;
        }
        return v;
    }

    SqliteStatement parts_;
    std::string_view bytes_;  // the current part
    std::size_t pos_ = 0;
    std::uint32_t poem_ = 0, line_ = 0;
    bool done_ = false;
};

std::optional<Poem> find_poem_locked(const SqliteDatabase* db, std::int64_t id) {
    Statement s(db, "SELECT poet, title, collection, body FROM poems WHERE id = ?");
    if (!s) return std::nullopt;
    s->bind_int(1, id);
    if (!s->next_row()) return std::nullopt;
    Poem p;
    p.id = id;
    p.author = s.text(0);
    p.title = s.text(1);
    p.collection = s.text(2);
    p.lines = split_lines(s.text(3));
    return p;
}

}  // namespace

namespace {

// Calls take(poet) for every poet of the compiled-in list, in order: a line each, without its
// line end, blank lines skipped. LF cannot be the trail byte of a GBK character, so a plain
// split is safe (and linear).
template <typename Take>
void for_each_listed_poet(Take take) {
    const std::string_view list = embedded_data("poetry/poets.txt");
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find('\n', start), list.size());
        std::string_view line = list.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) take(line);
        start = end + 1;
    }
}

}  // namespace

const std::vector<std::string>& poetry_poets() {
    static const std::vector<std::string> poets = [] {
        std::vector<std::string> out;
        for_each_listed_poet([&](std::string_view poet) { out.emplace_back(poet); });
        return out;
    }();
    return poets;
}

std::vector<std::string> search_poets(std::string_view text) {
    if (text.empty()) return poetry_poets();
    // The list is searched where it lies: a search copies only the poets it finds.
    std::vector<std::string> out;
    for_each_listed_poet([&](std::string_view poet) {
        if (gbk_find(poet, text) != std::string_view::npos) out.emplace_back(poet);
    });
    return out;
}

std::string poetry_database_path() {
    {
        const std::string& p = chosen_path();
        if (!p.empty()) return p;
    }
    // An installed program reads its own copy (beside it, or in the installed data folder);
    // a program in the build tree reads the build's.
    const std::string& program = program_directory();
    if (!program.empty()) {
        const std::string installed = LANCHENG_INSTALLED_DATA;
        const std::string data = installed.starts_with('/') ? installed : program + installed;
        for (const std::string& p : {program + "poems.db", data + "/poems.db"})
            if (file_exists(p)) return p;
    }
    return LANCHENG_POETRY_DB;
}

void set_poetry_database_path(std::string path) {
    std::lock_guard lock(corpus_mutex());
    chosen_path() = std::move(path);
}

bool poetry_corpus_available() {
    return poetry_poem_count() > 0;
}

std::string poetry_corpus_problem() {
    if (poetry_corpus_available()) return {};
    std::lock_guard lock(corpus_mutex());
    const Connection& c = connection();
    if (c.damaged) return "诗词库已损坏，请重新安装本软件：" + c.path;
    return "找不到诗词库：" + poetry_database_path();
}

std::int64_t poetry_poem_count() {
    std::lock_guard lock(corpus_mutex());
    Statement s(database_locked(), "SELECT value FROM meta WHERE key = 'poems'");
    return s && s->next_row() ? read_leading_number(s.text(0)) : 0;
}

std::int64_t poetry_poet_count() {
    std::lock_guard lock(corpus_mutex());
    // The poet index answers without reading the poems.
    Statement s(database_locked(), "SELECT COUNT(DISTINCT poet) FROM poems");
    return s && s->next_row() ? s->column_int(0) : 0;
}

std::string poetry_mode_explanation() {
    const std::int64_t poems = poetry_poem_count();
    if (poems == 0) return "诗词模式:从诗词中选字取名(诗词库暂不可用)";
    return "诗词模式:收录" + std::to_string(poetry_poet_count()) + "位诗人共" +
           std::to_string(poems) + "首诗词用于取名";
}

std::vector<PoemHeader> poems_of_poet(std::string_view poet) {
    std::vector<PoemHeader> out;
    if (poet.empty()) return out;
    std::lock_guard lock(corpus_mutex());
    Statement s(database_locked(), "SELECT id, title FROM poems WHERE poet = ? ORDER BY id");
    if (!s) return out;
    s->bind_blob(1, poet);
    while (s->next_row()) out.push_back({s->column_int(0), std::string(poet), s.text(1)});
    return out;
}

std::optional<Poem> find_poem(std::int64_t id) {
    std::lock_guard lock(corpus_mutex());
    return find_poem_locked(database_locked(), id);
}

std::vector<PoemSourceHit> find_poem_sources(std::string_view chars, std::size_t limit) {
    std::vector<PoemSourceHit> hits;
    std::vector<std::string> wanted;
    for (auto c : gbk_chars(chars))
        if (c.size() == 2 && c != "　" &&
            std::find(wanted.begin(), wanted.end(), c) == wanted.end())
            wanted.emplace_back(c);
    if (wanted.empty()) return hits;

    std::lock_guard lock(corpus_mutex());
    const SqliteDatabase* db = database_locked();
    if (!db) return hits;
    // The lists of common characters run to hundreds of kilobytes; each is read part by part,
    // only as far as the lookup goes.
    std::vector<std::pair<std::int64_t, SqliteStatement>> lists;
    for (const std::string& c : wanted) {
        SqliteStatement parts =
            db->prepare("SELECT lines, size FROM char_index WHERE ch = ? ORDER BY part");
        if (!parts.bind_blob(1, c) || !parts.next_row()) return hits;  // no poem holds it
        const std::int64_t size = parts.column_int(1);
        lists.emplace_back(size, std::move(parts));
    }
    // The rarest character leads; the others follow it poem by poem.
    std::stable_sort(lists.begin(), lists.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PostingCursor> cursors;
    cursors.reserve(lists.size());
    for (auto& l : lists) cursors.emplace_back(std::move(l.second));

    // One pass in poem order (famous first). A poem whose lines hold every character is a hit;
    // it belongs to the one-line group when one line holds them all. The pass ends once the
    // one-line group is full; the spread group keeps only as many as could still be shown.
    struct Found {
        std::uint32_t id;
        std::vector<std::uint32_t> lines;
    };
    std::vector<Found> same, spread;
    std::vector<std::vector<std::uint32_t>> lines_of(cursors.size());
    std::vector<std::uint32_t> common, next;
    while (!cursors[0].done() && !(limit && same.size() >= limit)) {
        const std::uint32_t id = cursors[0].poem();
        bool everywhere = true;
        for (std::size_t k = 1; k < cursors.size() && everywhere; ++k) {
            cursors[k].seek(id);
            everywhere = !cursors[k].done() && cursors[k].poem() == id;
        }
        if (!everywhere) {
            cursors[0].seek(id + 1);
            continue;
        }
        for (std::size_t k = 0; k < cursors.size(); ++k) cursors[k].take_poem(lines_of[k]);
        common = lines_of[0];
        for (std::size_t k = 1; k < cursors.size() && !common.empty(); ++k) {
            next.clear();
            std::set_intersection(common.begin(), common.end(), lines_of[k].begin(),
                                  lines_of[k].end(), std::back_inserter(next));
            common.swap(next);
        }
        if (!common.empty()) {
            same.push_back({id, common});
        } else if (!limit || spread.size() < limit) {
            // The first line holding each character.
            std::vector<std::uint32_t> first;
            for (const auto& l : lines_of) first.push_back(l.front());
            std::sort(first.begin(), first.end());
            first.erase(std::unique(first.begin(), first.end()), first.end());
            spread.push_back({id, std::move(first)});
        }
    }

    auto add = [&](const Found& f, bool same_line) {
        if (limit && hits.size() >= limit) return;
        auto poem = find_poem_locked(db, f.id);
        if (!poem) return;
        PoemSourceHit hit{f.id, poem->author, poem->title, {}, same_line};
        for (auto n : f.lines)
            if (n < poem->lines.size()) hit.lines.push_back(poem->lines[n]);
        hits.push_back(std::move(hit));
    };
    for (const auto& f : same) add(f, true);
    for (const auto& f : spread) add(f, false);
    return hits;
}

}  // namespace lancheng
