#pragma once
// One key of one section of an INI profile file: GBK text, CR LF lines.
// Reading tolerates damaged files: unreadable lines are skipped, a byte-order mark, a header
// that lost its "]", LF or lone CR line ends and a half character at the end of a cut line are
// read as meant. Writing changes only the lines of the keys written (or adds them, with CR LF,
// or CR in a file of lone CRs) and keeps every other byte of the file as it was.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

// The value of key in section, or def when the file, the section or the key is absent.
// Section and key names compare without regard to ASCII letter case; blanks around names
// and values are ignored.
std::string ini_read(std::string_view path, std::string_view section, std::string_view key,
                     std::string_view def = {});

// The values of many keys of section with one read of the file, in the order of keys, each as
// ini_read finds it; nothing for a key that is absent (or when the file or section is).
std::vector<std::optional<std::string>> ini_read_all(std::string_view path,
                                                     std::string_view section,
                                                     std::span<const std::string> keys);

// Sets key in section, creating the file, its folder and the section as needed.
// False when the file cannot be written (the old file is then unchanged).
bool ini_write(std::string_view path, std::string_view section, std::string_view key,
               std::string_view value);

struct IniEntry {
    std::string key, value;
};

// Sets every key of entries in section with one read and one write of the file (the last
// value given for a key wins). False when the file cannot be written (it is then unchanged).
bool ini_write_all(std::string_view path, std::string_view section,
                   std::span<const IniEntry> entries);

}  // namespace lancheng
