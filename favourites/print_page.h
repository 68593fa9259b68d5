#pragma once
// The page the print window shows: the classic name list in one paragraph, for the HTML view to
// flow into lines and print.
#include <string>
#include <string_view>

namespace lancheng {

inline constexpr std::string_view kPrintPageFile = "tmp.htm";
inline constexpr std::string_view kNothingToPrint = "没有可打印的内容,请生成名字后再打印";

// The page with the list text (HTML-escaped) as its title and as its one paragraph.
std::string print_page_html(std::string_view names_text);
// data root + "tmp.htm"
std::string print_page_path();
// Writes the page for names_text to print_page_path(), replacing an older one; false when it
// cannot be written.
bool write_print_page(std::string_view names_text);

}  // namespace lancheng
