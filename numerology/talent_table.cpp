/*
 * Reads three-talent records by key. The full table is searched on every call through
 * fields_after_key, while the verdict table is split once into a static KeyedTable and reused.
 */
#include "numerology/talent_table.h"

#include "numerology/table_text.h"
#include "platform/data_access.h"

namespace lancheng {

std::string_view talent_table_text() {
    return embedded_data("numerology/talent_table.txt");
}
std::string_view talent_verdict_table() {
    return embedded_data("numerology/talent_verdicts.txt");
}

TalentEntry read_talent_entry_in(std::string_view table, std::string_view talents) {
    TalentEntry e;
    // An empty combination would make the key "||", so it is refused before any search.
    if (talents.empty()) return e;
    const auto f = fields_after_key(table, "|" + std::string(talents) + "|", 7);
    // A record with fewer than seven fields counts as missing, so an entry is never half filled.
    if (f.size() < 7) return e;
    e.talent_text = f[0];
    e.talent_verdict = f[1];
    e.long_text = f[2];
    e.base_text = f[3];
    e.base_verdict = f[4];
    e.success_text = f[5];
    e.success_verdict = f[6];
    return e;
}

TalentEntry read_talent_entry(std::string_view talents) {
    return read_talent_entry_in(talent_table_text(), talents);
}

TalentVerdicts read_talent_verdicts(std::string_view talents) {
    TalentVerdicts v;
    if (talents.empty()) return v;
    // Built on the first use; later calls only look up the combination in its hash map.
    static const KeyedTable table(talent_verdict_table());
    const auto f = table.fields(talents, 3);
    // Fewer than three verdicts after the key leaves all three verdicts empty.
    if (f.size() < 3) return v;
    v.talent = f[0];
    v.base = f[1];
    v.success = f[2];
    return v;
}

}  // namespace lancheng
