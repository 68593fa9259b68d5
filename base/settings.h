#pragma once
// The settings file: one INI section named after the product, values as text.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_file.h"

namespace lancheng {

// The value of key, or def when the key is absent.
std::string settings_read(std::string_view key, std::string_view def = {});
// The values of many keys with one read of the settings file, in the order of keys; nothing
// for an absent key.
std::vector<std::optional<std::string>> settings_read_all(std::span<const std::string> keys);
// False when the settings file cannot be written.
bool settings_write(std::string_view key, std::string_view value);

// Checked states are stored as "真"/"假"; only the exact text "真" reads as checked.
// An absent key gives current.
bool settings_read_checked(std::string_view key, bool current);
bool settings_write_checked(std::string_view key, bool checked);

// List selections are stored as the 0-based index in decimal ("-1" for none). An absent key
// gives def; a value that is not a number gives 0.
int settings_read_index(std::string_view key, int def);
bool settings_write_index(std::string_view key, int index);

// Many keys written at once, with one read and one write of the settings file (a close that
// saves every box). Collect with the write functions, then commit; the file is untouched until
// commit, and a key written twice keeps its last value.
class SettingsBatch {
  public:
    void write(std::string_view key, std::string_view value);
    void write_checked(std::string_view key, bool checked);
    void write_index(std::string_view key, int index);
    std::size_t size() const { return entries_.size(); }
    // False when the settings file cannot be written. The batch is empty afterwards.
    bool commit();

  private:
    std::vector<IniEntry> entries_;
};

}  // namespace lancheng
