#include "favourites/favourites_store.h"

#include <cstdio>

#include "base/working_files.h"
#include "platform/file_io.h"

namespace lancheng {
namespace {

// The lines of a file's text, empty ones included, each without its CR LF or LF (a line break
// byte is never part of a GBK character, so splitting bytes is safe). The item after the final
// line break is dropped when it is empty.
std::vector<std::string> text_lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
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

void set(std::string* why, std::string message) {
    if (why) *why = std::move(message);
}

// The lines of the file; false (why set) when it is there but cannot be read.
bool file_lines(std::string_view path, std::vector<std::string>& lines, std::string* why) {
    std::string text;
    int error = 0;
    if (read_file_checked(path, text, error) == FileRead::failed) {
        set(why, "无法读取自选列表 " + std::string(path) + "：" + file_error_message(error));
        return false;
    }
    lines = text_lines(text);
    return true;
}

// Writes the whole list, creating the data subdirectory first when it is missing.
bool write_lines(std::string_view path, const std::vector<std::string>& lines, std::string* why) {
    const std::size_t slash = path.rfind(kPathSeparator);
    if (slash != std::string_view::npos) make_directories(path.substr(0, slash));
    const int error = write_file_error(path, join_lines(lines));
    if (error != 0) {
        set(why, "无法写入自选列表 " + std::string(path) + "：" + file_error_message(error));
    }
    return error == 0;
}

// The lock of a list, taken with its folder made first (the lock file lives beside the list).
FileLock lock_list(std::string_view path) {
    const std::size_t slash = path.rfind(kPathSeparator);
    if (slash != std::string_view::npos) make_directories(path.substr(0, slash));
    return FileLock(path);
}

bool has_control_character(std::string_view name) {
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return true;
    }
    return false;
}

}  // namespace

bool read_favourites(std::string_view path, std::vector<std::string>& names, std::string* why) {
    names.clear();
    std::vector<std::string> lines;
    if (!file_lines(path, lines, why)) return false;
    for (std::string& line : lines) {
        if (!line.empty()) names.push_back(std::move(line));
    }
    return true;
}

std::vector<std::string> load_favourites(std::string_view path) {
    std::vector<std::string> names;
    read_favourites(path, names, nullptr);
    return names;
}

FavouriteAdd add_favourite(std::string_view path, std::string_view name, std::string* why) {
    // A line break would split the name in two; other control bytes act on a terminal.
    if (name.empty() || has_control_character(name)) {
        set(why, "名字为空或含有控制字符");
        return FavouriteAdd::failed;
    }
    const FileLock lock = lock_list(path);
    std::vector<std::string> lines;
    if (!file_lines(path, lines, why)) return FavouriteAdd::failed;
    for (const std::string& line : lines) {
        if (line == name) return FavouriteAdd::present;
    }
    lines.emplace_back(name);
    return write_lines(path, lines, why) ? FavouriteAdd::added : FavouriteAdd::failed;
}

bool remove_favourite(std::string_view path, std::string_view name, std::string* why) {
    const FileLock lock = lock_list(path);
    std::vector<std::string> lines;
    if (!file_lines(path, lines, why)) return false;
    const std::size_t before = lines.size();
    std::erase(lines, std::string(name));
    if (lines.size() == before) return true;
    return write_lines(path, lines, why);
}

bool clear_favourites(std::string_view path, std::string* why) {
    const FileLock lock = lock_list(path);
    return write_lines(path, {}, why);
}

std::string printable_name(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string FavouritesStore::path() const {
    return favourites_file_path(surname_, male_);
}

}  // namespace lancheng
