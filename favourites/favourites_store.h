#pragma once
// The favourites list of one surname and sex: a GBK text file in the data subdirectory holding
// one full name a line (CR LF), in the order the names were added. There is no copy in memory:
// every operation reads the file, changes it and writes it back whole, through a temporary file
// that replaces the old one, so an interrupted write never leaves half a list.
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

enum class FavouriteAdd {
    added,    // the name was appended
    present,  // a line equal to the name was there already; nothing changed
    failed,   // the name is empty or holds a line break, or the file could not be written
};

// The names of the file at path; a missing file is an empty list.
std::vector<std::string> load_favourites(std::string_view path);
// Appends name unless a line equals it (a line that merely contains it does not count).
FavouriteAdd add_favourite(std::string_view path, std::string_view name);
// Removes every line equal to name, keeping the others in their order. False when the file had
// to change and could not be written.
bool remove_favourite(std::string_view path, std::string_view name);
// Leaves an empty file. False when it cannot be written.
bool clear_favourites(std::string_view path);

// The favourites of the naming inputs' surname and sex; the path is computed at each operation.
class FavouritesStore {
  public:
    FavouritesStore(std::string surname, bool male) : surname_(std::move(surname)), male_(male) {}

    std::string path() const;
    std::vector<std::string> load() const { return load_favourites(path()); }
    FavouriteAdd add(std::string_view name) const { return add_favourite(path(), name); }
    bool remove(std::string_view name) const { return remove_favourite(path(), name); }
    bool clear() const { return clear_favourites(path()); }

  private:
    std::string surname_;
    bool male_;
};

}  // namespace lancheng
