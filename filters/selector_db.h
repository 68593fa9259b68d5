#pragma once
// The database "超吉筛选.db" of the three-talent and 81-number selectors: table "SC" (one row per
// three-talent combination) and table "N81" (one row per number 1..81). It is written into the
// data root from the numerology tables the first time a selector needs it.
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

inline constexpr std::string_view kSelectorDbName = "超吉筛选.db";

// data_root() + "超吉筛选.db".
std::string selector_db_path();

// Writes the database to path unless a sound one is there: a file that is not exactly what
// this version makes (cut, damaged, another program's tables) is moved aside under
// path + ".damaged-N" and made again. False when no sound database can be had. The file
// appears complete or not at all.
bool ensure_selector_db(std::string_view gbk_path);

struct TalentSelectorRow {
    std::string title, verdict;  // "title", "jx"
};
struct NumberSelectorRow {
    std::string num, verdict, summary, hints, content;  // "num", "jx", "yy", "as", "content"
};

// The rows in stored order; empty when the database cannot be written or read.
std::vector<TalentSelectorRow> read_talent_selector_rows(std::string_view gbk_path);
std::vector<NumberSelectorRow> read_number_selector_rows(std::string_view gbk_path);

// The selection list of the checked keys in the given order, each followed by ",".
std::string selection_list(const std::vector<std::string>& keys);

// The text of the double-click detail box of a number row: "【灵动数】" + num, "【凶吉】",
// "【概论】", "【暗示】", "【详解】", each part followed by CR LF CR LF, "<br>" in any letter
// case turned into CR LF. The title is "灵动数" + num + "的详细信息".
std::string number_detail_text(const NumberSelectorRow& row);
std::string number_detail_title(const NumberSelectorRow& row);

}  // namespace lancheng
