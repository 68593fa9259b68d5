/*
 * Reads the relation, relation-verdict and trait tables from embedded data by building text keys
 * from last digits. The relation and trait tables are searched afresh on each call. The verdict
 * table is split once into a static KeyedTable on first use and reused after that.
 */
#include "numerology/relation_table.h"

#include "numerology/table_text.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {

std::string_view relation_table_text() {
    return embedded_data("numerology/relation_table.txt");
}
std::string_view relation_verdict_table() {
    return embedded_data("numerology/relation_verdicts.txt");
}
std::string_view trait_table_text() {
    return embedded_data("numerology/trait_table.txt");
}

namespace {
// For a = 3 and b = 7 the key is "|3|7|", so the two fields that follow it in the row are the text
// and the verdict.
std::string pair_key(int a, int b) {
    return "|" + std::to_string(a) + "|" + std::to_string(b) + "|";
}
}  // namespace

RelationEntry read_relation_entry(int person_digit, int outer_digit) {
    RelationEntry e;
    const auto f = fields_after_key(relation_table_text(), pair_key(person_digit, outer_digit), 2);
    // A line with fewer than two fields counts as absent, so both fields come back empty together.
    if (f.size() < 2) return e;
    e.text = f[0];
    e.verdict = f[1];
    return e;
}

std::string read_relation_verdict(int person_digit, int outer_digit) {
    // Built on the first call and kept; the key "3|7" is split at its bar and matched against two
    // consecutive cells.
    static const KeyedTable table(relation_verdict_table());
    const auto f =
        table.fields(std::to_string(person_digit) + "|" + std::to_string(outer_digit), 1);
    return f.empty() ? std::string() : std::string(f[0]);
}

std::string read_trait_text(int digit) {
    const std::string_view table = trait_table_text();
    const std::string key = "|" + std::to_string(digit) + "|";
    std::size_t pos = gbk_find(table, key);
    if (pos == std::string_view::npos) return {};
    pos += key.size();
    // The trait runs to the CRLF line end, or to the table's end when the last line has none.
    std::size_t end = gbk_find(table, "\r\n", pos);
    if (end == std::string_view::npos) end = table.size();
    return std::string(table.substr(pos, end - pos));
}

}  // namespace lancheng
