#pragma once
// The settings file: one INI section named after the product, values as text.
#include <string>
#include <string_view>

namespace lancheng {

// The value of key, or def when the key is absent.
std::string settings_read(std::string_view key, std::string_view def = {});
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

}  // namespace lancheng
