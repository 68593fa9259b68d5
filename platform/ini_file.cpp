#include "platform/ini_file.h"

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

std::vector<Line> split_lines(std::string_view file) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < file.size()) {
        std::size_t nl = file.find('\n', pos);
        const std::size_t next = nl == std::string_view::npos ? file.size() : nl + 1;
        std::size_t stop = nl == std::string_view::npos ? file.size() : nl;
        if (stop > pos && file[stop - 1] == '\r') --stop;
        lines.push_back({file.substr(pos, stop - pos), pos, next});
        pos = next;
    }
    return lines;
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
    const std::size_t close = gbk_find(line, "]", 1);
    if (close == std::string_view::npos) return std::nullopt;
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
    return KeyValue{key, trim(line.substr(eq + 1))};
}

}  // namespace

std::string ini_read(std::string_view path, std::string_view section, std::string_view key,
                     std::string_view def) {
    std::string file;
    if (!read_file(path, file)) return std::string(def);
    bool inside = false;
    for (const Line& line : split_lines(file)) {
        if (auto name = section_name(line.text)) {
            inside = same_name(*name, section);
            continue;
        }
        if (!inside) continue;
        if (auto kv = key_value(line.text); kv && same_name(kv->key, key))
            return std::string(kv->value);
    }
    return std::string(def);
}

bool ini_write(std::string_view path, std::string_view section, std::string_view key,
               std::string_view value) {
    std::string file;
    read_file(path, file);
    const std::vector<Line> lines = split_lines(file);

    std::string entry;
    entry.append(key).append("=").append(value);

    bool inside = false;
    std::optional<std::size_t> section_end;  // offset after the last non-blank line of the section
    std::optional<Line> found;
    for (const Line& line : lines) {
        if (auto name = section_name(line.text)) {
            if (inside) break;  // only the first section of that name counts, as on reading
            inside = same_name(*name, section);
            if (inside) section_end = line.end;
            continue;
        }
        if (!inside) continue;
        if (!trim(line.text).empty()) section_end = line.end;
        if (auto kv = key_value(line.text); kv && same_name(kv->key, key)) {
            found = line;
            break;
        }
    }

    std::string out;
    if (found) {
        out.append(file, 0, found->begin);
        out += entry;
        out.append(file, found->begin + found->text.size(), std::string::npos);
    } else if (section_end) {
        const std::size_t at = *section_end;
        out.append(file, 0, at);
        // A section whose last line has no line end (a truncated file) needs one first.
        if (at > 0 && file[at - 1] != '\n') out += "\r\n";
        out += entry;
        out += "\r\n";
        out.append(file, at, std::string::npos);
    } else {
        out = file;
        if (!out.empty() && out.back() != '\n') out += "\r\n";
        out.append("[").append(section).append("]\r\n");
        out += entry;
        out += "\r\n";
    }

    const std::string dir = std::string(path.substr(0, path.rfind(kPathSeparator) + 1));
    if (!dir.empty()) make_directories(dir);
    return write_file(path, out);
}

}  // namespace lancheng
