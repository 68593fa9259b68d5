#pragma once
// The page the print window shows: the classic name list in one paragraph, for the HTML view to
// flow into lines and print.
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

inline constexpr std::string_view kPrintPageFile = "tmp.htm";
// The hint beside the print buttons of the attribute windows.
inline constexpr std::string_view kPrintHint = "打印和PDF都按A4纵向排版";
inline constexpr std::string_view kNothingToPrint = "没有可打印的内容,请生成名字后再打印";

// The page with the list text (HTML-escaped) as its title and as its one paragraph.
std::string print_page_html(std::string_view names_text);
// data root + "tmp.htm"
std::string print_page_path();
// Writes the page for names_text to print_page_path(), replacing an older one; false when it
// cannot be written.
bool write_print_page(std::string_view names_text);

// The printed forms. Each name sits whole in a table cell, so no name is broken across lines or
// pages, and the head row of the table repeats on every page.

// The classic list as printed: a head row with the count, then the names in a grid of six
// columns. Names are taken from the text as split_names_text splits it.
std::string name_list_print_html(std::string_view names_text);
inline constexpr int kPrintedNamesPerRow = 6;

// The favourites as printed: name, tone-marked pinyin, simplified and Kangxi strokes with their
// totals, and elements; no links, icons or delete column.
std::string favourites_print_html(const std::vector<std::string>& favourites);

}  // namespace lancheng
