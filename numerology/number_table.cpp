/*
 * Reads the shipped 81-number table and its verdict list. An entry's key is its number with the
 * separator on both sides, and four fields follow it. short_text_list_form trims an entry's short
 * text for display in a list.
 */
#include "numerology/number_table.h"

#include "numerology/table_text.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {

std::string_view number_table_text() {
    return embedded_data("numerology/number_table.txt");
}
std::string_view number_verdict_list() {
    return embedded_data("numerology/number_verdicts.txt");
}

NumberEntry read_number_entry_in(std::string_view table, int n, std::string_view sep) {
    NumberEntry e;
    // An empty separator gives an empty entry instead of searching for the bare number.
    if (sep.empty()) return e;
    // For example, n = 5 with the separator "|" searches for "|5|".
    const std::string key = std::string(sep) + std::to_string(n) + std::string(sep);
    const auto fields = fields_after_key(table, key, 4);
    if (fields.size() < 4) return e;
    e.short_text = fields[0];
    e.verdict = fields[1];
    e.hint = fields[2];
    e.long_text = fields[3];
    return e;
}

NumberEntry read_number_entry(int n, std::string_view key_separator) {
    return read_number_entry_in(number_table_text(), n, key_separator);
}

NumberEntry read_number_entry(int n) {
    return read_number_entry(n, "|");
}

std::string read_number_verdict(int n) {
    // The verdict list is indexed on the first call and reused after that; an unknown number gives
    // an empty string.
    static const KeyedTable table(number_verdict_list());
    const auto fields = table.fields(std::to_string(n), 1);
    return fields.empty() ? std::string() : std::string(fields[0]);
}

std::string short_text_list_form(std::string_view short_text) {
    // Removes kFemaleUnsuitedNote and the best-luck sentence, and then every full stop that is
    // left.
    std::string s = gbk_replace_all(short_text, kFemaleUnsuitedNote, "");
    s = gbk_replace_all(s, "此数为最大好运数。", "");
    return gbk_replace_all(s, "。", "");
}

}  // namespace lancheng
