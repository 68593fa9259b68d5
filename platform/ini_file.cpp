#include "platform/ini_file.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

struct Line {
    std::string_view text;  // without its line end
    std::size_t begin = 0;  // offset of the line in the file
    std::size_t end = 0;    // offset just past its line end
};

// Lines end in CR LF, LF or a lone CR (a file from an old editor); a byte-order mark before
// the first line is not part of it. A GBK trail byte is never CR or LF, so bytes suffice.
std::vector<Line> split_lines(std::string_view file) {
    std::vector<Line> lines;
    std::size_t pos = file.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < file.size()) {
        const std::size_t stop = file.find_first_of("\r\n", pos);
        if (stop == std::string_view::npos) {
            lines.push_back({file.substr(pos), pos, file.size()});
            break;
        }
        std::size_t next = stop + 1;
        if (file[stop] == '\r' && next < file.size() && file[next] == '\n') ++next;
        lines.push_back({file.substr(pos, stop - pos), pos, next});
        pos = next;
    }
    return lines;
}

// The line end of added lines: CR LF, or a lone CR in a file that has no LF at all (its lines
// would otherwise run together for the editor that wrote it).
std::string_view line_end_of(std::string_view file) {
    return file.find('\n') == std::string_view::npos && file.find('\r') != std::string_view::npos
               ? "\r"
               : "\r\n";
}

// A file cut off inside a character ends in a lone lead byte: that half character is no text.
std::string_view without_cut_character(std::string_view s) {
    std::size_t pos = 0, last = 0;
    while (pos < s.size()) {
        last = pos;
        pos += gbk_char_size(s, pos);
    }
    if (!s.empty() && pos - last == 1 && gbk_is_lead(static_cast<unsigned char>(s[last])))
        s.remove_suffix(1);
    return s;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\0'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Only single-byte letters fold; the bytes of a GBK pair compare exactly.
        if (gbk_is_lead(static_cast<unsigned char>(x)) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The name of a "[section]" line, or nothing when the line is not a section header.
std::optional<std::string_view> section_name(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    // A header whose "]" got lost still names its section (the rest of the line).
    const std::size_t close = gbk_find(line, "]", 1);
    if (close == std::string_view::npos) return trim(without_cut_character(line.substr(1)));
    return trim(line.substr(1, close - 1));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyValue> key_value(std::string_view line) {
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#') return std::nullopt;
    const std::size_t eq = gbk_find(line, "=");
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(line.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return KeyValue{key, trim(without_cut_character(line.substr(eq + 1)))};
}

}  // namespace

std::string ini_read(std::string_view path, std::string_view section, std::string_view key,
                     std::string_view def) {
    const std::string one(key);
    return ini_read_all(path, section, {&one, 1}).front().value_or(std::string(def));
}

std::vector<std::optional<std::string>> ini_read_all(std::string_view path,
                                                     std::string_view section,
                                                     std::span<const std::string> keys) {
    std::vector<std::optional<std::string>> values(keys.size());
    std::string file;
    if (!read_file(path, file)) return values;
    // Every section of that name is read; the first line of a key is the one.
    std::size_t left = keys.size();
    bool inside = false;
    for (const Line& line : split_lines(file)) {
        if (left == 0) break;
        if (auto name = section_name(line.text)) {
            inside = same_name(*name, section);
            continue;
        }
        if (!inside) continue;
        const auto kv = key_value(line.text);
        if (!kv) continue;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!values[i] && same_name(kv->key, keys[i])) {
                values[i] = std::string(kv->value);
                --left;
            }
    }
    return values;
}

bool ini_write(std::string_view path, std::string_view section, std::string_view key,
               std::string_view value) {
    const IniEntry entry{std::string(key), std::string(value)};
    return ini_write_all(path, section, {&entry, 1});
}

bool ini_write_all(std::string_view path, std::string_view section,
                   std::span<const IniEntry> entries) {
    std::string file;
    read_file(path, file);
    const std::vector<Line> lines = split_lines(file);
    const std::string_view line_end = line_end_of(file);

    // Only the first section of that name is written to; its first line of each key is the one.
    std::optional<std::size_t> section_end;  // offset after the last non-blank line of the section
    std::vector<std::optional<Line>> found(entries.size());
    bool inside = false;
    for (const Line& line : lines) {
        if (auto name = section_name(line.text)) {
            if (inside) break;
            inside = same_name(*name, section);
            if (inside) section_end = line.end;
            continue;
        }
        if (!inside) continue;
        if (!trim(line.text).empty()) section_end = line.end;
        const auto kv = key_value(line.text);
        if (!kv) continue;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!found[i] && same_name(kv->key, entries[i].key)) found[i] = line;
    }

    // The last value given for a key wins; keys are compared as on reading.
    auto superseded = [&](std::size_t i) {
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (same_name(entries[j].key, entries[i].key)) return true;
        return false;
    };
    struct Replacement {
        std::size_t begin, end;
        std::string text;
    };
    std::vector<Replacement> replacements;
    std::string added;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (superseded(i)) continue;
        const std::string text = entries[i].key + "=" + entries[i].value;
        if (found[i]) {
            replacements.push_back(
                {found[i]->begin, found[i]->begin + found[i]->text.size(), text});
        } else {
            added.append(text).append(line_end);
        }
    }
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.begin < b.begin; });

    std::string out;
    out.reserve(file.size() + added.size() + 64);
    std::size_t copied = 0;
    const std::size_t insert_at = section_end.value_or(file.size());
    auto copy_to = [&](std::size_t at) {
        for (const Replacement& r : replacements) {
            if (r.begin < copied || r.begin >= at) continue;
            out.append(file, copied, r.begin - copied);
            out += r.text;
            copied = r.end;
        }
        out.append(file, copied, at - copied);
        copied = at;
    };
    copy_to(insert_at);
    if (!added.empty()) {
        // A last line without its line end (a cut file) needs one first.
        if (insert_at > 0 && file[insert_at - 1] != '\n' && file[insert_at - 1] != '\r')
            out += line_end;
        if (!section_end) out.append("[").append(section).append("]").append(line_end);
        out += added;
    }
    copy_to(file.size());

    const std::string dir = std::string(path.substr(0, path.rfind(kPathSeparator) + 1));
    if (!dir.empty()) make_directories(dir);
    return write_file(path, out);
}

}  // namespace lancheng
