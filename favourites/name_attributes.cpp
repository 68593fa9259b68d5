/*
 * Turns full names into attribute tables. describe_name splits a GBK name into characters and
 * fills chars and infos side by side, one CharInfo per character, adding up the stroke totals as
 * it goes. The column methods and attribute_row format that record as HTML cells with links, and
 * attribute_page wraps the rows into a gb2312 page. build_attribute_page and favourites_page pick
 * the rows and the link variant. attribute_export writes the same columns as padded text, and
 * attribute_link_target reads a clicked link address back into a name or a character.
 */
#include "favourites/name_attributes.h"

#include <algorithm>
#include <cctype>

#include "base/data_directory.h"
#include "chars/char_lookup.h"
#include "chars/char_meaning.h"
#include "platform/data_access.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// Counts bytes, so a two-byte GBK character uses two columns of width; text already at or past
// width comes back unchanged, never cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Callers pass their own sentinel: the simplified count uses -1 for unknown, the Kangxi count uses
// 0.
std::string number_or_dash(int n, int unknown) {
    return n == unknown ? std::string("-") : std::to_string(n);
}

// Only 'A'..'Z' bytes change, so the length stays the same and any offset found in the result also
// points into the input.
std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// A page with a title and an empty body, written out as the target file that the table links point
// at.
std::string empty_page(std::string_view title) {
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
           "<title>" +
           std::string(title) + "</title></head><body></body></html>";
}

}  // namespace

// Indexes infos by the position in chars, which relies on describe_name keeping both vectors the
// same length.
std::string NameAttributes::pinyin_column() const {
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) out += chars[i] + "(" + infos[i].pinyin + ")";
    return out;
}

std::string NameAttributes::marked_pinyin_column() const {
    std::string out;
    for (const std::string& ch : chars) out += ch + "(" + marked_pinyin_reading(ch, 1) + ")";
    return out;
}

std::string NameAttributes::simplified_column() const {
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // A character whose simplified count is -1 shows as "张(-)".
        out += chars[i] + "(" + number_or_dash(infos[i].simplified_strokes, -1) + ")";
    }
    return out;
}

std::string NameAttributes::kangxi_column() const {
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // A Kangxi count of 0 means unknown here and shows as "-".
        out += chars[i] + "(" + number_or_dash(infos[i].kangxi_strokes, 0) + ")";
    }
    return out;
}

std::string NameAttributes::element_column() const {
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Shows the traditional form from CharInfo instead of chars[i], so "张" appears as "張".
        out += infos[i].traditional + "(" + infos[i].element + ")";
    }
    return out;
}

std::string NameAttributes::sense_column() const {
    std::string out;
    // Four characters count as a two-character surname: "欧阳明月" skips 2 and describes 明 and 月,
    // while "张明" and "张三丰" skip only 1.
    const std::size_t surname_chars = chars.size() >= 4 ? 2 : 1;
    for (std::size_t i = surname_chars; i < chars.size(); ++i) {
        const std::string sense = naming_sense(chars[i]);
        if (sense.empty()) continue;
        // The "；" goes only between entries, never first; attribute_row later turns each one into
        // a line break.
        out += (out.empty() ? "" : "；") + chars[i] + "：" + sense;
    }
    return out;
}

NameAttributes describe_name(std::string_view name) {
    NameAttributes a;
    a.name = name;
    for (std::string_view ch : gbk_chars(name)) {
        // Only ASCII space and tab are dropped; any other character, known or not, gets an entry
        // in both chars and infos.
        if (ch == " " || ch == "\t") continue;
        a.chars.emplace_back(ch);
        const CharInfo info = describe_char(ch);
        // Clamping at 0 keeps the -1 unknown sentinel from lowering the total.
        a.simplified_total += std::max(info.simplified_strokes, 0);
        a.kangxi_total += std::max(info.kangxi_strokes, 0);
        a.infos.push_back(info);
    }
    return a;
}

