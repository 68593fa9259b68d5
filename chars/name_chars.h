#pragma once
// Which characters a name may hold: Chinese characters that the stroke tables count. Every
// answer about a name (its grids, its score, its stored results) rests on those counts, so a
// text with anything else is refused rather than answered from zero strokes.
#include <string>
#include <string_view>

namespace lancheng {

// True for one two-byte GBK character of a Chinese-character area: GB2312 B0A1-F7FE, GBK/3
// 8140-A0FE, GBK/4 AA40-FEA0 (symbols, letters, full-width forms and user areas are not).
bool is_chinese_character(std::string_view ch);

// True for a Chinese character the stroke tables count: the one range of characters that
// scoring, the surname check, the character lookups, the dictionary and the stroke query accept.
bool is_known_character(std::string_view ch);

// How many GBK characters is_known_character() accepts.
int known_character_count();

// The first character of text that cannot stand in a name (not a Chinese character, or one
// without a Kangxi stroke count); empty when every character can. An empty text gives empty.
std::string_view first_unnameable_char(std::string_view text);

// The refusal for such a character: "「X」不在本软件的字库中，无法计算笔画" for a Chinese
// character the tables do not count, "“X”不是可以计算康熙笔画的汉字" for anything else (X shown
// as it is, or as its byte values when it is no character at all).
std::string unnameable_char_message(std::string_view ch);

}  // namespace lancheng
