#pragma once
// The attribute table of names: for every character of a full name its pinyin (first reading),
// simplified and Kangxi stroke counts, traditional form and element, and the naming senses of its
// given characters, as HTML rows for the attribute windows and as padded text for the export
// "导出列表.txt".
#include <string>
#include <string_view>
#include <vector>

#include "chars/char_info.h"

namespace lancheng {

inline constexpr int kNamesPerAttributePage = 25;

struct NameAttributes {
    std::string name;
    std::vector<std::string> chars;  // the name's characters, surname included
    std::vector<CharInfo> infos;     // one per character
    int simplified_total = 0;        // characters with unknown counts add nothing
    int kangxi_total = 0;

    // The cells as the table shows them: "张(zhang)三(san)", "张(7)三(3)", "張(火)三(金)".
    std::string pinyin_column() const;
    // The same reading tone-marked, as the lists show it: "张(zhāng)三(sān)".
    std::string marked_pinyin_column() const;
    std::string simplified_column() const;
    std::string kangxi_column() const;
    std::string element_column() const;
    // What the given characters mean in a name: "明：寓…；月：寓…" for the characters after the
    // surname (the first character; the first two of a four-character name) that have a naming
    // sense; empty when none has.
    std::string sense_column() const;
};

// Every character of name (blanks skipped) described by describe_char.
NameAttributes describe_name(std::string_view name);

// Which link a table row carries: "加入自选" on the all-names page, "删除自选" on the
// favourites page.
enum class AttributeLink { add, remove };

// One table row (pinyin tone-marked); the name and characters are HTML-escaped, the link targets
// "ok.htm?name=" + name and "zidian.htm?word=" + character.
std::string attribute_row(const NameAttributes& name, AttributeLink link);
// The whole page (title "查看各名字属性", charset gb2312) around rows.
std::string attribute_page(std::string_view rows, AttributeLink link);

// The names of a list text: CR LF removed, runs of blanks taken as one separator.
std::vector<std::string> split_names_text(std::string_view text);

// ceil(n / 25); 0 for no names.
int attribute_page_count(int names);

struct AttributePage {
    int page = 1;   // the page built, moved into 1..count
    int count = 0;  // page count
    bool previous_enabled = false;
    bool next_enabled = false;
    std::string caption;  // "查看各名字属性 (当前页 p / 总页数 c) "
    std::string html;     // the complete add-variant page
};

// Page p of names, 25 to a page.
AttributePage build_attribute_page(const std::vector<std::string>& names, int page);
// The favourites page (delete variant).
std::string favourites_page(const std::vector<std::string>& favourites);

// "自选列表 (个数 n)", or the empty-list text of the favourites window when n is 0 and
// empty_text is asked for.
std::string favourites_caption(std::size_t count, bool empty_text);

// The export text: each name and CR LF; with attributes, per name the name padded to 10 bytes,
// the pinyin column to W + 4, the simplified, Kangxi and element columns to W, then the naming
// senses of the given characters (sense_column) and CR LF,
// where W is 26 when the first name is 8 bytes long and 20 otherwise. Padding only adds blanks.
std::string attribute_export(const std::vector<std::string>& names, bool with_attributes);

// data subdirectory + "导出列表.txt"
std::string attribute_export_path();
// Writes attribute_export(names, with_attributes) to attribute_export_path(), replacing an
// older file; false when it cannot be written.
bool write_attribute_export(const std::vector<std::string>& names, bool with_attributes);

// Link handling of the attribute pages. The address is the one the view reports, already
// decoded to GBK; only the name or character is taken from it, never a path.
struct AttributeLinkTarget {
    enum Kind { none, name, character } kind = none;
    std::string text;  // the name after "name=" or the character after "word="
};
AttributeLinkTarget attribute_link_target(std::string_view address);

// Writes "ok.htm", "zidian.htm", "arrow_200.gif" and "button_prvs.gif" into folder (created
// when missing). False when one of them cannot be written.
bool write_attribute_page_files(std::string_view folder);

inline constexpr std::string_view kAllNamesPageFile = "namelist.htm";
inline constexpr std::string_view kFavouritesPageFile = "namelist2.htm";
inline constexpr std::string_view kAttributeExportFile = "导出列表.txt";

}  // namespace lancheng
