#pragma once
// What a character means: a short modern gloss (one to three senses, the sense used in names
// first) and, for the characters parents commonly give, the sense it lends a name. The table is
// our own text (data/chars/char_meanings.txt). Texts in and out are GBK; lookups are safe from
// any thread, the index is built once on first use.
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

struct CharMeaning {
    std::string gloss;         // 基本字义, senses separated by "；"
    std::string naming_sense;  // 寓意; empty for characters outside the naming pools
    bool unfortunate = false;  // its common senses are ill-omened or unfit for a name
};

// The meaning of one character; nullptr when the table lacks it.
const CharMeaning* lookup_meaning(std::string_view ch);

// The gloss and naming sense of ch, empty when the table lacks them.
std::string meaning_gloss(std::string_view ch);
std::string naming_sense(std::string_view ch);

// True when ch's gloss or naming sense holds word (whole GBK characters). An empty word
// holds nowhere.
bool meaning_holds(std::string_view ch, std::string_view word);

// True when some character of text holds word in its gloss or naming sense.
bool text_has_meaning(std::string_view text, std::string_view word);

// The characters of the table whose gloss or naming sense holds word, in table order.
std::vector<std::string> chars_with_meaning(std::string_view word);

// What the characters of a given name mean, one "字：寓意" line per character (its gloss when
// it has no naming sense; nothing for a character the table lacks); empty when none is known.
std::string given_name_senses(std::string_view given);

// The first character of text whose gloss marks it unfortunate, empty when none is.
std::string_view first_unfortunate_char(std::string_view text);

struct MeaningTableSizes {
    int glosses = 0;
    int naming_senses = 0;
    int unfortunate = 0;
};
MeaningTableSizes meaning_table_sizes();

}  // namespace lancheng
