/*
 * Builds the print pages as HTML that declares charset gb2312. The plain page for the print window
 * puts the escaped list text into both its title and its one paragraph. The two printed tables, a
 * name grid and the favourites with their attributes, share the head from printed_page_head, whose
 * style keeps each name cell from wrapping. write_print_page creates the data root before writing
 * the page.
 */
#include "favourites/print_page.h"

#include "base/data_directory.h"
#include "favourites/name_attributes.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {

std::string print_page_html(std::string_view names_text) {
    const std::string page_template =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
        "<title>名字列表</title></head><body><p><font size=\"2\">名字列表</font></p></body></html>"
        "\r\n";
    // The placeholder "名字列表" appears twice in the template and every occurrence is replaced, so
    // the title and the paragraph both get the list text; escaping it keeps markup characters in
    // names from changing the page.
    return gbk_replace_all(page_template, "名字列表", html_escaped(names_text));
}

namespace {

// The head of a printed page (GB2312), with the rules the printed tables share.
std::string printed_page_head(std::string_view title) {
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
           "<title>" +
           html_escaped(title) +
           "</title><style type=\"text/css\">"
           "body { font-size: 11pt; color: #000000; background-color: #FFFFFF; }"
           "th { font-weight: bold; text-align: left; background-color: #EEEEEE; }"
           ".name { white-space: nowrap; font-size: 14pt; }"
           ".note { font-size: 10pt; color: #555555; }"
           "</style></head><body>\r\n";
}

}  // namespace

std::string name_list_print_html(std::string_view names_text) {
    const std::vector<std::string> names = split_names_text(names_text);
    std::string html = printed_page_head("名字列表");
    html += "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"5\">\r\n";
    // The head cell spans every column, and its count is names.size() after split_names_text, so
    // it matches the number of filled cells below.
    html += "<thead><tr><th class=\"note\" colspan=\"" + std::to_string(kPrintedNamesPerRow) +
            "\">名字列表，共 " + std::to_string(names.size()) +
            " 个名字（打印出来全家一起慢慢选）</th></tr></thead>\r\n";
    // Names are taken six at a time, and the last row is padded with empty cells so each row has
    // all six columns. For example, 14 names give rows starting at 0, 6 and 12, and the third row
    // holds names 12 and 13 plus four empty cells.
    for (std::size_t i = 0; i < names.size(); i += kPrintedNamesPerRow) {
        html += "<tr>";
        for (std::size_t k = i; k < i + kPrintedNamesPerRow; ++k) {
            // The width is found by integer division: 100 / 6 gives 16, so each cell asks for 16%.
            html += "<td class=\"name\" width=\"" + std::to_string(100 / kPrintedNamesPerRow) +
                    "%\">" + (k < names.size() ? html_escaped(names[k]) : std::string()) + "</td>";
        }
        html += "</tr>\r\n";
    }
    html += "</table></body></html>\r\n";
    return html;
}

std::string favourites_print_html(const std::vector<std::string>& favourites) {
    std::string html = printed_page_head("自选列表");
    html += "<p><span style=\"font-size: 16pt; font-weight: bold;\">自选名字</span>　共 " +
            std::to_string(favourites.size()) + " 个</p>\r\n";
    html +=
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"5\" "
        "style=\"border-collapse: collapse; border-color: #999999;\">\r\n"
        "<thead><tr><th>名字</th><th>拼音</th><th>简体笔画</th><th>康熙笔画</th><th>五行属性</th>"
        "</tr></thead>\r\n";
    for (const std::string& name : favourites) {
        // Attributes are worked out once per name, and each stroke column is followed by its total
        // as " 总:n".
        const NameAttributes a = describe_name(name);
        html += "<tr><td class=\"name\">" + html_escaped(name) + "</td>";
        html += "<td>" + html_escaped(a.marked_pinyin_column()) + "</td>";
        html += "<td>" + html_escaped(a.simplified_column()) +
                " 总:" + std::to_string(a.simplified_total) + "</td>";
        html += "<td>" + html_escaped(a.kangxi_column()) + " 总:" + std::to_string(a.kangxi_total) +
                "</td>";
        html += "<td>" + html_escaped(a.element_column()) + "</td></tr>\r\n";
    }
    html += "</table></body></html>\r\n";
    return html;
}

std::string print_page_path() {
    return data_root() + std::string(kPrintPageFile);
}

bool write_print_page(std::string_view names_text) {
    // Creating the directory first means the write does not fail just because the data root does
    // not exist yet.
    make_directories(data_root());
    return write_file(print_page_path(), print_page_html(names_text));
}

}  // namespace lancheng
