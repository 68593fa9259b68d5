#include "numerology/table_text.h"

#include <string>

#include "platform/gbk_text.h"

namespace lancheng {

std::vector<std::string_view> fields_after_key(std::string_view table, std::string_view key,
                                               std::size_t count) {
    std::vector<std::string_view> fields;
    std::size_t pos = gbk_find(table, key);
    if (pos == std::string_view::npos) return fields;
    pos += key.size();
    // The key ends on a character boundary, so walking on by whole characters never takes the
    // trail byte of a GBK character for the "|" (0x7C) it may equal.
    std::size_t start = pos;
    while (fields.size() < count && pos < table.size()) {
        if (table[pos] == '|') {
            fields.push_back(table.substr(start, pos - start));
            start = ++pos;
        } else {
            pos += gbk_char_size(table, pos);
        }
    }
    return fields;
}

namespace {

// The texts between the "|" characters of s: n bars make n + 1 parts.
std::vector<std::string_view> split_at_bars(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); i += gbk_char_size(s, i)) {
        if (s[i] == '|') {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(s.substr(start));
    return parts;
}

}  // namespace

KeyedTable::KeyedTable(std::string_view table) : table_(table) {
    std::vector<std::string_view> parts = split_at_bars(table);
    // Only a text with a bar on both sides is a cell.
    if (parts.size() >= 2) cells_.assign(parts.begin() + 1, parts.end() - 1);
    for (std::size_t i = 0; i < cells_.size(); ++i)
        where_[cells_[i]].push_back(static_cast<std::uint32_t>(i));
}

std::vector<std::string_view> KeyedTable::fields(std::string_view key, std::size_t count) const {
    // A key ending in a lone lead byte would take the bar after it as its trail byte in a
    // search; that one is left to the search.
    std::size_t last = 0;
    for (std::size_t i = 0; i < key.size(); i += gbk_char_size(key, i)) last = i;
    if (!key.empty() && gbk_is_lead(static_cast<unsigned char>(key[last])) &&
        gbk_char_size(key, last) == 1)
        return fields_after_key(table_, "|" + std::string(key) + "|", count);

    const std::vector<std::string_view> parts = split_at_bars(key);
    const auto found = where_.find(parts.front());
    if (found == where_.end()) return {};
    for (const std::uint32_t first : found->second) {
        if (first + parts.size() > cells_.size()) break;
        bool match = true;
        for (std::size_t j = 1; j < parts.size() && match; ++j)
            match = cells_[first + j] == parts[j];
        if (!match) continue;
        const std::size_t from = first + parts.size();
        const std::size_t to = std::min(cells_.size(), from + count);
        return {cells_.begin() + static_cast<std::ptrdiff_t>(from),
                cells_.begin() + static_cast<std::ptrdiff_t>(to)};
    }
    return {};
}

}  // namespace lancheng
