/*
 * Reads the shipped talent and number lists from embedded data and answers membership in them,
 * either by text search or through bit sets. list_contains wraps both the list and the key in
 * commas, so a key matches only a whole item. NumberSet and TalentSet turn the same lists into
 * bitsets once, so a number or a talent index is tested without scanning text. talent_index maps
 * three element characters to 0..124, and that index is what TalentSet stores and callers look up.
 */
#include "generation/allowed_lists.h"

#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// Trailing CR and LF are stripped so the last item of a list does not carry a line break that
// would keep it from matching.
std::string_view shipped_line(std::string_view name) {
    std::string_view text = embedded_data(name);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string_view auspicious_talents_list() {
    return shipped_line("generation/talents_auspicious.txt");
}
std::string_view all_talents_list() {
    return shipped_line("generation/talents_all.txt");
}
std::string_view all_numbers_list() {
    return shipped_line("generation/numbers_all.txt");
}

// Example: the list "1,11,21" becomes ",1,11,21," and the key "1" becomes ",1,", which matches
// only the whole first item and not the "1" inside "11" or "21".
bool list_contains(std::string_view list, std::string_view key) {
    std::string haystack;
    haystack.reserve(list.size() + 2);
    haystack += ',';
    haystack += list;
    haystack += ',';
    std::string needle;
    needle.reserve(key.size() + 2);
    needle += ',';
    needle += key;
    needle += ',';
    return gbk_find(haystack, needle) != std::string_view::npos;
}

int element_index(std::string_view element) {
    static constexpr std::string_view kElements[] = {"金", "木", "水", "火", "土"};
    for (int i = 0; i < 5; ++i) {
        if (element == kElements[i]) return i;
    }
    return -1;
}

// The size check assumes two bytes per element character. Example: 木火土 gives 1*25 + 3*5 + 4 = 34,
// and every valid result lies in 0..124.
int talent_index(std::string_view talents) {
    if (talents.size() != 6) return -1;
    const int a = element_index(talents.substr(0, 2));
    const int b = element_index(talents.substr(2, 2));
    const int c = element_index(talents.substr(4, 2));
    if (a < 0 || b < 0 || c < 0) return -1;
    return a * 25 + b * 5 + c;
}

NumberSet::NumberSet(std::string_view list) {
    for (const std::string& item : gbk_split(list, ",")) {
        // Only plain decimal keys can match a grid number written in decimal.
        if (item.empty() || item.size() > 4) continue;
        bool digits = true;
        for (char c : item) digits = digits && c >= '0' && c <= '9';
        // Leading zeros are refused, as text membership does: ",7," is not found in ",07,".
        if (!digits || (item.size() > 1 && item[0] == '0')) continue;
        // At most four digits, so stoi cannot overflow; values of kSize (1024) or above are
        // dropped.
        const int n = std::stoi(item);
        if (n < kSize) bits_.set(n);
    }
}

TalentSet::TalentSet(std::string_view list) {
    for (const std::string& item : gbk_split(list, ",")) {
        const int index = talent_index(item);
        // Items that are not three known elements, such as any containing 未, are skipped.
        if (index >= 0) bits_.set(index);
    }
}

}  // namespace lancheng
