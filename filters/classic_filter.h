#pragma once
// The classic filter: thins the classic result text (space-separated full names) by the
// conditions of one page, and inserts a generation character on page "按辈份取名".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "filters/filter_settings.h"

namespace lancheng {

// The names of a classic result text: CR LF removed, double spaces made single, split at
// spaces; empty items are dropped.
std::vector<std::string> classic_filter_items(std::string_view classic_text);

// Page "按辈份取名": puts the generation character into every name and removes duplicates,
// keeping the first. Two-character names (two_characters) get surname + c + given character
// when position is 2, name + c when it is 3; three-character names have their second (position
// 2) or third (position 3) character replaced by c. Without a character or position the names
// stay as they are.
std::vector<std::string> insert_generation_char(const std::vector<std::string>& items,
                                                std::string_view surname, bool two_characters,
                                                std::string_view generation_char, int position);

// Whether one classic item passes the settings' page. The classic filter tests only the groups
// whose box is on: an element group that is on with no element chosen drops every item, a
// pinyin box that is on with an empty text drops every item whose pinyin is not empty.
bool classic_item_passes(const FilterSettings& s, std::string_view item);

struct ClassicFilterResult {
    bool refused = false;  // compound surname: kCompoundSurnameMessage, nothing changed
    std::string text;      // the kept names, each followed by one space
    std::size_t kept = 0;
};

// The whole "确定" of the classic filter; progress gets the item number and the item count.
ClassicFilterResult apply_classic_filter(
    const FilterSettings& settings, std::string_view classic_text, std::string_view surname,
    bool two_characters, const std::function<void(std::size_t, std::size_t)>& progress = {});

}  // namespace lancheng
