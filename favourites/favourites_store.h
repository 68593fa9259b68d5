#pragma once
// The favourites list of one surname and sex: a GBK text file in the data subdirectory holding
// one full name a line (CR LF; a hand-edited file with LF ends reads the same), in the order the
// names were added. There is no copy in memory: every change reads the file, changes it and
// writes it back whole, through a temporary file that replaces the old one, so an interrupted
// write never leaves half a list. Changes hold a lock on the file (see FileLock), so two
// writers at once, the window and the command line included, never lose each other's names.
// A file that is there but cannot be read is never written over.
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

enum class FavouriteAdd {
    added,    // the name was appended
    present,  // a line equal to the name was there already; nothing changed
    failed,   // the name is empty or holds a control character, or the file could not be read
              // or written
};

// The names of the file at path; a missing file is an empty list. False when the file is there
// but cannot be read, with why set to the message ("无法读取自选列表 ...").
bool read_favourites(std::string_view path, std::vector<std::string>& names, std::string* why);
// The names for showing; an unreadable file shows as empty (decide nothing on it).
std::vector<std::string> load_favourites(std::string_view path);
// Appends name unless a line equals it (a line that merely contains it does not count).
// On failure why (when given) gets the message.
FavouriteAdd add_favourite(std::string_view path, std::string_view name, std::string* why = {});
// Removes every line equal to name, keeping the others in their order. False when the file
// cannot be read, or had to change and could not be written.
bool remove_favourite(std::string_view path, std::string_view name, std::string* why = {});
// Leaves an empty file. False when it cannot be written.
bool clear_favourites(std::string_view path, std::string* why = {});

// A name as a terminal or a page may show it: control characters (an escape sequence a
// hand-edited file carries, a tab) are written as "\xNN" instead of acting.
std::string printable_name(std::string_view name);

// The favourites of the naming inputs' surname and sex; the path is computed at each operation.
class FavouritesStore {
  public:
    FavouritesStore(std::string surname, bool male) : surname_(std::move(surname)), male_(male) {}

    std::string path() const;
    bool read(std::vector<std::string>& names, std::string* why) const {
        return read_favourites(path(), names, why);
    }
    std::vector<std::string> load() const { return load_favourites(path()); }
    FavouriteAdd add(std::string_view name, std::string* why = {}) const {
        return add_favourite(path(), name, why);
    }
    bool remove(std::string_view name, std::string* why = {}) const {
        return remove_favourite(path(), name, why);
    }
    bool clear(std::string* why = {}) const { return clear_favourites(path(), why); }
    const std::string& surname() const { return surname_; }

  private:
    std::string surname_;
    bool male_;
};

}  // namespace lancheng
