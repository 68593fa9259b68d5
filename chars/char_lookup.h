#pragma once
// Questions about one Chinese character, answered from the embedded tables. A character is one
// two-byte GBK unit; texts in and out are GBK. No lookup fails: an unknown character gives 0
// (Kangxi), -1 (simplified), "未" (element), itself (traditional) or the platform's reading.
// All lookups are safe to call from any thread; the indexes are built once on first use.
#include <string>
#include <string_view>

namespace lancheng {

// Kangxi stroke count as the naming convention counts it: the correction list first, then the
// two name tables, the GB2312 table and the element table's sections; 0 when none knows ch.
int lookup_kangxi_strokes(std::string_view ch);

// Modern stroke count of a GB2312 hanzi (from the first two bytes of ch); -1 outside the area,
// 0 for its five unassigned code points.
int lookup_simplified_strokes(std::string_view ch);

// "金", "木", "水", "火" or "土" from the element table of the container; "未" when unknown.
std::string lookup_element(std::string_view ch);
// The same from a table text of the element table's format.
std::string lookup_element(std::string_view ch, std::string_view element_table);

// The traditional form of ch (one character); ch itself when it has none.
std::string lookup_traditional(std::string_view ch);

// All readings of ch, tone-marked and joined by ","; the platform's first reading (untoned)
// when the reading table does not list ch; empty for an empty input.
std::string lookup_pinyin(std::string_view ch);

// "gui4,a5,lve4" -> "guì,a,lüè": tone marks for a comma-separated list of numbered syllables.
// A syllable without a vowel ("m2", "ng2") stays as it is, digit included.
std::string mark_tones(std::string_view syllables);

// The platform pinyin facility: the untoned syllable ("v" for ü) of the n-th (1-based) reading
// of a GB2312 character; empty for other characters or a missing reading.
std::string pinyin_reading(std::string_view ch, int n);
// The same reading with its tone number ("zhang1", "lv3", "a5"), and tone-marked ("zhāng",
// "lǚ", "a"); empty where pinyin_reading is.
std::string numbered_pinyin_reading(std::string_view ch, int n);
std::string marked_pinyin_reading(std::string_view ch, int n);

// The platform simplified-to-traditional mapping (one character); ch itself when unmapped.
std::string traditional_form(std::string_view ch);

// Sets the correction list ("柏-9/松-18/"), whose entries win over every table. Meant to be
// called once at start-up; an empty list clears it.
void set_kangxi_corrections(std::string_view list);
// The correction list in force; empty when none is.
std::string kangxi_corrections();
// The correction list of the online configuration (its key "kang"), fetched now from the
// vendor service; empty when none was received. The window's start-up task and the command line
// both load the corrections this way and hand them to set_kangxi_corrections().
std::string fetch_kangxi_corrections();

// The standalone element table text (GBK), byte for byte the container's element section.
std::string_view element_table();

}  // namespace lancheng
