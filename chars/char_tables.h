#pragma once
// The embedded character tables, as the GBK bytes the lookups search, and the few helpers that
// read their fixed layouts. The lookups in char_lookup.h are the way the rest of the program
// asks about a character; these accessors exist for them, for the tests and for the tools that
// show the tables themselves.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lancheng {

// "√健|11|√柏|9|..." Kangxi counts of common name characters written as they are.
std::string_view kangxi_same_form_table();
// "√轩|軒|10|..." Kangxi counts of common name characters with a distinct traditional form.
std::string_view kangxi_traditional_table();
// Five-byte units "啊16 阿13 ..." for the GB2312 characters.
std::string_view kangxi_gb_table();
// The container text holding the "符号" and "汉字五行属性" sections.
std::string_view table_container();
// The element table: sections "{N}" of groups "“金”：...", lines ending in CR LF.
std::string_view stroke_element_table();
// The element table with every element label removed (groups begin with "："), built once.
std::string_view stroke_section_table();
// Readings: "a1 阿啊..." lines ending in CR LF.
std::string_view pinyin_table();
// Simplified stroke counts of the 6,768 code points of the GB2312 hanzi area, in code order.
const std::array<std::int32_t, 6768>& simplified_stroke_array();
// "key|NNNN.html" lines: the page of a character in the web dictionary.
std::string_view dictionary_page_index();
// "|surname|page" lines: the page about a surname's origin.
std::string_view surname_page_index();

// The text between the first name + "_1[" and the first following "]" + name + "_2"; empty when
// the section is missing.
std::string_view container_section(std::string_view container, std::string_view name);

// The element table with its labels removed.
std::string strip_element_labels(std::string_view element_table);

// Item n (1-based) of the container's symbol list, blank items kept; empty when out of range.
std::string symbol_item(int n);

// The page name of a character or sign in the dictionary index ("" when not listed).
std::string dictionary_page(std::string_view key);
// The page name of a surname in the surname index ("" when not listed).
std::string surname_page(std::string_view surname);

}  // namespace lancheng
