// Build step: turns the compressed poem corpus (data/poetry/poems.tsv.xz, UTF-8 rows
// "id \t set \t author \t title \t line|line|...") into the read-only SQLite database the
// program opens. Texts are stored as GBK; the character index maps each two-byte character to
// the lines that hold it, as a byte string of varints: poem id delta, line number in the poem.
// A character's string is kept in numbered parts of whole entries, each small enough to sit in
// one page, so a lookup that needs only the first poems reads only the first parts.
//
// usage: poetry_db CORPUS.tsv.xz OUT.db
#include <iconv.h>
#include <lzma.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sqlite_db.h"

using lancheng::SqliteDatabase;
using lancheng::SqliteStatement;
using lancheng::SqliteTransaction;

namespace {

// The whole file is read into memory and decoded in 1 MiB chunks with no memory limit. Any return
// other than OK or STREAM_END throws.
std::string read_xz(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    std::string packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lzma_stream strm = LZMA_STREAM_INIT;
    if (lzma_stream_decoder(&strm, UINT64_MAX, 0) != LZMA_OK) throw std::runtime_error("lzma init");
    std::string out;
    std::vector<uint8_t> buf(1 << 20);
    strm.next_in = reinterpret_cast<const uint8_t*>(packed.data());
    strm.avail_in = packed.size();
    for (;;) {
        strm.next_out = buf.data();
        strm.avail_out = buf.size();
        lzma_ret r = lzma_code(&strm, LZMA_FINISH);
        out.append(reinterpret_cast<char*>(buf.data()), buf.size() - strm.avail_out);
        if (r == LZMA_STREAM_END) break;
        if (r != LZMA_OK) {
            lzma_end(&strm);
            throw std::runtime_error("corrupt corpus");
        }
    }
    lzma_end(&strm);
    return out;
}

// The null call resets the converter's shift state before each string. Any character outside GBK
// throws, which stops the build.
std::string to_gbk(iconv_t cd, const std::string& s) {
    std::string out(s.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(s.data());
    size_t in_left = s.size();
    char* o = out.data();
    size_t out_left = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &in_left, &o, &out_left) == static_cast<size_t>(-1))
        throw std::runtime_error("text outside GBK: " + s);
    out.resize(out.size() - out_left);
    return out;
}

// Seven bits per byte, low bits first, with the high bit set on every byte but the last: 300 gives
// 0xAC 0x02.
void put_varint(std::string& out, uint32_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Empty fields are kept: "a||b" gives "a", "", "b", and "" gives one empty string. That lets the
// column count check reject rows with missing tabs.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        parts.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return parts;
}

// DONE and ROW count as success here, so step results can go through the same check as exec.
void check(int rc, const SqliteDatabase& db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(db.error_message());
}

SqliteStatement prepare(const SqliteDatabase& db, const char* sql) {
    SqliteStatement st = db.prepare(sql);
    if (!st) throw std::runtime_error(db.error_message());
    return st;
}

// The most bytes of one part of a character's index string.
constexpr std::size_t kPartBytes = 900;

