#include "favourites/favourites_store.h"

#include "base/working_files.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// The lines of the file, empty ones included (the last item after the final CR LF is dropped).
std::vector<std::string> file_lines(std::string_view path) {
    std::string text;
    if (!read_file(path, text) || text.empty()) return {};
    std::vector<std::string> lines = gbk_split(text, "\r\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Writes the whole list, creating the data subdirectory first when it is missing.
bool write_list(std::string_view path, std::string_view text) {
    const std::size_t slash = path.rfind(kPathSeparator);
    if (slash != std::string_view::npos) make_directories(path.substr(0, slash));
    return write_file(path, text);
}

bool has_line_break(std::string_view name) {
    return name.find('\r') != std::string_view::npos || name.find('\n') != std::string_view::npos;
}

}  // namespace

std::vector<std::string> load_favourites(std::string_view path) {
    std::vector<std::string> names;
    for (std::string& line : file_lines(path)) {
        if (!line.empty()) names.push_back(std::move(line));
    }
    return names;
}

FavouriteAdd add_favourite(std::string_view path, std::string_view name) {
    if (name.empty() || has_line_break(name)) return FavouriteAdd::failed;
    std::string text;
    read_file(path, text);
    for (const std::string& line : gbk_split(text, "\r\n")) {
        if (line == name) return FavouriteAdd::present;
    }
    // A file someone edited without a final line break still gets the name on a line of its own.
    if (!text.empty() && !text.ends_with("\r\n")) text += "\r\n";
    text += name;
    text += "\r\n";
    return write_list(path, text) ? FavouriteAdd::added : FavouriteAdd::failed;
}

bool remove_favourite(std::string_view path, std::string_view name) {
    std::vector<std::string> lines = file_lines(path);
    const std::size_t before = lines.size();
    std::erase(lines, std::string(name));
    if (lines.size() == before) return true;
    return write_list(path, join_lines(lines));
}

bool clear_favourites(std::string_view path) {
    return write_list(path, "");
}

std::string FavouritesStore::path() const {
    return favourites_file_path(surname_, male_);
}

}  // namespace lancheng