std::string attribute_row(const NameAttributes& a, AttributeLink link) {
    std::string links;
    for (const std::string& ch : a.chars) {
        // Escaped once and used both in the href and as the visible text.
        const std::string c = html_escaped(ch);
        links += "<a href='zidian.htm?word=" + c + "'><font color='#0099CC'>" + c + "</font></a> ";
    }
    // The add variant shows an arrow and the remove variant a back button; both link to ok.htm
    // with the same name.
    const char* image = link == AttributeLink::add ? "arrow_200.gif" : "button_prvs.gif";
    std::string row = "<tr><td><font color=\"#0099CC\" size=3>" + links + "</font></td>";
    row += "<td><a href='ok.htm?name=" + html_escaped(a.name) + "'><img src=\"" + image +
           "\" border=0></a></td>";
    row += "<td>" + html_escaped(a.marked_pinyin_column()) + "</td>";
    row += "<td>" + html_escaped(a.simplified_column()) +
           "<font color=\"#C0C0C0\">总:" + std::to_string(a.simplified_total) + "</font></td>";
    row += "<td>" + html_escaped(a.kangxi_column()) +
           "<font color=\"#C0C0C0\">总:" + std::to_string(a.kangxi_total) + "</font></td>";
    row += "<td>" + html_escaped(a.element_column()) + "</td>";
    // Escaping comes before the replacement, so the inserted "<br>" stays markup and is not
    // escaped to text.
    row +=
        "<td>" + gbk_replace_all(html_escaped(a.sense_column()), "；", "<br>") + "</td></tr>\r\n";
    return row;
}

std::string attribute_page(std::string_view rows, AttributeLink link) {
    const char* grey = "<font color=\"#808080\">";
    std::string page =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
        "<title>查看各名字属性</title></head><body>\r\n"
        "<table border=0 width=1250 cellspacing=1 style=\"font-size:10pt\">\r\n<tr>";
    page += "<td width=96>" + std::string(grey) + "名字</font></td>";
    page += "<td width=58><font color=\"#FEA010\">" +
            std::string(link == AttributeLink::add ? "加入自选" : "删除自选") + "</font></td>";
    page += "<td width=211>" + std::string(grey) + "拼音</font></td>";
    page += "<td width=191>" + std::string(grey) + "简体笔画</font></td>";
    page += "<td width=204>" + std::string(grey) + "康熙笔画</font></td>";
    page += "<td width=174>" + std::string(grey) + "五行属性</font></td>";
    page += "<td width=300>" + std::string(grey) + "寓意</font></td></tr>\r\n";
    page += "<tr><td colspan=7><hr size=1></td></tr>\r\n";
    page += rows;
    page += "</table></body></html>\r\n";
    return page;
}

// Walks whole GBK characters with gbk_char_size, so only a one-byte blank separates names. For
// example "张三  李四\r\n" gives ["张三", "李四"], and runs of blanks produce no empty names.
std::vector<std::string> split_names_text(std::string_view text) {
    std::vector<std::string> names;
    std::string current;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = gbk_char_size(text, i);
        const char c = text[i];
        if (n == 1 && (c == ' ' || c == '\r' || c == '\n' || c == '\t')) {
            if (!current.empty()) names.push_back(std::move(current));
            current.clear();
        } else {
            current.append(text.substr(i, n));
        }
        i += n;
    }
    if (!current.empty()) names.push_back(std::move(current));
    return names;
}

int attribute_page_count(int names) {
    // Ceiling division: 25 names give 1 page and 26 give (26 + 24) / 25 = 2.
    return names <= 0 ? 0 : (names + kNamesPerAttributePage - 1) / kNamesPerAttributePage;
}

