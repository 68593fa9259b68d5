#pragma once
// One key of one section of an INI profile file: GBK text, CR LF lines.
// Reading tolerates damaged files (unreadable lines are skipped); writing changes only the
// line of that key (or adds it) and keeps every other byte of the file as it was.
#include <string>
#include <string_view>

namespace lancheng {

// The value of key in section, or def when the file, the section or the key is absent.
// Section and key names compare without regard to ASCII letter case; blanks around names
// and values are ignored.
std::string ini_read(std::string_view path, std::string_view section, std::string_view key,
                     std::string_view def = {});

// Sets key in section, creating the file, its folder and the section as needed.
// False when the file cannot be written (the old file is then unchanged).
bool ini_write(std::string_view path, std::string_view section, std::string_view key,
               std::string_view value);

}  // namespace lancheng
