/*
 * Names each embedded table and carves derived tables out of them. The element table is a marked
 * section of the container, kept in a static view. The stroke sections are that text with its
 * quoted element labels removed, kept in a static string so their views stay valid. Modern stroke
 * counts are parsed once into a fixed array, and the page lookups return the rest of the line that
 * starts with a key.
 */
#include "chars/char_tables.h"

#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {

std::string_view kangxi_same_form_table() {
    return embedded_data("chars/kangxi_same_form.txt");
}
std::string_view kangxi_traditional_table() {
    return embedded_data("chars/kangxi_traditional.txt");
}
std::string_view kangxi_gb_table() {
    return embedded_data("chars/kangxi_gb.txt");
}
std::string_view table_container() {
    return embedded_data("chars/table_container.txt");
}
std::string_view pinyin_table() {
    return embedded_data("chars/pinyin_table.txt");
}
std::string_view dictionary_page_index() {
    return embedded_data("chars/dictionary_pages.txt");
}
std::string_view surname_page_index() {
    return embedded_data("chars/surname_pages.txt");
}

std::string_view stroke_element_table() {
    static const std::string_view section = container_section(table_container(), "汉字五行属性");
    return section;
}

std::string_view stroke_section_table() {
    static const std::string sections = strip_element_labels(stroke_element_table());
    return sections;
}

const std::array<std::int32_t, 6768>& simplified_stroke_array() {
    static const std::array<std::int32_t, 6768> values = [] {
        std::array<std::int32_t, 6768> a{};
        const std::string_view text = embedded_data("chars/simplified_strokes.txt");
        std::size_t k = 0;
        // Each run of digits becomes the next entry and any other byte is a separator; entries the
        // text does not reach stay 0, and numbers after the 6768th are ignored.
        for (std::size_t i = 0; i < text.size() && k < a.size();) {
            if (text[i] >= '0' && text[i] <= '9') {
                std::int32_t v = 0;
                while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                    v = v * 10 + (text[i++] - '0');
                a[k++] = v;
            } else {
                ++i;
            }
        }
        return a;
    }();
    return values;
}

std::string_view container_section(std::string_view container, std::string_view name) {
    // A section is written name_1[...]name_2; for "符号" the text between "符号_1[" and "]符号_2" is
    // returned, and a missing marker gives an empty view.
    const std::string open = std::string(name) + "_1[";
    const std::string close = "]" + std::string(name) + "_2";
    const std::size_t start = gbk_find(container, open);
    if (start == std::string_view::npos) return {};
    const std::size_t from = start + open.size();
    // The closing marker is searched for only after the opening one.
    const std::size_t end = gbk_find(container, close, from);
    if (end == std::string_view::npos) return {};
    return container.substr(from, end - from);
}

std::string strip_element_labels(std::string_view element_table) {
    std::string text(element_table);
    for (const char* label : {"“金”", "“木”", "“水”", "“火”", "“土”"})
        text = gbk_replace_all(text, label, "");
    return text;
}

std::string symbol_item(int n) {
    if (n < 1) return {};
    const auto items = gbk_split(container_section(table_container(), "符号"), ",");
    // Returns empty for n below 1 or past the last comma-separated item.
    return static_cast<std::size_t>(n) <= items.size() ? items[n - 1] : std::string();
}

namespace {

// The text after the first line that starts with prefix, up to the line end.
std::string value_after_line_prefix(std::string_view index, std::string_view prefix) {
    for (std::size_t at = gbk_find(index, prefix); at != std::string_view::npos;
         at = gbk_find(index, prefix, at + 1)) {
        // A match that is not at the start of a line is skipped, and the search resumes one byte
        // later.
        if (at != 0 && index[at - 1] != '\n') continue;
        const std::size_t from = at + prefix.size();
        std::size_t end = index.find_first_of("\r\n", from);
        if (end == std::string_view::npos) end = index.size();
        return std::string(index.substr(from, end - from));
    }
    return {};
}

}  // namespace

std::string dictionary_page(std::string_view key) {
    if (key.empty()) return {};
    return value_after_line_prefix(dictionary_page_index(), std::string(key) + "|");
}

std::string surname_page(std::string_view surname) {
    if (surname.empty()) return {};
    // Surname lines start with "|", so the key is wrapped on both sides; a surname that is only
    // the start of a longer one does not match.
    return value_after_line_prefix(surname_page_index(), "|" + std::string(surname) + "|");
}

}  // namespace lancheng