AttributePage build_attribute_page(const std::vector<std::string>& names, int page) {
    AttributePage p;
    const int n = static_cast<int>(names.size());
    p.count = attribute_page_count(n);
    // The max keeps the clamp range valid when there are no names (the page becomes 1). Page 5 of
    // 30 names clamps to 2 and shows names 25 to 29.
    p.page = std::clamp(page, 1, std::max(p.count, 1));
    std::string rows;
    const int first = (p.page - 1) * kNamesPerAttributePage;
    for (int i = first; i < std::min(n, first + kNamesPerAttributePage); ++i) {
        rows +=
            attribute_row(describe_name(names[static_cast<std::size_t>(i)]), AttributeLink::add);
    }
    p.previous_enabled = p.page > 1;
    // With no names count is 0, so both buttons stay disabled and the caption reads "1 / 0".
    p.next_enabled = p.page < p.count;
    p.caption = "查看各名字属性 (当前页 " + std::to_string(p.page) + " / 总页数 " +
                std::to_string(p.count) + ") ";
    p.html = attribute_page(rows, AttributeLink::add);
    return p;
}

std::string favourites_page(const std::vector<std::string>& favourites) {
    std::string rows;
    for (const std::string& name : favourites) {
        rows += attribute_row(describe_name(name), AttributeLink::remove);
    }
    return attribute_page(rows, AttributeLink::remove);
}

std::string favourites_caption(std::size_t count, bool empty_text) {
    if (count == 0 && empty_text) {
        return "自选列表 (生成名字后，可选择加入自选列表;目前您的自选列表为空)";
    }
    return "自选列表 (个数 " + std::to_string(count) + ")";
}

std::string attribute_export(const std::vector<std::string>& names, bool with_attributes) {
    std::string text;
    // Only the first name decides the widths for every row: an 8-byte first name (four two-byte
    // characters) widens all columns to 26.
    const std::size_t w = !names.empty() && names.front().size() == 8 ? 26 : 20;
    for (const std::string& name : names) {
        if (with_attributes) {
            const NameAttributes a = describe_name(name);
            text += padded(name, 10) + padded(a.pinyin_column(), w + 4) +
                    padded(a.simplified_column(), w) + padded(a.kangxi_column(), w) +
                    padded(a.element_column(), w) + a.sense_column();
        } else {
            text += name;
        }
        text += "\r\n";
    }
    return text;
}

std::string attribute_export_path() {
    return data_subdirectory() + std::string(kAttributeExportFile);
}

bool write_attribute_export(const std::vector<std::string>& names, bool with_attributes) {
    make_directories(data_subdirectory());
    return write_file(attribute_export_path(), attribute_export(names, with_attributes));
}

AttributeLinkTarget attribute_link_target(std::string_view address) {
    const std::string lower = ascii_lower(address);
    // The search runs on the lowercased copy, but the value is cut from the original address, so
    // its case is kept; it runs to the end of the address.
    auto after = [&](std::string_view key) -> std::string {
        const std::size_t pos = lower.find(key);
        return pos == std::string::npos ? std::string()
                                        : std::string(address.substr(pos + key.size()));
    };
    // An ok.htm address without "name=" returns none at once, without checking for zidian.htm.
    if (lower.find("ok.htm") != std::string::npos) {
        std::string name = after("name=");
        if (!name.empty()) return {AttributeLinkTarget::name, std::move(name)};
        return {};
    }
    if (lower.find("zidian.htm") != std::string::npos) {
        std::string word = after("word=");
        if (!word.empty()) return {AttributeLinkTarget::character, std::move(word)};
    }
    return {};
}

bool write_attribute_page_files(std::string_view folder) {
    std::string dir(folder);
    // A separator is appended only to a non-empty folder; an empty folder leaves bare file names.
    if (!dir.empty() && dir.back() != kPathSeparator) dir += kPathSeparator;
    make_directories(dir);
    bool ok = write_file(dir + "ok.htm", empty_page("自选列表"));
    // Each write runs before "&& ok", so a failed file does not stop the later ones from being
    // written.
    ok = write_file(dir + "zidian.htm", empty_page("查找字典中")) && ok;
    ok = write_file(dir + "arrow_200.gif", embedded_data("favourites/arrow_200.gif.bin")) && ok;
    ok = write_file(dir + "button_prvs.gif", embedded_data("favourites/button_prvs.gif.bin")) && ok;
    return ok;
}

}  // namespace lancheng
