/*
 * Reads and writes the product's INI section of the settings file, storing booleans as "真"/"假" and
 * indices as decimal text. SettingsBatch collects entries in memory and writes them all with one
 * call on commit.
 */
#include "base/settings.h"

#include <charconv>

#include "base/data_directory.h"
#include "base/identity.h"
#include "platform/ini_file.h"

namespace lancheng {

std::string settings_read(std::string_view key, std::string_view def) {
    return ini_read(settings_file(), kProductName, key, def);
}

std::vector<std::optional<std::string>> settings_read_all(std::span<const std::string> keys) {
    return ini_read_all(settings_file(), kProductName, keys);
}

bool settings_write(std::string_view key, std::string_view value) {
    return ini_write(settings_file(), kProductName, key, value);
}

bool settings_read_checked(std::string_view key, bool current) {
    // A sentinel that cannot be a stored value tells "absent" from "present".
    const std::string value = settings_read(key, "\x01");
    if (value == "\x01") return current;
    // Any other stored text, including an empty value, reads as unchecked.
    return value == "真";
}

bool settings_write_checked(std::string_view key, bool checked) {
    return settings_write(key, checked ? "真" : "假");
}

int settings_read_index(std::string_view key, int def) {
    const std::string value = settings_read(key, "\x01");
    if (value == "\x01") return def;
    int index = 0;
    const char* first = value.data();
    const char* last = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(first, last, index);
    // An empty value, trailing text such as "3a", or a number out of int range all give 0, not
    // def.
    if (ec != std::errc{} || ptr != last) return 0;
    return index;
}

bool settings_write_index(std::string_view key, int index) {
    return settings_write(key, std::to_string(index));
}

void SettingsBatch::write(std::string_view key, std::string_view value) {
    entries_.push_back({std::string(key), std::string(value)});
}

void SettingsBatch::write_checked(std::string_view key, bool checked) {
    write(key, checked ? "真" : "假");
}

void SettingsBatch::write_index(std::string_view key, int index) {
    write(key, std::to_string(index));
}

bool SettingsBatch::commit() {
    // An empty batch succeeds without touching the file. The entries are cleared whether or not
    // the write worked, so a failed commit is not retried by a second call.
    const bool ok = entries_.empty() || ini_write_all(settings_file(), kProductName, entries_);
    entries_.clear();
    return ok;
}

}  // namespace lancheng
