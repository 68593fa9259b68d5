#pragma once
// The poetry favourites: the names saved from poetry naming with their score, the poem they came
// from, the excerpt holding their characters and the poem's text. Table "zxlist" of the SQLite
// file "shicizixuan.db" in the data subdirectory, made from the shipped example rows the first
// time it is opened and never overwritten after that. Every statement is prepared and takes
// its values as bound parameters; texts are kept as UTF-8 in the file and handed out as GBK.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite_db.h"

namespace lancheng {

inline constexpr std::string_view kPoetryFavouritesFileName = "shicizixuan.db";
// The longest text (in characters) the short text columns take.
inline constexpr int kPoetryTextColumnLimit = 50;

struct PoetryFavouriteRecord {
    int id = 0;
    std::string surname;
    std::string name;
    std::string score;
    std::string source;     // poet + "《 title 》"
    std::string excerpt;    // the poem line(s) holding the given-name characters
    std::string full_text;  // the cleaned poem, lines ending in CR LF

    friend bool operator==(const PoetryFavouriteRecord&, const PoetryFavouriteRecord&) = default;
};

// data subdirectory + "shicizixuan.db"
std::string poetry_favourites_path();

class PoetryFavourites {
  public:
    PoetryFavourites() = default;
    ~PoetryFavourites();
    PoetryFavourites(const PoetryFavourites&) = delete;
    PoetryFavourites& operator=(const PoetryFavourites&) = delete;

    // Opens the store at path, making it from the shipped rows first when no file (or a file of
    // 0 bytes) is there. A file that opens but is not a sound poetry store (another schema or
    // version, pages failing the quick check, not a database at all) is moved aside under
    // path + ".damaged-N" and a fresh store takes its place (notice() says so). False when no
    // store can be made or opened (failure() says why); a file that cannot be opened at all is
    // left where it is.
    bool open(std::string_view gbk_path);
    bool is_open() const { return db_.is_open(); }
    void close();
    // What the user is told about the opening (GBK): empty, or that a damaged store was moved
    // aside and where.
    const std::string& notice() const { return notice_; }
    // Why the last open or insert failed (GBK); empty after a success.
    const std::string& failure() const { return failure_; }

    // Rows marked as demonstration rows ("aaaaa" = "1"), in table order.
    std::vector<PoetryFavouriteRecord> demonstration_rows();
    // The user's rows of a surname (no demonstration mark), in table order.
    std::vector<PoetryFavouriteRecord> surname_rows(std::string_view surname);
    // Whether any row, of any surname, holds this name.
    bool contains_name(std::string_view name);
    // Adds a user row; the id is given by the store. The new id, or 0 when the row was not
    // stored (the store is closed or cannot be written, or surname, name, score, source or
    // excerpt is longer than the text columns take; failure() says which).
    int insert(const PoetryFavouriteRecord& record);
    std::optional<PoetryFavouriteRecord> read(int id);
    bool remove(int id);
    // Removes every row: all surnames and the demonstration rows.
    bool remove_all();

  private:
    std::vector<PoetryFavouriteRecord> select_rows(const std::string& sql, std::string_view bound);
    bool connect(const std::string& gbk_path, bool& damaged);

    SqliteDatabase db_;
    std::string path_, notice_, failure_;
};

// One row of the poetry favourites list as the poetry window shows it.
struct PoetryListRow {
    std::string number;  // "演示 n" or "自选 n"; empty in the separator row
    std::string name, score, source, excerpt;
    std::string full_text_cell;  // "▽双击查看" (empty in the separator row)
    int id = 0;                  // 0 in the separator row
};

// Demonstration rows numbered "演示 1", "演示 2", ..., an empty separator row when there was at
// least one, then the surname's rows numbered "自选 1", "自选 2", ...
std::vector<PoetryListRow> poetry_favourites_list(PoetryFavourites& store,
                                                  std::string_view surname);

enum class PoetrySave {
    added,    // stored in the poetry favourites
    present,  // some row already holds the name; nothing stored
    failed,   // the store could not take it
};

// Saving a name from poetry naming: the name always goes into the favourites file at
// favourites_path; the record is stored only when no row of any surname holds the name yet.
// On failure why gets the message (the list or the store that could not take the name, and
// the reason).
PoetrySave save_poetry_favourite(PoetryFavourites& store, std::string_view favourites_path,
                                 const PoetryFavouriteRecord& record, std::string* why = {});

}  // namespace lancheng