// last_poem is the poem id that the next delta is taken from. size is the total bytes over all
// parts and is stored on every row of the character.
struct Posting {
    uint32_t last_poem = 0;
    std::vector<std::string> parts;
    std::size_t size = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: poetry_db CORPUS.tsv.xz OUT.db\n");
        return 2;
    }
    try {
        const std::string tsv = read_xz(argv[1]);
        // The build writes to a temporary file and renames it at the end, so a failed build never
        // leaves a partial OUT.db; any earlier temporary file is removed first.
        const std::string tmp = std::string(argv[2]) + ".tmp";
        std::remove(tmp.c_str());
        SqliteDatabase db;
        if (db.open(tmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK)
            throw std::runtime_error("cannot create database");
        // Journaling and sync are off because a failed build throws away the temporary file
        // anyway.
        check(db.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA page_size=4096;"
                      "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID;"
                      "CREATE TABLE poems(id INTEGER PRIMARY KEY, poet BLOB NOT NULL,"
                      " title BLOB NOT NULL, collection BLOB NOT NULL, body BLOB NOT NULL);"
                      "CREATE TABLE char_index(ch BLOB NOT NULL, part INTEGER NOT NULL,"
                      " lines BLOB NOT NULL, size INTEGER NOT NULL, PRIMARY KEY (ch, part))"
                      " WITHOUT ROWID;"),
              db);
        SqliteTransaction transaction(db);
        check(transaction.begun(), db);
        SqliteStatement ins = prepare(db, "INSERT INTO poems VALUES(?,?,?,?,?)");
        iconv_t cd = iconv_open("GBK", "UTF-8");
        // A std::map, so char_index rows are inserted in ascending character order.
        std::map<uint16_t, Posting> index;
        long poems = 0, characters = 0;
        size_t pos = 0;
        // A final newline ends the loop cleanly, since pos then equals the size.
        while (pos < tsv.size()) {
            size_t end = tsv.find('\n', pos);
            if (end == std::string::npos) end = tsv.size();
            const std::string row = tsv.substr(pos, end - pos);
            pos = end + 1;
            auto f = split(row, '\t');
            if (f.size() != 5) throw std::runtime_error("bad row: " + row);
            // A non-numeric id makes stoul throw, which is reported by the handler below.
            const uint32_t id = static_cast<uint32_t>(std::stoul(f[0]));
            auto lines = split(f[4], '|');
            std::string body;
            for (size_t n = 0; n < lines.size(); ++n) {
                const std::string line = to_gbk(cd, lines[n]);
                if (n) body += '\n';
                body += line;
                // Each two-byte character once per line.
                std::vector<uint16_t> seen;
                for (size_t i = 0; i < line.size();) {
                    auto b = static_cast<unsigned char>(line[i]);
                    // ASCII bytes are skipped one at a time, as is a lead byte with nothing after
                    // it.
                    if (b < 0x80 || i + 1 >= line.size()) {
                        ++i;
                        continue;
                    }
                    uint16_t ch =
                        static_cast<uint16_t>(b << 8 | static_cast<unsigned char>(line[i + 1]));
                    i += 2;
                    // This counts every occurrence, including repeats on the same line, while the
                    // index gets one entry per line.
                    ++characters;
                    bool dup = false;
                    for (auto s : seen) dup = dup || s == ch;
                    if (dup) continue;
                    seen.push_back(ch);
                    Posting& p = index[ch];
                    std::string entry;
                    // The first entry's delta is the id itself, since last_poem starts at 0; a
                    // character in poems 5 and 12 stores deltas 5 and 7.
                    put_varint(entry, id - p.last_poem);
                    put_varint(entry, static_cast<uint32_t>(n));
                    p.last_poem = id;
                    // An entry never straddles two parts, so each part decodes on its own; a new
                    // part starts when adding the entry would pass 900 bytes.
                    if (p.parts.empty() || p.parts.back().size() + entry.size() > kPartBytes)
                        p.parts.emplace_back();
                    p.parts.back() += entry;
                    p.size += entry.size();
                }
            }
            const std::string poet = to_gbk(cd, f[2]), title = to_gbk(cd, f[3]),
                              set = to_gbk(cd, f[1]);
            // The columns are id, poet, title, collection, body, so the row's set field goes into
            // collection.
            ins.bind_int(1, id);
            ins.bind_blob(2, poet);
            ins.bind_blob(3, title);
            ins.bind_blob(4, set);
            ins.bind_blob(5, body);
            check(ins.step(), db);
            ins.reset();
            ++poems;
        }
        iconv_close(cd);

        SqliteStatement put = prepare(db, "INSERT INTO char_index VALUES(?,?,?,?)");
        for (const auto& [ch, p] : index) {
            // The high byte comes first, so the key is the character's original two GBK bytes.
            const char key[2] = {static_cast<char>(ch >> 8), static_cast<char>(ch & 0xff)};
            for (std::size_t part = 0; part < p.parts.size(); ++part) {
                put.bind_blob(1, std::string_view(key, 2));
                put.bind_int(2, static_cast<std::int64_t>(part));
                put.bind_blob_in_place(3, p.parts[part]);
                put.bind_int(4, static_cast<std::int64_t>(p.size));
                check(put.step(), db);
                put.reset();
            }
        }
        const std::string meta = "INSERT INTO meta VALUES('schema','2'),('poems','" +
                                 std::to_string(poems) + "'),('characters','" +
                                 std::to_string(characters) + "');";
        check(db.exec(meta + "CREATE INDEX poems_by_poet ON poems(poet, id, title);"), db);
        // ANALYZE runs after the commit, on the finished tables.
        check(transaction.commit(), db);
        check(db.exec("ANALYZE;"), db);
        // The statements are finalized first; closing a SQLite database with statements still open
        // fails.
        ins = {};
        put = {};
        check(db.close(), db);
        // The finished database takes the output name only once it has been fully closed.
        if (std::rename(tmp.c_str(), argv[2]) != 0)
            throw std::runtime_error("cannot move the database in place");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "poetry_db: %s\n", e.what());
        return 1;
    }
    return 0;
}
