#pragma once
// The dictionary's page of one character, built from our own tables: traditional form, every
// reading with its tone, simplified and Kangxi strokes, radical, element, whether it is a
// common surname, and its gloss and naming sense where our meaning table has them.
#include <string>
#include <string_view>

namespace lancheng {

struct DictionaryEntry {
    std::string character;
    bool known = false;  // our tables describe it (is_known_character)
    std::string traditional;
    std::string readings;  // tone-marked, joined by ","
    int simplified_strokes = -1;
    int kangxi_strokes = 0;
    std::string radical;  // empty when unknown
    std::string element;
    bool common_surname = false;
    std::string gloss;         // 字义; empty when the meaning table lacks the character
    std::string naming_sense;  // 寓意; empty outside the naming pools
};

// The first character of text (GBK) looked up; known is false for anything our tables lack.
DictionaryEntry dictionary_entry(std::string_view text);

// The radical of a GB2312 hanzi; empty when the table lacks it.
std::string lookup_radical(std::string_view ch);

// The number of characters the dictionary describes.
int dictionary_character_count();

// "新华字典(收录" + count + "个汉字)"
std::string dictionary_caption();

// The page of the entry (GB2312 HTML); a short note for an unknown character.
std::string dictionary_page_html(const DictionaryEntry& entry);

}  // namespace lancheng
