#include "tools/poetry_corpus.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <mutex>

#include "platform/data_access.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"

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

std::string program_directory() {
    std::string buf(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    buf.resize(static_cast<std::size_t>(n));
    const auto slash = buf.rfind('/');
    return slash == std::string::npos ? std::string() : buf.substr(0, slash + 1);
}

// The one read-only connection; reopened when the chosen path changes. Callers hold the mutex.
struct Connection {
    sqlite3* db = nullptr;
    std::string path;
    ~Connection() {
        if (db) sqlite3_close(db);
    }
};

sqlite3* database_locked() {
    static Connection c;
    const std::string path = poetry_database_path();
    if (c.db && c.path == path) return c.db;
    if (c.db) sqlite3_close(c.db);
    c.db = nullptr;
    c.path = path;
    if (path.empty() || !file_exists(path)) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(native_path(path).string().c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        if (db) sqlite3_close(db);
        return nullptr;
    }
    c.db = db;
    return db;
}

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &s_, nullptr);
    }
    ~Statement() {
        if (s_) sqlite3_finalize(s_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return s_ != nullptr; }
    void bind_text(int i, std::string_view t) {
        sqlite3_bind_blob(s_, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    void bind_int(int i, std::int64_t v) { sqlite3_bind_int64(s_, i, v); }
    bool step() { return sqlite3_step(s_) == SQLITE_ROW; }
    void reset() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    std::string text(int col) const {
        const void* p = sqlite3_column_blob(s_, col);
        return p ? std::string(static_cast<const char*>(p),
                               static_cast<std::size_t>(sqlite3_column_bytes(s_, col)))
                 : std::string();
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(s_, col); }

  private:
    sqlite3_stmt* s_ = nullptr;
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

// (poem id, line number in the poem), in ascending order.
struct LineRef {
    std::uint32_t poem = 0, line = 0;
    auto operator<=>(const LineRef&) const = default;
};

std::vector<LineRef> decode_postings(std::string_view bytes) {
    std::vector<LineRef> out;
    out.reserve(bytes.size() / 2);
    std::uint32_t poem = 0;
    std::size_t i = 0;
    auto next = [&]() {
        std::uint32_t v = 0;
        int shift = 0;
        while (i < bytes.size()) {
            const auto b = static_cast<unsigned char>(bytes[i++]);
            v |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
            shift += 7;
        }
        return v;
    };
    while (i < bytes.size()) {
        poem += next();
        out.push_back({poem, next()});
    }
    return out;
}

std::vector<std::uint32_t> poems_in(const std::vector<LineRef>& refs) {
    std::vector<std::uint32_t> poems;
    for (const auto& r : refs)
        if (poems.empty() || poems.back() != r.poem) poems.push_back(r.poem);
    return poems;
}

std::optional<Poem> find_poem_locked(sqlite3* db, std::int64_t id) {
    Statement s(db, "SELECT poet, title, collection, body FROM poems WHERE id = ?");
    if (!s) return std::nullopt;
    s.bind_int(1, id);
    if (!s.step()) return std::nullopt;
    Poem p;
    p.id = id;
    p.author = s.text(0);
    p.title = s.text(1);
    p.collection = s.text(2);
    p.lines = split_lines(s.text(3));
    return p;
}

}  // namespace

const std::vector<std::string>& poetry_poets() {
    static const std::vector<std::string> poets = [] {
        std::vector<std::string> out;
        // LF cannot be the trail byte of a GBK character, so a plain split is safe (and linear).
        for (auto line : split_lines(embedded_data("poetry/poets.txt"))) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) out.push_back(std::move(line));
        }
        return out;
    }();
    return poets;
}

std::vector<std::string> search_poets(std::string_view text) {
    std::vector<std::string> out;
    for (const auto& p : poetry_poets())
        if (text.empty() || gbk_find(p, text) != std::string_view::npos) out.push_back(p);
    return out;
}

