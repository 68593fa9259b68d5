#pragma once
// The shipped poem corpus: the poet list, each poet's poems, poem texts and the character
// index that finds the lines a name comes from. All texts are GBK. The corpus is a read-only
// database made at build time; when it cannot be opened every query answers empty.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

struct PoemHeader {
    std::int64_t id = 0;
    std::string author, title;
};

struct Poem {
    std::int64_t id = 0;
    std::string author, title, collection;
    std::vector<std::string> lines;
};

// One poem found by its characters: the lines that hold them, in poem order. same_line is true
// when one line holds every character.
struct PoemSourceHit {
    std::int64_t id = 0;
    std::string author, title;
    std::vector<std::string> lines;
    bool same_line = false;
};

// The poet list, most famous first (李白, 白居易, 李清照, ...): compiled into the program, so it
// is there even without the database.
const std::vector<std::string>& poetry_poets();
// The poets whose name contains text (every poet for an empty text), in list order.
std::vector<std::string> search_poets(std::string_view text);

// Where the database is looked for: the path set by set_poetry_database_path, else "poems.db"
// beside the running program, else in the installed data folder (<prefix>/share/lancheng when
// the program is <prefix>/bin/...), else the build's copy.
std::string poetry_database_path();
void set_poetry_database_path(std::string path);
// True when the database opens, passes its check and holds poems. The check (SQLite's quick
// check of every page) runs once per build of the file (its size, change time and inode) and
// is remembered beside it, or in the data subdirectory when that folder cannot be written; a
// copy that fails is not read at all, so no query answers from a damaged copy.
bool poetry_corpus_available();
// Empty when the corpus is available; otherwise the message saying why ("诗词库已损坏..." for
// a copy that failed its check, "找不到诗词库..." for none).
std::string poetry_corpus_problem();

// A poet's poems, most famous first; empty for an unknown poet.
std::vector<PoemHeader> poems_of_poet(std::string_view poet);
// One poem by id.
std::optional<Poem> find_poem(std::int64_t id);

// Poems whose lines hold every character of chars (blanks and single-byte characters are
// ignored, repeats count once): poems where one line holds them all come first, then poems
// where they are spread over lines; within each group the famous poems first. At most limit
// hits (0: no limit). Empty for an empty text. Uses the character index, never a scan.
std::vector<PoemSourceHit> find_poem_sources(std::string_view chars, std::size_t limit = 20);

// Counts of the database: poems, index characters; 0 when it is missing.
std::int64_t poetry_poem_count();
// The poets who have poems in the database; 0 when it is missing.
std::int64_t poetry_poet_count();
// What the main window says of the poetry mode, with the counts of the database:
// "诗词模式:收录N位诗人共M首诗词用于取名".
std::string poetry_mode_explanation();

}  // namespace lancheng
