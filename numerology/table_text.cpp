#include "numerology/table_text.h"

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

}  // namespace lancheng