std::string poetry_database_path() {
    {
        const std::string& p = chosen_path();
        if (!p.empty()) return p;
    }
    // An installed program reads its own copy (beside it, or in the installed data folder);
    // a program in the build tree reads the build's.
    const std::string program = program_directory();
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

std::int64_t poetry_poem_count() {
    std::lock_guard lock(corpus_mutex());
    Statement s(database_locked(), "SELECT value FROM meta WHERE key = 'poems'");
    return s && s.step() ? read_leading_number(s.text(0)) : 0;
}

std::vector<PoemHeader> poems_of_poet(std::string_view poet) {
    std::vector<PoemHeader> out;
    if (poet.empty()) return out;
    std::lock_guard lock(corpus_mutex());
    Statement s(database_locked(), "SELECT id, title FROM poems WHERE poet = ? ORDER BY id");
    if (!s) return out;
    s.bind_text(1, poet);
    while (s.step()) out.push_back({s.integer(0), std::string(poet), s.text(1)});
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
    sqlite3* db = database_locked();
    std::vector<std::vector<LineRef>> lists;
    {
        Statement s(db, "SELECT lines FROM char_index WHERE ch = ?");
        if (!s) return hits;
        for (const auto& c : wanted) {
            s.bind_text(1, c);
            if (!s.step()) return hits;  // a character no poem holds
            lists.push_back(decode_postings(s.text(0)));
            s.reset();
        }
    }

    // Lines that hold every character, and poems that hold every character somewhere.
    std::vector<std::size_t> order(lists.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](auto a, auto b) { return lists[a].size() < lists[b].size(); });
    std::vector<LineRef> same = lists[order[0]];
    std::vector<std::uint32_t> spread = poems_in(lists[order[0]]);
    for (std::size_t k = 1; k < order.size(); ++k) {
        const auto& other = lists[order[k]];
        std::vector<LineRef> s2;
        std::set_intersection(same.begin(), same.end(), other.begin(), other.end(),
                              std::back_inserter(s2));
        same.swap(s2);
        const auto other_poems = poems_in(other);
        std::vector<std::uint32_t> p2;
        std::set_intersection(spread.begin(), spread.end(), other_poems.begin(), other_poems.end(),
                              std::back_inserter(p2));
        spread.swap(p2);
    }
    const std::vector<std::uint32_t> same_poems = poems_in(same);
    std::vector<std::uint32_t> other_poems;
    std::set_difference(spread.begin(), spread.end(), same_poems.begin(), same_poems.end(),
                        std::back_inserter(other_poems));

    auto add = [&](std::uint32_t id, bool same_line) {
        if (limit && hits.size() >= limit) return false;
        auto poem = find_poem_locked(db, id);
        if (!poem) return true;
        std::vector<std::uint32_t> line_numbers;
        if (same_line) {
            auto it = std::lower_bound(same.begin(), same.end(), LineRef{id, 0});
            for (; it != same.end() && it->poem == id; ++it) line_numbers.push_back(it->line);
        } else {
            // The first line holding each character.
            for (const auto& list : lists) {
                auto it = std::lower_bound(list.begin(), list.end(), LineRef{id, 0});
                if (it != list.end() && it->poem == id) line_numbers.push_back(it->line);
            }
            std::sort(line_numbers.begin(), line_numbers.end());
            line_numbers.erase(std::unique(line_numbers.begin(), line_numbers.end()),
                               line_numbers.end());
        }
        PoemSourceHit hit{id, poem->author, poem->title, {}, same_line};
        for (auto n : line_numbers)
            if (n < poem->lines.size()) hit.lines.push_back(poem->lines[n]);
        hits.push_back(std::move(hit));
        return true;
    };
    for (auto id : same_poems)
        if (!add(id, true)) return hits;
    for (auto id : other_poems)
        if (!add(id, false)) return hits;
    return hits;
}

}  // namespace lancheng
